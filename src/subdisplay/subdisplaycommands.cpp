/*
 * Turns a step's sub display command lines into checked per-window requests and carries them onto
 * the windows. stageKeys files each line's keys under the sub display its Id names, and stageReset
 * marks every shown one for a full reset. check then validates each request in place and flags
 * those that still ask something; apply opens, hides or closes each flagged window and sets its
 * attributes. applied_ records per window what is in force, so attributes that match it are
 * skipped, and the window side reads it while laying itself out. clear empties the staging for the
 * next step.
 */
#include "subdisplay/subdisplaycommands.h"

#include "platform/fileexistence.h"
#include "platform/fontprobe.h"
#include "platform/pictures.h"
#include "platform/screen.h"
#include "script/cliptokens.h"
#include "script/colors.h"
#include "script/commandchecks.h"
#include "script/commandparameters.h"
#include "script/keynames.h"
#include "script/numbers.h"
#include "script/paths.h"
#include "script/script.h"
#include "script/texthelpers.h"
#include "settings/fontname.h"
#include "settings/settings.h"
#include "subdisplay/subdisplaygeometry.h"
#include "subdisplay/subdisplayhost.h"
#include "subdisplay/subdisplaylogic.h"
#include "windows/presentationwindows.h"

#include <algorithm>
#include <cmath>

namespace qc {

namespace {

using namespace subslot;

// Marker for a key that goes back to its default: checkRequest turns every reset word into exactly
// this text, and applyAttributes compares against it and stores an empty value in applied_ in its
// place.
const QString kReset = QStringLiteral("reset");
// Asked by a window that opens: the default size, unless a text or caption of the same
// request sizes the window.
const QString kLoadReset = QStringLiteral("@reset");

// Lower-case extensions that checkPictureFile compares against a lower-cased path, so ".PNG" is
// accepted too.
const QLatin1String kPictureExtensions[] = {
    QLatin1String(".bmp"), QLatin1String(".ico"), QLatin1String(".wmf"), QLatin1String(".rle"),
    QLatin1String(".jpg"), QLatin1String(".jpe"), QLatin1String(".jpeg"), QLatin1String(".gif"),
    QLatin1String(".dib"), QLatin1String(".cur"), QLatin1String(".png"),
};

// Rounds toward minus infinity, so -12.5 gives -13, not -12.
int floorOf(double value)
{
    return int(std::floor(value));
}

} // namespace

QString effectivePicturePercent(const QString& value, int loaderWidth, int loaderHeight, const Screen& screen)
{
    const QString p = value.toLower();
    const double screenWidth = screen.widthTwips();
    const double screenHeight = screen.heightTwips();
    const bool perScreen = p.endsWith(u'@');
    const double number = numberOfText(perScreen ? p.chopped(1) : p);
    // Plain percentages run from 0 to 1000 and screen shares from 0 to 100; a loader larger than
    // twice the screen on either axis also counts as out of range.
    const bool invalid = (p != u"max" && !perScreen && (number < 0 || number > 1000))
                         || (perScreen && (number < 0 || number > 100)) || loaderWidth < 0
                         || loaderWidth > floorOf(screenWidth * 2) || loaderHeight < 0
                         || loaderHeight > floorOf(screenHeight * 2);
    // A picture of no size cannot be measured against the screen.
    if (invalid || loaderWidth == 0 || loaderHeight == 0)
        return QStringLiteral("100");

    const double w = loaderWidth;
    const double h = loaderHeight;
    // The ceiling is 95 % of the screen on the tighter axis, capped at 1000. On a 15360 by 11520
    // twip screen, a 7680 by 5760 picture gives floor(2 × 95) = 190 on both axes, so "max" and
    // "300" both come out as "190".
    const int largest = std::min({floorOf(screenWidth / w * 100 * 0.95), floorOf(screenHeight / h * 100 * 0.95), 1000});
    double wanted = largest;
    // A screen share scales by the screen-to-picture ratio: "50@" for that picture gives
    // min(floor(2 × 50), floor(2 × 50)) = 100.
    if (perScreen)
        wanted = std::min(floorOf(screenWidth / w * number), floorOf(screenHeight / h * number));
    else if (p != u"max")
        wanted = number;
    return QString::number(std::min(double(largest), wanted));
}

SubDisplayCommands::SubDisplayCommands(Parts parts, Services services)
    : CommandFamily(Command::SubSet, Command::SubReset), parts_(parts), services_(services)
{
}

void SubDisplayCommands::stageKeys(const QString& line)
{
    const CommandParameters params = parseCommandParameters(line, true);
    for (qsizetype i = 0; i < params.count(); ++i) {
        // keySlot gives 0 for an unknown key, which is skipped; if a key is repeated on the line,
        // its last value wins.
        if (const int slot = keySlot(kSubKeyNames, params.keys[i]))
            staging_.keyValues[std::size_t(slot)] = params.values[i];
    }
    // A line reaches a request only when its Id parses as a whole number from 0 up to
    // kSubDisplayCount − 1; any other Id, or none, drops the whole line.
    const QString& idText = staging_.keyValues[Id];
    if (!idText.isEmpty()) {
        const int id = int16OfText(idText).value_or(-1);
        if (id >= 0 && id < kSubDisplayCount) {
            SubRequest& request = staging_.requests[std::size_t(id)];
            // Every slot from Show on is copied, empty ones included. A second line for the same
            // sub display in one step therefore replaces all of the first line's keys, not only
            // the ones it repeats.
            for (std::size_t slot = Show; slot <= kSubKeyNames.size(); ++slot)
                request[slot] = staging_.keyValues[slot];
            staging_.pending = true;
        }
    }
    // keyValues is only a per-line scratch area; emptying it keeps one line's keys from reaching
    // the next line's request.
    staging_.keyValues.fill(QString());
}

// Only the sub displays on the screen go back to their defaults.
void SubDisplayCommands::stageReset()
{
    for (int id = 0; id < kSubDisplayCount; ++id) {
        if (parts_.showStates.subShowState(id) != ShowState::Shown)
            continue;
        SubRequest& request = staging_.requests[std::size_t(id)];
        // The Show slot is left as staged, so a reset neither opens nor closes a window. hasWork
        // is set here at once, and check never clears it.
        for (std::size_t slot = PicFileName; slot <= kSubKeyNames.size(); ++slot)
            request[slot] = kReset;
        staging_.hasWork[std::size_t(id)] = true;
        staging_.pending = true;
    }
}

QString SubDisplayCommands::checkPictureFile(const QString& path) const
{
    // Paths shorter than "a.bmp" or longer than 300 characters are refused before the disk is
    // touched.
    if (path.size() < 5 || path.size() > 300)
        return {};
    const QString lower = path.toLower();
    const bool picture = std::any_of(std::begin(kPictureExtensions), std::end(kPictureExtensions),
                                     [&](QLatin1String extension) { return lower.endsWith(extension); });
    // The extension test runs first, then existence, then whether the picture service can load the
    // file; an empty result means any of these failed.
    if (!picture || !services_.files.fileExists(path) || !services_.pictures.canLoad(path))
        return {};
    return path;
}

// A text or caption as the window shows it: a reference to a sub text of the script replaced
// by that text, then the clip tokens, whose clipboard form joins the step's sub display
// clipboard text.
QString SubDisplayCommands::shownValue(const QString& value)
{
    QString text = value;
    static const QString subTextReference = QStringLiteral("@qc-subtext");
    if (text.startsWith(subTextReference)) {
        // Only the single character after the reference is read. "@qc-subtext2" picks block
        // kSubTextBlockBase + 2, and the whole value is replaced by that block; with no digit, the
        // value stays as written.
        const QString digit = leadingDigits(QStringView(text).mid(subTextReference.size(), 1));
        if (!digit.isEmpty())
            text = parts_.script.content().blocks[std::size_t(kSubTextBlockBase + digit.toInt())];
    }
    // Clip tokens are expanded last, on the substituted text, with the ShowTxtClipSpace setting.
    return parts_.tokens.subDisplayValue(text, parts_.settings.text(SettingKey::ShowTxtClipSpace));
}

// Each checker replaces a bad value rather than rejecting the request; a given key holding a reset
// word becomes kReset and is not checked further.
bool SubDisplayCommands::checkRequest(SubRequest& request)
{
    const auto given = [&](std::size_t slot) { return !request[slot].isEmpty(); };
    const auto isReset = [&](std::size_t slot) {
        if (!isResetWord(request[slot]))
            return false;
        request[slot] = kReset;
        return true;
    };
    const auto check = [&](std::size_t slot, auto checked) {
        if (given(slot) && !isReset(slot))
            request[slot] = checked(request[slot]);
    };

    // checkedShow normalizes Show first. When it comes out "0", every later slot is emptied, but
    // Show itself stays so that applyRequest still unloads the window.
    if (given(Show)) {
        request[Show] = checkedShow(request[Show]);
        // Closing ignores everything else the request asks.
        if (request[Show] == u"0") {
            for (std::size_t slot = PicFileName; slot < request.size(); ++slot)
                request[slot].clear();
        }
    }

    if (given(PicFileName)) {
        // A picture reset also resets the window size unless the request sizes it. A named file is
        // resolved against the script's folder only to test it, so the slot keeps the name as
        // written; a file that fails the test empties the slot, and the reverse and percent
        // defaults below are then not filled in.
        if (isReset(PicFileName)) {
            for (const std::size_t slot : {Width, Height}) {
                if (!given(slot))
                    request[slot] = kReset;
            }
        } else if (checkPictureFile(resolveScriptFile(parts_.script.location().folder, request[PicFileName])).isEmpty()) {
            request[PicFileName].clear();
        }
    }

    check(PicReverse, [](const QString& v) { return checkedInt(v, u"0", u"1", QStringLiteral("0")); });
    // A new picture always carries an explicit reverse and percent ("0" and "100" when not given),
    // so it is drawn as soon as it loads.
    if (!given(PicReverse) && given(PicFileName))
        request[PicReverse] = QStringLiteral("0");

    if (given(PicPercent)) {
        const QString lower = request[PicPercent].toLower();
        // "max" and "reset" are kept lower-cased. A plain number is clamped to 0–1000, and a
        // screen share such as "40@" to 0–100 before the "@" is put back; either falls back to
        // kReset.
        if (lower == u"max" || lower == u"reset") {
            request[PicPercent] = lower;
        } else if (!lower.endsWith(u'@')) {
            request[PicPercent] = clampRealText(request[PicPercent], u"0", u"1000", kReset);
        } else {
            const QString share = clampRealText(request[PicPercent].chopped(1), u"0", u"100", kReset);
            request[PicPercent] = share == kReset ? kReset : share + u'@';
        }
    }
    if (!given(PicPercent) && given(PicFileName))
        request[PicPercent] = QStringLiteral("100");

    const auto checkFont = [&](std::size_t name, std::size_t size, std::size_t bold, std::size_t italic) {
        check(name, [&](const QString& v) { return checkFontName(v, services_.fonts); });
        check(size, [](const QString& v) { return checkedInt(v, u"8", u"72", QStringLiteral("20")); });
        check(bold, [](const QString& v) { return checkedInt(v, u"0", u"1", QStringLiteral("0")); });
        check(italic, [](const QString& v) { return checkedInt(v, u"0", u"1", QStringLiteral("0")); });
    };
    const auto checkLabelText = [&](std::size_t slot) {
        if (!given(slot))
            return;
        // The sub text and clip tokens are substituted before the reset test, so that test and the
        // 1000-character limit apply to the text the window will actually show.
        request[slot] = shownValue(request[slot]);
        if (!isReset(slot))
            request[slot] = firstCharacters(request[slot], 1000);
    };
    checkFont(FontName, FontSize, Bold, Italic);
    checkLabelText(Text);
    checkFont(CapFontName, CapFontSize, CapBold, CapItalic);
    checkLabelText(Caption);

    // Positions are screen percentages from -100 to 200 and sizes from 1 to 100; applyAttributes
    // converts them to twips.
    check(Left, [](const QString& v) { return clampRealText(v, u"-100", u"200", kReset); });
    check(Top, [](const QString& v) { return clampRealText(v, u"-100", u"200", kReset); });
    check(Width, [](const QString& v) { return clampRealText(v, u"1", u"100", kReset); });
    check(Height, [](const QString& v) { return clampRealText(v, u"1", u"100", kReset); });
    check(ForeColor, [](const QString& v) { return normalizeColorText(v, ColorKind::Text); });
    check(CapForeColor, [](const QString& v) { return normalizeColorText(v, ColorKind::Text); });
    check(BackColor, [](const QString& v) { return normalizeColorText(v, ColorKind::Background); });
    check(Title, [](const QString& v) { return limitLength(v, 80); });

    // Only slots from Show on count, so a request whose keys all failed their checks gets no work.
    // The picture defaults filled in above do count as asked.
    for (std::size_t slot = Show; slot < request.size(); ++slot) {
        if (given(slot))
            return true;
    }
    return false;
}

// hasWork is only set here, never cleared, so a window flagged by stageReset keeps its flag
// whatever checkRequest returns.
void SubDisplayCommands::check()
{
    for (std::size_t id = 0; id < staging_.requests.size(); ++id) {
        if (checkRequest(staging_.requests[id]))
            staging_.hasWork[id] = true;
    }
}

void SubDisplayCommands::apply()
{
    for (int id = 0; id < kSubDisplayCount; ++id) {
        if (staging_.hasWork[std::size_t(id)])
            applyRequest(id, staging_.requests[std::size_t(id)]);
    }
}

void SubDisplayCommands::applyRequest(int id, SubRequest& request)
{
    // The state is read again before each test because the window calls change it.
    const auto state = [&] { return parts_.showStates.subShowState(id); };
    const QString& show = request[Show];
    SubDisplayWindows& windows = parts_.windows;
    // Show "0" closes any loaded window. "2" hides a shown window or loads a closed one without
    // showing it, and "1" loads a closed one. An empty Show changes nothing here.
    if (state() != ShowState::NotLoaded && show == u"0")
        windows.unloadSubDisplay(id);
    if (state() == ShowState::Shown && show == u"2")
        windows.hideSubDisplay(id);
    if (state() == ShowState::NotLoaded && show == u"2")
        windows.loadSubDisplay(id);
    if (state() == ShowState::NotLoaded && show == u"1")
        windows.loadSubDisplay(id);
    // A window that is not loaded, and that this request does not open, takes nothing.
    SubDisplayLogic* window = parts_.host.window(id);
    if (state() == ShowState::NotLoaded || !window)
        return;
    // Attributes go on before showSubDisplay, so a window opened by Show "1" appears already
    // placed, sized and filled.
    applyAttributes(id, *window, request);
    if (show == u"1")
        windows.showSubDisplay(id);
}

void SubDisplayCommands::applyAttributes(int id, SubDisplayLogic& window, SubRequest& request)
{
    // Picture, reverse, percent, text, caption and title are compared with applied_, so repeating
    // a value already in force does no work; position, size, fonts and colours are applied
    // whenever given.
    SubApplied& applied = applied_[std::size_t(id)];
    const auto given = [&](std::size_t slot) { return !request[slot].isEmpty(); };
    const auto isReset = [&](std::size_t slot) { return request[slot] == kReset; };
    const double screenWidth = services_.screen.widthTwips();
    const double screenHeight = services_.screen.heightTwips();
    const QString& folder = parts_.script.location().folder;

    if (given(Left)) {
        // A position is a percentage of the screen in twips: on a 15360-twip-wide screen, "25"
        // gives floor(15360 × 25 / 100) = 3840, and "-10" gives -1536.
        const int left = isReset(Left) ? subResetLeft(id, services_.screen) : floorOf(screenWidth * numberOfText(request[Left]) / 100);
        window.moveTo(left, window.rect().top);
    }
    if (given(Top)) {
        const int top = isReset(Top) ? subResetTop(id, services_.screen) : floorOf(screenHeight * numberOfText(request[Top]) / 100);
        window.moveTo(window.rect().left, top);
    }

    if (given(PicFileName)) {
        const QString path = isReset(PicFileName) ? QString() : resolveScriptFile(folder, request[PicFileName]);
        // applied_ is updated before loadPicture because the window reads applied_'s file name
        // when it records the loader's size.
        if (applied[PicFileName] != request[PicFileName]) {
            if (isReset(PicFileName))
                request[PicFileName].clear();
            applied[PicFileName] = request[PicFileName];
            // With no title in force and none asked, the title is reset so that it follows the new
            // file name.
            if (applied[Title].isEmpty() && request[Title].isEmpty())
                request[Title] = kReset;
            window.loadPicture(path);
        }
    }
    const bool havePicture = !applied[PicFileName].isEmpty();
    // Reverse is redrawn only when a picture is in force and the value actually changes.
    if (given(PicReverse) && havePicture && applied[PicReverse] != request[PicReverse]) {
        if (isReset(PicReverse))
            request[PicReverse] = QStringLiteral("0");
        applied[PicReverse] = request[PicReverse];
        // The picture is drawn again at its present size.
        if (!given(PicPercent))
            request[PicPercent] = applied[PicPercent].isEmpty() ? QStringLiteral("100") : applied[PicPercent];
    }
    if (given(PicPercent) && havePicture) {
        const SubLayout& layout = window.layout();
        // The percent is worked out against the loader's present size, while applied_ keeps the
        // value as asked ("max", "40@"), so a later redraw recomputes it for whatever picture is
        // then loaded.
        const QString percent = isReset(PicPercent)
                                    ? QStringLiteral("100")
                                    : effectivePicturePercent(request[PicPercent], layout.loaderWidth,
                                                              layout.loaderHeight, services_.screen);
        if (applied[PicPercent] != request[PicPercent]) {
            if (isReset(PicPercent))
                request[PicPercent] = QStringLiteral("100");
            applied[PicPercent] = request[PicPercent];
        }
        window.drawPicture(numberOfText(percent), numberOfText(applied[PicReverse]) >= 1);
        // Any value other than "0" makes the window re-measure its picture frame and resize.
        window.setPictureChange(QStringLiteral("1"));
    }
    // A percent with no picture in force, as a full reset gives once the file is cleared, empties
    // the picture area and forgets percent and reverse.
    if (!havePicture && given(PicPercent)) {
        applied[PicPercent].clear();
        applied[PicReverse].clear();
        window.removePicture();
        window.setPictureChange(QStringLiteral("1"));
    }

    // The fonts of the text and of the caption; a changed font asks for a new measurement.
    const auto applyFont = [&](SubLabel label, std::size_t name, std::size_t size, std::size_t bold,
                               std::size_t italic) {
        // Returns whether any font key was given. Font attributes not given stay as the window has
        // them; a reset gives the default face, 20 points, and neither bold nor italic.
        if (!given(name) && !given(size) && !given(bold) && !given(italic))
            return false;
        LabelFont font = window.labelFont(label);
        if (given(name))
            font.face = isReset(name) ? kDefaultFontName : request[name];
        if (given(size))
            font.points = isReset(size) ? 20 : int16OrZero(request[size]);
        if (given(bold))
            font.bold = !isReset(bold) && int16OrZero(request[bold]) > 0;
        if (given(italic))
            font.italic = !isReset(italic) && int16OrZero(request[italic]) > 0;
        window.setLabelFont(label, font);
        return true;
    };
    bool measureText = applyFont(SubLabel::Text, FontName, FontSize, Bold, Italic);
    bool measureCaption = applyFont(SubLabel::Caption, CapFontName, CapFontSize, CapBold, CapItalic);

    const auto applyLabel = [&](SubLabel label, std::size_t slot, bool& measure) {
        if (!given(slot))
            return;
        const QString shown = isReset(slot) ? QString() : request[slot];
        if (applied[slot] != request[slot]) {
            if (isReset(slot))
                request[slot].clear();
            applied[slot] = request[slot];
            // A changed text is measured by the window when it is set, so the font pass does not
            // measure it again; setLabelText does nothing for a text already shown.
            measure = false;
            window.setLabelText(label, shown);
        }
        // A window that receives a text keeps the size the text gives it.
        if (request[Width] == kLoadReset || request[Height] == kLoadReset) {
            request[Width].clear();
            request[Height].clear();
        }
    };
    applyLabel(SubLabel::Text, Text, measureText);
    applyLabel(SubLabel::Caption, Caption, measureCaption);

    // A font change alone is measured only when there is text to measure; the window then takes
    // the largest of its content frames.
    measureText = measureText && !applied[Text].isEmpty();
    if (measureText)
        window.measureLabel(SubLabel::Text);
    measureCaption = measureCaption && !applied[Caption].isEmpty();
    if (measureCaption)
        window.measureLabel(SubLabel::Caption);
    if (measureText || measureCaption)
        window.resizeWindow(window.subDisplayWidth(), window.subDisplayHeight());

    // A size key sizes the window; without a picture the picture area fills it.
    const int winTuneWidth = parts_.settings.winTuneWidth;
    const int winTuneHeight = parts_.settings.winTuneHeight;
    SubLayout& layout = window.layout();
    const bool pictureLess = applied[PicFileName].isEmpty();
    const auto applySize = [&](std::size_t slot, bool horizontal) {
        if (!given(slot))
            return;
        // "@reset" sizes like "reset". Otherwise the size is a share of the screen: "50" on an
        // 11520-twip-high screen gives a height of 5760.
        const int length = (isReset(slot) || request[slot] == kLoadReset)
                               ? (horizontal ? subDefaultWidth(services_.screen) : subDefaultHeight(services_.screen))
                               : floorOf((horizontal ? screenWidth : screenHeight) * numberOfText(request[slot]) / 100);
        if (horizontal)
            window.setWidth(length);
        else
            window.setHeight(length);
        // For a window with no picture, the frame is recorded at the full length and the area is
        // inset by the settings' allowance, so subDisplayWidth and subDisplayHeight count this
        // size.
        if (!pictureLess)
            return;
        WindowRect area = window.pictureArea();
        if (horizontal) {
            area.left = 50;
            area.width = length - winTuneWidth;
            layout.pictureFrameWidth = length;
        } else {
            area.top = 50;
            area.height = length - winTuneHeight;
            layout.pictureFrameHeight = length;
        }
        window.placePictureArea(area);
    };
    applySize(Width, true);
    applySize(Height, false);

    // Reset colours are black text and caption on a white background.
    if (given(ForeColor))
        window.setLabelColor(SubLabel::Text, isReset(ForeColor) ? QStringLiteral("000000") : request[ForeColor]);
    if (given(CapForeColor))
        window.setLabelColor(SubLabel::Caption,
                             isReset(CapForeColor) ? QStringLiteral("000000") : request[CapForeColor]);
    if (given(BackColor))
        window.setBackColor(isReset(BackColor) ? QStringLiteral("FFFFFF") : request[BackColor]);

    if (given(Title)) {
        QString title = request[Title];
        if (isReset(Title)) {
            // A reset title shows the file name of the picture in force, or the numbered default
            // title when there is none. It is stored as empty, so the next picture change resets
            // it again.
            title = fileNameOfPath(applied[PicFileName]);
            if (title.isEmpty())
                title = subDisplayTitle(id);
        }
        if (applied[Title] != request[Title]) {
            if (isReset(Title))
                request[Title].clear();
            applied[Title] = request[Title];
            window.setTitle(title);
        }
    }
}

// Empties all staged keys, requests and flags; applied_ is left alone because it follows the
// windows, not the step.
void SubDisplayCommands::clear()
{
    staging_.keyValues.fill(QString());
    for (SubRequest& request : staging_.requests)
        request.fill(QString());
    staging_.hasWork.fill(false);
    staging_.pending = false;
}

} // namespace qc
