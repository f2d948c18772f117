/*
 * Tests SubDisplayCommands and the sub display windows it drives, on a SubDisplayRig built with
 * the script {"A"} and a 15360 by 11520 twip screen. checked() stages one @qc-subset line, runs
 * check() and reads what the check made of each key for one window. play() instead writes a whole
 * script to /show/s.txt and starts a run, so nextAndPause and backAndPause step it and the fake
 * views, applied() values and show states can be read. Pictures are fake files paired with a
 * natural size in pictureFiles; pictures.broken marks ones that do not decode.
 */
#include "subdisplay/subdisplaycommands.h"

#include "subdisplayrig.h"
#include "qtprinters.h"

#include <gtest/gtest.h>

namespace qc {
namespace {

using namespace subslot;
using test::FakeSubDisplayView;

// Screen 15360 x 11520 twips: 95 % is 14592 x 10944; the default size 3763 x 4032.
constexpr int kDefaultWidth = 3763;
constexpr int kDefaultHeight = 4032;

class SubDisplays : public ::testing::Test, protected test::SubDisplayRig {
protected:
    SubDisplays() : SubDisplayRig({"A"}) {}

    // The frame allowances of the test settings.
    const int wtw = settings.winTuneWidth;
    const int wth = settings.winTuneHeight;
    // Set by each checked() call from hasWork for the window asked about, and read right after it.
    bool checkedHasWork = false;

    // Loads a script and opens a presentation run on it.
    void play(const QStringList& lines)
    {
        files.put(QStringLiteral("/show/s.txt"), lines);
        script.load();
        engine.startRun(controller);
    }

    // Stages the line as a step would and checks it; what sub display `id` was asked, and in
    // `checkedHasWork` whether that request is to be applied.
    SubRequest checked(const QString& line, int id = 0)
    {
        SubDisplayCommands& commands = presentation.subDisplayCommands();
        // Cleared before and after, so one check never sees another's staged request.
        commands.clear();
        // Every line given here must be taken by stage as a SubSet command.
        EXPECT_TRUE(commands.stage({line, LineKind::Command, Command::SubSet}));
        commands.check();
        // Requests and hasWork are both indexed by window id.
        const SubRequest request = commands.staged().requests[std::size_t(id)];
        checkedHasWork = commands.staged().hasWork[std::size_t(id)];
        commands.clear();
        return request;
    }

    // A picture file beside the script, with its natural size in twips.
    void addPicture(const QString& path, TwipSize natural)
    {
        files.put(path, {"picture"});
        pictureFiles.insert(path, natural);
    }
};

TEST_F(SubDisplays, ChecksEachKey)
{
    addPicture("/show/cat.png", {3000, 1500});
    // Each case gives a key, the raw value, the slot it lands in and the text the check leaves
    // there; an empty expected text means the value was dropped.
    const struct {
        const char* key;
        QString value;
        std::size_t slot;
        QString expected;
    } cases[] = {
        {"show", "ON", Show, "1"},           {"show", "Hide", Show, "2"},        {"show", "off", Show, "0"},
        {"show", "1.5", Show, "2"},          {"show", "5", Show, "0"},           {"show", "yes", Show, "0"},
        {"show", "99999", Show, "0"},        {"picfilename", "nothere.png", PicFileName, ""},
        {"picfilename", "cat.txt", PicFileName, ""}, {"picfilename", "cat.png", PicFileName, "cat.png"},
        {"picfilename", "RESET", PicFileName, "reset"}, {"picreverse", "2", PicReverse, "0"},
        {"picreverse", "1", PicReverse, "1"}, {"picpercent", "50", PicPercent, "50"},
        {"picpercent", "1001", PicPercent, "reset"}, {"picpercent", "MAX", PicPercent, "max"},
        {"picpercent", "40@", PicPercent, "40@"}, {"picpercent", "101@", PicPercent, "reset"},
        {"fontname", "NoSuchFace", FontName, "IPAPGothic"}, {"fontsize", "100", FontSize, "20"},
        {"fontsize", "12.5", FontSize, "12"}, {"capfontsize", "7", CapFontSize, "20"},
        {"bold", "2", Bold, "0"},            {"capitalic", "1", CapItalic, "1"},
        {"text", QString(1200, u'x'), Text, QString(1000, u'x')},
        {"caption", QString(1200, u'y'), Caption, QString(1000, u'y')}, {"text", "Reset", Text, "reset"},
        {"title", QString(100, u't'), Title, QString(80, u't')}, {"left", "250", Left, "reset"},
        {"left", "-100", Left, "-100"},      {"top", "12.5", Top, "12.5"},       {"width", "0", Width, "reset"},
        {"height", "100", Height, "100"},    {"forecolor", "F00", ForeColor, "000F00"},
        {"forecolor", "red", ForeColor, "000000"}, {"capforecolor", "abcdef", CapForeColor, "ABCDEF"},
        {"backcolor", "zz", BackColor, "FFFFFF"}, {"backcolor", "ReSeT", BackColor, "reset"},
    };
    // Among the cases: show words and numbers become "0", "1" or "2", with 1.5 giving "2" and
    // unknown or large values "0". A missing or non-picture file is dropped. RESET and similar
    // spellings become "reset". Text over 1000 and titles over 80 characters are cut. fontsize
    // 12.5 becomes 12 and 100 becomes 20. "F00" is padded to "000F00", a name such as "red"
    // becomes "000000" and a bad back colour "FFFFFF". left 250 and width 0 become "reset" while
    // -100 is kept.
    for (const auto& c : cases) {
        const SubRequest request =
            checked(QStringLiteral("@qc-subset id=\"0\" %1=\"%2\"").arg(QLatin1String(c.key), c.value));
        EXPECT_EQ(request[c.slot], c.expected) << c.key << "=" << c.value.toStdString();
        // Only a request that still asks for something is applied.
        EXPECT_EQ(checkedHasWork, !c.expected.isEmpty()) << c.key;
    }
}

TEST_F(SubDisplays, APictureBringsItsDrawingDefaultsAndResetBringsTheDefaultSize)
{
    addPicture("/show/cat.png", {3000, 1500});
    const SubRequest picture = checked("@qc-subset id=\"1\" picfilename=\"cat.png\"", 1);
    // A picture brings its drawing defaults, unmirrored at 100 %.
    EXPECT_EQ(picture[PicReverse], "0");
    EXPECT_EQ(picture[PicPercent], "100");
    const SubRequest reset = checked("@qc-subset id=\"1\" picfilename=\"reset\" height=\"20\"", 1);
    // Resetting the picture resets the width as well, while the height asked for in the same line
    // is kept.
    EXPECT_EQ(reset[Width], "reset");
    EXPECT_EQ(reset[Height], "20");
    pictures.broken << "/show/cat.png";
    // A picture that does not decode is dropped at the check.
    EXPECT_EQ(checked("@qc-subset id=\"1\" picfilename=\"cat.png\"", 1)[PicFileName], "");
}

TEST_F(SubDisplays, ClosingIgnoresTheRestOfTheRequest)
{
    // Closing empties every other key of the same request.
    const SubRequest request = checked("@qc-subset id=\"0\" show=\"off\" text=\"x\" left=\"10\"");
    EXPECT_EQ(request[Show], "0");
    EXPECT_EQ(request[Text], "");
    EXPECT_EQ(request[Left], "");
}

TEST_F(SubDisplays, PictureFilesAreCheckedByLengthExtensionExistenceAndDecoding)
{
    addPicture("/show/a.JPEG", {100, 100});
    addPicture("/show/b.png", {100, 100});
    files.put("/show/c.txt", {"text"});
    pictures.broken << "/show/b.png";
    const SubDisplayCommands& commands = presentation.subDisplayCommands();
    EXPECT_EQ(commands.checkPictureFile("/show/a.JPEG"), "/show/a.JPEG");
    EXPECT_EQ(commands.checkPictureFile("/show/b.png"), "");     // does not decode
    EXPECT_EQ(commands.checkPictureFile("/show/c.txt"), "");     // not a picture's name
    EXPECT_EQ(commands.checkPictureFile("/show/none.gif"), "");  // missing
    // ".png" is too short to pass, and "/" plus 300 letters plus ".png" (305 characters) is too
    // long.
    EXPECT_EQ(commands.checkPictureFile(".png"), "");            // too short
    EXPECT_EQ(commands.checkPictureFile("/" + QString(300, u'p') + ".png"), "");
}

TEST_F(SubDisplays, EffectivePicturePercent)
{
    // A 3000 x 1500 picture on a 15360 x 11520 screen fits at most 486 % (the width limits).
    const struct {
        QString value;
        int loaderWidth;
        int loaderHeight;
        QString expected;
    } cases[] = {
        {"50", 3000, 1500, "50"},       {"12.5", 3000, 1500, "12.5"}, {"600", 3000, 1500, "486"},
        {"max", 3000, 1500, "486"},     {"MAX", 300, 300, "1000"},    {"40@", 3000, 1500, "204"},
        {"0@", 3000, 1500, "0"},        {"101@", 3000, 1500, "100"},  {"1001", 3000, 1500, "100"},
        {"-1", 3000, 1500, "100"},      {"50", -1, 1500, "100"},      {"50", 30721, 1500, "100"},
        {"50", 3000, 23041, "100"},     {"max", 0, 0, "100"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(effectivePicturePercent(c.value, c.loaderWidth, c.loaderHeight, screen), c.expected)
            << c.value.toStdString() << " " << c.loaderWidth << "x" << c.loaderHeight;
}

TEST_F(SubDisplays, ShowOnOpensAtTheResetPlaceWithTheDefaultSize)
{
    play({"@qc-subset id=\"0\" show=\"on\"", "A"});
    nextAndPause();
    ASSERT_TRUE(view(0));
    EXPECT_EQ(windows.subShowState(0), ShowState::Shown);
    EXPECT_TRUE(loader.visible.contains("frmSb00"));
    // Window 0's reset place; the size is the default size given above.
    EXPECT_EQ(view(0)->rect().left, 153);
    EXPECT_EQ(view(0)->rect().top, 4204);
    EXPECT_EQ(view(0)->rect().width, kDefaultWidth);
    EXPECT_EQ(view(0)->rect().height, kDefaultHeight);
    EXPECT_EQ(view(0)->title, "サブ表示０");
    EXPECT_EQ(logic(0)->layout().pictureFrameWidth, kDefaultWidth);
    // The display window and the controller come back to the front.
    EXPECT_TRUE(loader.log.contains("frmMi02.restore"));
}

TEST_F(SubDisplays, EachWindowHasItsOwnResetPlace)
{
    // Window 0 has its own place; windows 1 to 4 sit along the top at 230, stepping right by 3840
    // twips, a quarter of 15360.
    const int expected[][2] = {{153, 4204}, {0, 230}, {3840, 230}, {7680, 230}, {11520, 230}};
    play({"@qc-subset id=\"0\" show=\"1\"", "@qc-subset id=\"1\" show=\"1\"", "@qc-subset id=\"2\" show=\"1\"",
          "@qc-subset id=\"3\" show=\"1\"", "@qc-subset id=\"4\" show=\"1\"", "A"});
    nextAndPause();
    for (int id = 0; id < kSubDisplayCount; ++id) {
        ASSERT_TRUE(view(id)) << id;
        EXPECT_EQ(view(id)->rect().left, expected[id][0]) << id;
        EXPECT_EQ(view(id)->rect().top, expected[id][1]) << id;
        EXPECT_EQ(view(id)->title, subDisplayTitle(id));
    }
}

TEST_F(SubDisplays, AWindowOpenedWithATextTakesTheTextsSize)
{
    play({"@qc-subset id=\"0\" show=\"on\" text=\"Hello, this is a longer line\" width=\"30\"", "A"});
    nextAndPause();
    ASSERT_TRUE(view(0));
    // 28 characters of 200 twips, plus the frame allowance and the room around the text; the
    // width asked for in the same request is dropped with the default size.
    EXPECT_EQ(view(0)->rect().width, 5600 + wtw + 500);
    EXPECT_EQ(view(0)->rect().height, 400 + wth + 500);
    EXPECT_TRUE(view(0)->text.visible);
    EXPECT_EQ(view(0)->text.text, "Hello, this is a longer line");
    // applied keeps the text that was set, for later steps to compare against.
    EXPECT_EQ(applied(0)[Text], "Hello, this is a longer line");
}

TEST_F(SubDisplays, ShowWordsAndNumbersAgree)
{
    // "ON" and "1" both show window 2; engine.top() closes it again before the next round.
    for (const char* show : {"ON", "1"}) {
        play({QStringLiteral("@qc-subset id=\"2\" show=\"%1\"").arg(QLatin1String(show)), "A"});
        nextAndPause();
        EXPECT_EQ(windows.subShowState(2), ShowState::Shown) << show;
        engine.top();
    }
    // "5", "yes" and "reset" all check as "0" and close the window, leaving it not loaded with no
    // view.
    for (const char* show : {"5", "yes", "reset"}) {
        play({"@qc-subset id=\"2\" show=\"1\"", "A", "", QStringLiteral("@qc-subset id=\"2\" show=\"%1\"").arg(QLatin1String(show)), "B"});
        nextAndPause();
        nextAndPause();
        EXPECT_EQ(windows.subShowState(2), ShowState::NotLoaded) << show;
        EXPECT_FALSE(view(2)) << show;
        engine.top();
    }
}

TEST_F(SubDisplays, ARequestForAWindowNeverOpenedDoesNothingButAHiddenOneTakesIt)
{
    // Text for a window never opened is lost; "hide" loads the window without showing it; text for
    // a hidden window is kept and is still there once "on" shows it.
    play({"@qc-subset id=\"1\" text=\"lost\"", "A", "", "@qc-subset id=\"1\" show=\"hide\"", "B", "",
          "@qc-subset id=\"1\" text=\"kept\"", "C", "", "@qc-subset id=\"1\" show=\"on\"", "D"});
    nextAndPause();
    EXPECT_FALSE(view(1));
    nextAndPause();
    ASSERT_TRUE(view(1));
    EXPECT_EQ(windows.subShowState(1), ShowState::LoadedHidden);
    EXPECT_FALSE(loader.visible.contains("frmSb01"));
    nextAndPause();
    EXPECT_EQ(view(1)->text.text, "kept");
    EXPECT_EQ(windows.subShowState(1), ShowState::LoadedHidden);
    nextAndPause();
    EXPECT_EQ(windows.subShowState(1), ShowState::Shown);
    EXPECT_EQ(view(1)->text.text, "kept");
}

TEST_F(SubDisplays, IdsAreRoundedHalvesToEvenAndANonNumberIsZero)
{
    // "abc" counts as 0 and "4.5" rounds to 4; 5 is past the last window, so windows 1 to 3 stay
    // unloaded.
    play({"@qc-subset id=\"abc\" show=\"1\"", "@qc-subset id=\"4.5\" show=\"1\"", "@qc-subset id=\"5\" show=\"1\"",
          "A"});
    nextAndPause();
    EXPECT_EQ(windows.subShowState(0), ShowState::Shown);
    EXPECT_EQ(windows.subShowState(4), ShowState::Shown);
    for (int id : {1, 2, 3})
        EXPECT_EQ(windows.subShowState(id), ShowState::NotLoaded) << id;
}

TEST_F(SubDisplays, TheLaterLineForOneIdReplacesTheWholeRequest)
{
    // Both lines are for id 1 within one step, so the second replaces the first whole, and its
    // text is lost.
    play({"@qc-subset id=\"1\" show=\"1\" caption=\"Old\" text=\"Keep?\"", "@qc-subset id=\"1\" show=\"1\" caption=\"New\"",
          "A"});
    nextAndPause();
    ASSERT_TRUE(view(1));
    EXPECT_EQ(view(1)->caption.text, "New");
    EXPECT_EQ(view(1)->text.text, "");
    EXPECT_FALSE(view(1)->text.visible);
}

TEST_F(SubDisplays, APictureIsDrawnAtItsPercentAndTitlesTheWindowWithItsFileName)
{
    addPicture("/show/img/cat.png", {3000, 1500});
    // The backslash in "img\cat.png" is read as a folder separator, so the picture loads from
    // /show/img/cat.png, and a name with a folder retitles the window with the file name.
    play({"@qc-subset id=\"0\" show=\"1\" picfilename=\"img\\cat.png\"", "A", "",
          "@qc-subset id=\"0\" picpercent=\"50\" picreverse=\"1\"", "B", "", "@qc-subset id=\"0\" picpercent=\"max\"",
          "C", "", "@qc-subset id=\"0\" picpercent=\"40@\"", "D"});
    nextAndPause();
    FakeSubDisplayView* v = view(0);
    ASSERT_TRUE(v);
    EXPECT_EQ(v->loadedPath, "/show/img/cat.png");
    ASSERT_TRUE(v->drawn);
    EXPECT_EQ(v->drawn->size.width, 3000);
    EXPECT_FALSE(v->drawn->mirrored);
    EXPECT_TRUE(v->areaVisible);
    EXPECT_EQ(v->title, "cat.png");
    // The window fits the picture area (the picture and a 60-twip border) and its frame.
    EXPECT_EQ(v->rect().width, 3060 + wtw);
    EXPECT_EQ(v->rect().height, 1560 + wth);
    EXPECT_EQ(v->area.left, 50);
    EXPECT_EQ(v->area.top, 50);

    nextAndPause();
    // At 50 % the picture is 1500 by 750 and mirrored; 1560 plus the frame would be narrower than
    // 2000, so the window stays 2000 wide.
    EXPECT_EQ(v->drawn->size.width, 1500);
    EXPECT_EQ(v->drawn->size.height, 750);
    EXPECT_TRUE(v->drawn->mirrored);
    EXPECT_EQ(v->rect().width, 2000);               // never below the smallest window
    nextAndPause();
    // "max" gives 486 %, so the width is 14580.
    EXPECT_EQ(v->drawn->size.width, 3000 * 486 / 100);
    EXPECT_TRUE(v->drawn->mirrored);                // the mirroring stays in force
    nextAndPause();
    EXPECT_EQ(v->drawn->size.width, 3000 * 204 / 100);
    // The drawing uses 204 %, but applied keeps the raw "40@".
    EXPECT_EQ(applied(0)[PicPercent], "40@");
}

TEST_F(SubDisplays, ABareFileNameLeavesTheDefaultTitle)
{
    addPicture("/show/cat.png", {3000, 1500});
    play({"@qc-subset id=\"3\" show=\"1\" picfilename=\"cat.png\"", "A"});
    nextAndPause();
    ASSERT_TRUE(view(3));
    // With no folder in the name, the default title stays.
    EXPECT_EQ(view(3)->title, "サブ表示３");
}

TEST_F(SubDisplays, TheSamePictureAgainIsRedrawnPlainAtFullSize)
{
    addPicture("/show/cat.png", {3000, 1500});
    // Naming the same picture again without percent or reverse draws it at 100 % and unmirrored.
    play({"@qc-subset id=\"0\" show=\"1\" picfilename=\"cat.png\" picpercent=\"50\" picreverse=\"1\"", "A", "",
          "@qc-subset id=\"0\" picfilename=\"cat.png\"", "B"});
    nextAndPause();
    nextAndPause();
    EXPECT_EQ(view(0)->drawn->size.width, 3000);
    EXPECT_FALSE(view(0)->drawn->mirrored);
}

TEST_F(SubDisplays, PictureResetRemovesThePictureAndGivesTheDefaultSize)
{
    addPicture("/show/cat.png", {3000, 1500});
    play({"@qc-subset id=\"0\" show=\"1\" picfilename=\"cat.png\"", "A", "",
          "@qc-subset id=\"0\" picfilename=\"reset\"", "B", "", "@qc-subset id=\"0\" picpercent=\"50\" picreverse=\"1\"",
          "C"});
    nextAndPause();
    nextAndPause();
    FakeSubDisplayView* v = view(0);
    EXPECT_FALSE(v->drawn);
    EXPECT_FALSE(v->areaVisible);
    EXPECT_EQ(applied(0)[PicFileName], "");
    EXPECT_EQ(applied(0)[PicPercent], "");
    EXPECT_EQ(v->rect().width, kDefaultWidth);
    EXPECT_EQ(v->rect().height, kDefaultHeight);
    EXPECT_EQ(v->loadedPath, "/show/cat.png");      // the loader was emptied, not loaded again
    EXPECT_FALSE(v->loaded);
    nextAndPause();                                 // no picture: these do nothing
    EXPECT_FALSE(v->drawn);
    EXPECT_EQ(applied(0)[PicReverse], "");
}

TEST_F(SubDisplays, AMissingPictureIsDroppedAndTheRestStillApplies)
{
    // The missing file is dropped at the check, while the caption in the same line is still
    // applied.
    play({"@qc-subset id=\"0\" show=\"1\" picfilename=\"gone.png\" caption=\"Still here\"", "A"});
    nextAndPause();
    ASSERT_TRUE(view(0));
    EXPECT_FALSE(view(0)->loaded);
    EXPECT_EQ(view(0)->caption.text, "Still here");
}

// Deleted or replaced by something that does not decode after the check: the window shows an
// empty picture area at a size it may take, and the next picture is drawn as usual.
TEST_F(SubDisplays, APictureGoneBetweenTheCheckAndTheLoadLeavesAnEmptyWindow)
{
    // gone.png exists as a file but has no natural size in pictureFiles, so it cannot be loaded,
    // whereas cat.png can.
    files.put("/show/gone.png", {"checked, then deleted"});
    addPicture("/show/cat.png", {3000, 1500});
    play({"@qc-subset id=\"0\" show=\"1\" picfilename=\"gone.png\" caption=\"Still here\"", "A", "",
          "@qc-subset id=\"0\" picfilename=\"cat.png\"", "B"});
    nextAndPause();
    FakeSubDisplayView* v = view(0);
    ASSERT_TRUE(v);
    EXPECT_FALSE(v->hidden);
    EXPECT_FALSE(v->loaded);
    EXPECT_EQ(v->caption.text, "Still here");
    EXPECT_GE(v->rect().width, 2000);
    EXPECT_GT(v->rect().height, 0);

    nextAndPause();
    ASSERT_TRUE(v->drawn);
    EXPECT_EQ(v->drawn->size.width, 3000);
    EXPECT_EQ(v->rect().width, 3060 + wtw);
}

TEST_F(SubDisplays, SubTextReferencesAndTheirLetterCase)
{
    // The quoted pair defines sub text 3. "@qc-subtext34" is shown as that text, while the
    // upper-case "@QC-SUBTEXT3" is shown as it stands.
    play({"'@qc-subtext3", "'Third text", "A", "@qc-subset id=\"0\" show=\"1\" text=\"@qc-subtext34\"",
          "@qc-subset id=\"1\" show=\"1\" text=\"@QC-SUBTEXT3\"", "B"});
    nextAndPause();
    ASSERT_TRUE(view(0) && view(1));
    EXPECT_EQ(view(0)->text.text, "Third text");
    EXPECT_EQ(view(1)->text.text, "@QC-SUBTEXT3");
}

TEST_F(SubDisplays, CopiedValuesGoToTheClipboardBeforeTheStep)
{
    // "@clp@" is removed from what is shown, and the marked values are put on the clipboard ahead
    // of the step line: "Guest" + "Host" + "Line" + CRLF. "@ent@" becomes CRLF in the text and
    // copies nothing, so the next step copies only "Next".
    play({"@qc-subset id=\"0\" show=\"1\" text=\"Guest@clp@\" caption=\"Host@clp@\"", "Line", "",
          "@qc-subset id=\"0\" text=\"a@ent@b\"", "Next"});
    nextAndPause();
    EXPECT_EQ(view(0)->text.text, "Guest");
    EXPECT_EQ(clipboard.puts.last(), "GuestHostLine\r\n");
    nextAndPause();
    EXPECT_EQ(view(0)->text.text, "a\r\nb");
    EXPECT_EQ(clipboard.puts.last(), "Next\r\n");
}

TEST_F(SubDisplays, AnAppliedValueGivenAgainIsNotSetAgain)
{
    play({"@qc-subset id=\"0\" show=\"1\" text=\"Same\" title=\"T\"", "A", "", "@qc-subset id=\"0\" text=\"Same\" title=\"T\"",
          "B"});
    nextAndPause();
    // The view is changed directly; because the same text and title are asked again, the next step
    // does not set them.
    view(0)->text.text = "changed behind its back";
    view(0)->title = "changed too";
    nextAndPause();
    EXPECT_EQ(view(0)->text.text, "changed behind its back");
    EXPECT_EQ(view(0)->title, "changed too");
}

TEST_F(SubDisplays, LooksPlacesAndSizesActEveryTime)
{
    // left 50 puts the window at 7680 (50 % of 15360) and top 10 at 1152 (10 % of 11520); "F00" is
    // padded to "000F00" and "00ff00" is upper-cased.
    play({"@qc-subset id=\"0\" show=\"1\" text=\"Hi\" fontsize=\"40\" bold=\"1\" forecolor=\"F00\" "
          "capforecolor=\"00ff00\" backcolor=\"203040\" left=\"50\" top=\"10\"",
          "A", "", "@qc-subset id=\"0\" fontsize=\"reset\" backcolor=\"reset\" width=\"50\" height=\"25\"", "B"});
    nextAndPause();
    FakeSubDisplayView* v = view(0);
    EXPECT_EQ(v->text.font.points, 40);
    EXPECT_TRUE(v->text.font.bold);
    EXPECT_EQ(v->text.color, "000F00");
    EXPECT_EQ(v->caption.color, "00FF00");
    EXPECT_EQ(v->backColor, "203040");
    EXPECT_EQ(v->rect().left, 7680);
    EXPECT_EQ(v->rect().top, 1152);
    // The new font is measured: 2 characters of 400 twips.
    EXPECT_EQ(v->rect().width, 2000);
    EXPECT_EQ(v->rect().height, 800 + wth + 500);
    nextAndPause();
    // The font size reset returns it to 20 while bold stays on. The back colour reset gives
    // "FFFFFF". width 50 and height 25 become 7680 and 2880, that is 50 % of 15360 and 25 % of
    // 11520.
    EXPECT_EQ(v->text.font.points, 20);
    EXPECT_TRUE(v->text.font.bold);
    EXPECT_EQ(v->backColor, "FFFFFF");
    EXPECT_EQ(v->rect().width, 7680);
    EXPECT_EQ(v->rect().height, 2880);
}

TEST_F(SubDisplays, SubResetPutsShownWindowsBackAndKeepsThemShown)
{
    addPicture("/show/img/cat.png", {3000, 1500});
    // Window 0 is shown with a picture, text and font size; window 1 is loaded hidden with its own
    // text.
    play({"@qc-subset id=\"0\" show=\"1\" picfilename=\"img/cat.png\" text=\"T\" fontsize=\"30\"",
          "@qc-subset id=\"1\" show=\"hide\" text=\"hidden\"", "A", "", "@qc-subreset", "B"});
    nextAndPause();
    nextAndPause();
    EXPECT_EQ(windows.subShowState(0), ShowState::Shown);
    EXPECT_FALSE(view(0)->loaded);
    EXPECT_EQ(view(0)->title, "サブ表示０");
    EXPECT_EQ(view(0)->text.text, "");
    EXPECT_EQ(view(0)->text.font.points, 20);
    EXPECT_EQ(view(0)->rect().width, kDefaultWidth);
    EXPECT_EQ(view(1)->text.text, "hidden");       // not shown: not reset
}

TEST_F(SubDisplays, BackHidesTopAndTheEndsCloseThemAll)
{
    play({"@qc-subset id=\"0\" show=\"1\" text=\"zero\"", "A", "", "@qc-subset id=\"3\" show=\"1\"", "B", "", "C"});
    nextAndPause();
    nextAndPause();
    EXPECT_EQ(windows.subShowState(0), ShowState::Shown);
    EXPECT_EQ(windows.subShowState(3), ShowState::Shown);
    // Going back to A keeps window 0 shown with its text and hides window 3, which was opened at
    // B.
    backAndPause();                                 // back to A: 0 shown again, 3 hidden
    EXPECT_EQ(windows.subShowState(0), ShowState::Shown);
    EXPECT_EQ(windows.subShowState(3), ShowState::LoadedHidden);
    EXPECT_EQ(view(0)->text.text, "zero");
    // top closes every window and clears what was applied.
    engine.top();
    EXPECT_FALSE(view(0));
    EXPECT_FALSE(view(3));
    EXPECT_EQ(applied(0)[Text], "");

    nextAndPause();
    nextAndPause();
    nextAndPause();
    // Stepping past the last line closes the windows just as going back to the top does.
    nextAndPause();                                 // past the end
    EXPECT_EQ(engine.stepPointer(), 8);
    EXPECT_FALSE(view(0));
    EXPECT_EQ(windows.subShowState(3), ShowState::NotLoaded);
}

} // namespace
} // namespace qc
