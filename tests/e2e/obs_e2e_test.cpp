#include "obsstudio.h"
#include "showfolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QThread>

#include <gtest/gtest.h>

#include <iostream>

namespace qc::e2e {
namespace {

const QByteArray kScript = "'qc-title OBS Show\r\n"
                           "First step\r\n"
                           "\r\n"
                           "Second step\r\n"
                           "\r\n"
                           "Third step\r\n";
constexpr quint16 kPort = 4455;
const QString kPassword = QStringLiteral("quillcast-test-4455");

// Quillcast and the real OBS Studio: each step's text straight into OBS's own text input.
// OBS's WebSocket server listens on every interface: these run only in a network namespace of
// their own (tests/ownnetwork).
class ObsEndToEnd : public ShowOnX {
protected:
    static void SetUpTestSuite() { test::ensureCoreApplication(); }

    void SetUp() override
    {
        if (qgetenv("QC_OWN_NETWORK") != "1")
            GTEST_SKIP() << "OBS listens on every interface: only in a network namespace of its own";
        ShowOnX::SetUp();
        write("show.txt", kScript);
        write("QCST.INI", "[QCST]\r\nShowTxtFName=IPAGothic\r\nShowTxtFColor=FFFF00\r\nShowTxtFSize=28\r\n");
        write("QCOBS.INI", "[OBS]\r\nPassword=" + kPassword.toUtf8() + "\r\nTextFolder=" + path("text").toUtf8() + "\r\n");
        write("text/.keep", "");
    }

    // The controller's Next, until the clipboard holds the step's text. On a display without a
    // window manager OBS's own window may take the keyboard as it settles, and a press then
    // goes to OBS: it is pressed once more, and the window that had the keyboard is told. A
    // press that was only slow shows as a step too many.
    bool nextTo(const QString& controller, const QString& text)
    {
        session.next(controller);
        if (session.waitForClipboard(text) == text)
            return true;
        const QString focused = session.tool(QStringLiteral("xdotool"),
                                             {QStringLiteral("getwindowfocus"), QStringLiteral("getwindowname")})
                                    .value_or(QStringLiteral("?"));
        std::cerr << "the keyboard was with \"" << focused.trimmed().toStdString() << "\"; Next once more\n";
        session.next(controller);
        return session.waitForClipboard(text) == text;
    }
};

// The share of a picture's pixels that are yellow, as the display's text colour is.
double yellowShare(const QImage& image)
{
    int yellow = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            yellow += c.red() > 180 && c.green() > 180 && c.blue() < 90;
        }
    }
    return image.isNull() ? 0.0 : double(yellow) / (double(image.width()) * image.height());
}

TEST_F(ObsEndToEnd, EachStepsTextIsInOBSAndComesBackAfterOBSCrashes)
{
    ObsStudio studio(session, kPort, kPassword);
    studio.start();
    ObsClient client;
    ASSERT_TRUE(client.connect(studio.url(), kPassword, 90000)) << studio.log().right(3000).toStdString();

    QuillcastProcess program(session, home(), {QStringLiteral("--obs=127.0.0.1:%1").arg(kPort), showPath()});
    const QString controller = session.openController(kStartTimeoutMs);
    ASSERT_FALSE(controller.isEmpty());

    // The input is not there at first: Quillcast makes it, and the first step is in it.
    EXPECT_TRUE(nextTo(controller, QStringLiteral("First step\n")));
    EXPECT_TRUE(client.waitForText(QStringLiteral("Quillcast"), QStringLiteral("First step\n")))
        << client.inputText(QStringLiteral("Quillcast")).value_or(QStringLiteral("(no input)")).toStdString();
    // The step as text files too, for OBS's "read from file" and other programs.
    const auto fileText = [&](const char* name) {
        QFile file(path(QStringLiteral("text/") + QLatin1String(name)));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QStringLiteral("(none)");
    };
    EXPECT_EQ(fileText("now.txt"), "First step\n");
    EXPECT_EQ(fileText("next.txt"), "Second step\n");
    EXPECT_EQ(fileText("title.txt"), "OBS Show");
    EXPECT_EQ(fileText("line.txt"), "2/6");
    QThread::msleep(600);  // beyond the button wait
    EXPECT_TRUE(nextTo(controller, QStringLiteral("Second step\n")));
    EXPECT_TRUE(client.waitForText(QStringLiteral("Quillcast"), QStringLiteral("Second step\n")));

    // OBS renders it, in the display's colour.
    QThread::msleep(500);
    const std::optional<obs::Response> shot = client.request(
        QStringLiteral("GetSourceScreenshot"),
        {{"sourceName", "Scene"}, {"imageFormat", "png"}, {"imageWidth", 640}});
    ASSERT_TRUE(shot && shot->ok) << (shot ? shot->comment.toStdString() : "no answer");
    const QString data = shot->data.value(u"imageData").toString();
    const QImage picture = QImage::fromData(QByteArray::fromBase64(data.mid(data.indexOf(u',') + 1).toLatin1()));
    ASSERT_FALSE(picture.isNull());
    EXPECT_GT(yellowShare(picture), 0.0003) << "no yellow text in OBS's picture";

    // OBS crashes; the show goes on; once OBS is back, so is the text of the step on air.
    studio.kill();
    QThread::msleep(600);
    EXPECT_TRUE(nextTo(controller, QStringLiteral("Third step\n")));
    studio.start();
    ASSERT_TRUE(client.connect(studio.url(), kPassword, 90000));
    EXPECT_TRUE(client.waitForText(QStringLiteral("Quillcast"), QStringLiteral("Third step\n"), 40000));
    EXPECT_EQ(program.quitWith(session, controller, QStringLiteral("Escape")), 0);
}

// A wrong password: told once on the terminal, never tried again in a loop, and the show goes on.
TEST_F(ObsEndToEnd, AWrongPasswordIsToldOnceAndTheShowGoesOn)
{
    ObsStudio studio(session, kPort, QStringLiteral("not-the-one-quillcast-has"));
    studio.start();
    ObsClient client;
    ASSERT_TRUE(client.connect(studio.url(), QStringLiteral("not-the-one-quillcast-has"), 90000));

    const QString errors = path(QStringLiteral("stderr.txt"));
    QuillcastProcess program(session, home(), {QStringLiteral("--obs=127.0.0.1:%1").arg(kPort), showPath()}, {}, {},
                             errors);
    const QString controller = session.openController(kStartTimeoutMs);
    ASSERT_FALSE(controller.isEmpty());
    EXPECT_TRUE(nextTo(controller, QStringLiteral("First step\n")));
    QThread::msleep(8000);  // time for several tries, were it trying again
    QFile said(errors);
    ASSERT_TRUE(said.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(said.readAll());
    EXPECT_EQ(text.count(QStringLiteral("password")), 1) << text.toStdString();
    // OBS saw the test's own client and one try of Quillcast's, refused: no loop.
    const QString log = studio.log();
    EXPECT_EQ(log.count(QStringLiteral("New WebSocket client has connected")), 2) << log.right(2000).toStdString();
    EXPECT_EQ(log.count(QStringLiteral("with code `4009`")), 1);
    EXPECT_FALSE(text.contains(kPassword)) << "the password itself is never told";
    EXPECT_FALSE(client.inputText(QStringLiteral("Quillcast")).has_value()) << "nothing reached OBS";
    EXPECT_EQ(program.quitWith(session, controller, QStringLiteral("Escape")), 0);
}

// Sub display 0 into inputs of its own that the streamer made in OBS: its text and its
// picture go there, and its items show and hide with it.
TEST_F(ObsEndToEnd, ASubDisplaysTextAndPictureGoToTheirInputsAndShowWithIt)
{
    write("sub.txt", "'qc-title Sub Show\r\n"
                     "@qc-subset id=\"0\" show=\"on\" picfilename=\"pics\\dot.png\" text=\"Guest: Alice\"\r\n"
                     "First\r\n"
                     "\r\n"
                     "@qc-subset id=\"0\" show=\"hide\"\r\n"
                     "Second\r\n"
                     "\r\n"
                     "@qc-subset id=\"0\" show=\"on\" text=\"Guest: Bob\"\r\n"
                     "Third\r\n"
                     "\r\n"
                     "@qc-subset id=\"0\" show=\"off\"\r\n"
                     "Fourth\r\n");
    QImage dot(40, 40, QImage::Format_RGB32);
    dot.fill(Qt::red);
    ASSERT_TRUE(QDir(home()).mkpath(QStringLiteral("pics")));
    ASSERT_TRUE(dot.save(path(QStringLiteral("pics/dot.png"))));
    write("QCOBS.INI", "[OBS]\r\nPassword=" + kPassword.toUtf8()
                           + "\r\nSubTextSource0=Guest name\r\nSubPictureSource0=Guest picture\r\n");

    ObsStudio studio(session, kPort, kPassword);
    studio.start();
    ObsClient client;
    ASSERT_TRUE(client.connect(studio.url(), kPassword, 90000)) << studio.log().right(3000).toStdString();
    for (const auto& [name, kind] : {std::pair{"Guest name", "text_ft2_source_v2"}, {"Guest picture", "image_source"}}) {
        const std::optional<obs::Response> made = client.request(
            QStringLiteral("CreateInput"), {{"sceneName", "Scene"}, {"inputName", name}, {"inputKind", kind}});
        ASSERT_TRUE(made && made->ok) << name << ": " << (made ? made->comment.toStdString() : "no answer");
    }
    const auto guest = [&](const QString& text, const QString& picture, bool shown) {
        return ObsClient::waitUntil([&] {
            return client.inputText(QStringLiteral("Guest name")) == text
                   && client.inputSetting(QStringLiteral("Guest picture"), QStringLiteral("file"))
                          == std::optional<QJsonValue>(picture)
                   && client.itemShown(QStringLiteral("Scene"), QStringLiteral("Guest name")) == shown
                   && client.itemShown(QStringLiteral("Scene"), QStringLiteral("Guest picture")) == shown;
        });
    };

    QuillcastProcess program(session, home(), {QStringLiteral("--obs=127.0.0.1:%1").arg(kPort), path("sub.txt")});
    const QString controller = session.openController(kStartTimeoutMs);
    ASSERT_FALSE(controller.isEmpty());
    const QString picture = path(QStringLiteral("pics/dot.png"));
    const auto step = [&](const QString& text) {
        QThread::msleep(600);  // beyond the button wait
        return nextTo(controller, text + u'\n');
    };

    ASSERT_TRUE(step(QStringLiteral("First")));
    EXPECT_TRUE(guest(QStringLiteral("Guest: Alice"), picture, true)) << "shown with its text and picture";
    ASSERT_TRUE(step(QStringLiteral("Second")));
    EXPECT_TRUE(guest(QStringLiteral("Guest: Alice"), picture, false)) << "hidden, its content kept";
    ASSERT_TRUE(step(QStringLiteral("Third")));
    EXPECT_TRUE(guest(QStringLiteral("Guest: Bob"), picture, true)) << "shown again with a new text";
    ASSERT_TRUE(step(QStringLiteral("Fourth")));
    EXPECT_TRUE(guest(QStringLiteral(" "), QString(), false)) << "closed: hidden and emptied";
    EXPECT_TRUE(client.waitForText(QStringLiteral("Quillcast"), QStringLiteral("Fourth\n")));
    EXPECT_EQ(program.quitWith(session, controller, QStringLiteral("Escape")), 0);
}

} // namespace
} // namespace qc::e2e
