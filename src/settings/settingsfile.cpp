/*
 * Reads the settings file into a Settings object and writes it back. read first puts every key at
 * its default, then takes the file's "Key=value" lines, followed by any override lines, into the
 * text forms. check then runs each key's rule, puts back the default of any key whose value cannot
 * be read and names that key, and finally fills the integer forms from the checked texts. The two
 * frame allowances are checked as a pair and give the derived frame sizes kept on Settings. Window
 * places missing from the file, or every place when there is no file, come from measuring the
 * windows as a first run does.
 */
#include "settings/settingsfile.h"

#include "platform/fileexistence.h"
#include "platform/messagebox.h"
#include "platform/textfiles.h"
#include "settings/fontname.h"
#include "settings/settingrules.h"
#include "settings/settingslines.h"
#include "script/colors.h"
#include "script/numbers.h"
#include "script/paths.h"
#include "script/screengeometry.h"
#include "script/script.h"
#include "script/texthelpers.h"

#include <QRegularExpression>

#include <algorithm>
#include <set>

namespace qc {

namespace {

using K = SettingKey;
using C = SettingCheck;

// Passes the rule's bounds as text to clampIntText. Going by the callers, `outside` is the text
// they expect back for a value outside those bounds: the key's default for a Range key, or the
// marker "reset" that checkWinTune tests for.
std::optional<QString> clampToRule(const QString& text, const SettingRule& rule, const QString& outside)
{
    return clampIntText(text, rule.minText(), rule.maxText(), outside);
}

// The whole text, apart from surrounding spaces, as a number of sign, digits and point;
// nullopt for anything else.
std::optional<double> strictNumber(const QString& text)
{
    // Matches an optional sign and then either digits with an optional point and more digits, or a
    // point followed by digits. "12", "-3." and ".5" match; "1e3", "0x10", "1,000" and "" do not.
    // It is static, so the pattern is compiled once.
    static const QRegularExpression plainNumber(QStringLiteral(R"(^[+-]?(\d+\.?\d*|\.\d+)$)"));
    const QString trimmed = text.trimmed();
    if (!plainNumber.match(trimmed).hasMatch())
        return std::nullopt;
    // numberOfText is reached only for text the pattern has already accepted.
    return numberOfText(trimmed);
}

// Sets both allowances to their fixed defaults together, so one is never left at its default while
// the other keeps the file's text.
void setDefaultWinTune(Settings& settings)
{
    for (K key : {K::WinTuneAddWidth, K::WinTuneAddHeight})
        settings.setText(key, settingDefault(key));
}

// For example, base 210 with allowance "30" gives 240. An allowance that is not a plain number
// gives nullopt, and the base alone is never used in its place.
std::optional<std::int16_t> frameSize(int base, const QString& allowance)
{
    if (const std::optional<double> added = strictNumber(allowance))
        return toInt16(base + *added);
    return std::nullopt;
}

// The derived frame sizes from the allowances, each read strictly as a plain number; false
// (and nothing changed) when either cannot be read.
bool deriveWinTune(Settings& settings)
{
    // The bases 210 and 600 are the same values Settings starts winTuneWidth and winTuneHeight
    // with.
    const std::optional<std::int16_t> width = frameSize(210, settings.text(K::WinTuneAddWidth));
    const std::optional<std::int16_t> height = frameSize(600, settings.text(K::WinTuneAddHeight));
    if (!width || !height)
        return false;
    // Both sizes are stored only after both have been read, so a failure leaves the earlier pair
    // intact.
    settings.winTuneWidth = *width;
    settings.winTuneHeight = *height;
    return true;
}

} // namespace

// setText overwrites, so a key given twice keeps its later value. Lines whose key before "=" is
// not a known setting name are skipped.
void takeSettingLines(Settings& settings, const QStringList& lines)
{
    for (const QString& line : lines) {
        const std::optional<SettingLine> taken = settingLineOf(line);
        if (!taken)
            continue;
        if (const std::optional<SettingKey> key = settingKeyOfName(taken->key))
            settings.setText(*key, taken->value);
    }
}

SettingsFile::SettingsFile(TextFiles& files, FileExistence& existence, MessageBox& messages,
                           const Screen& screen, const FontProbe& fonts)
    : files_(files), existence_(existence), messages_(messages), screen_(screen), fonts_(fonts)
{
}

// Left, Top, Width and Height come from the screen. The allowances stay empty. InitDir gets the
// program folder, and every other key gets its rule's default text.
void SettingsFile::setDefaults(Settings& settings, const SettingsPlace& place) const
{
    for (const SettingRule& rule : settingRules()) {
        switch (rule.check) {
        case C::Left: settings.setText(rule.key, leftAtFraction(u"0.5", u"0", screen_)); break;
        case C::Top: settings.setText(rule.key, topAtFraction(u"0.5", u"0", screen_)); break;
        case C::Width: settings.setText(rule.key, widthAtFraction(u"0.72", screen_)); break;
        case C::Height: settings.setText(rule.key, heightAtFraction(u"0.42", screen_)); break;
        // Absent until read: the pair takes its defaults together unless both are given.
        case C::FrameAllowance: settings.setText(rule.key, QString()); break;
        case C::Folder: settings.setText(rule.key, place.programFolder); break;
        default: settings.setText(rule.key, rule.defaultText.toString()); break;
        }
        // Assumes every Range rule's default text parses as a 16-bit integer; otherwise value()
        // throws std::bad_optional_access.
        if (rule.isInteger())
            settings.setInteger(rule.key, int16OfText(rule.defaultText).value());
    }
    // These are the bare bases, which match the empty allowances set above.
    settings.winTuneWidth = 210;
    settings.winTuneHeight = 600;
}

void SettingsFile::placeFirstRunWindows(Settings& settings, FirstRunWindows& windows) const
{
    // The display window is measured at the width and height already in the settings, so those
    // must be set before this call. Each window's Left and Top then come from a pair of screen
    // fractions and that window's own measured width and height, passed as text.
    const OperatorWindowSizes sizes = windows.measure(int(numberOfText(settings.text(K::Win02Width))),
                                                      int(numberOfText(settings.text(K::Win02Height))));
    const auto place = [&](K left, K top, const char16_t* fx, const char16_t* fy, int width, int height) {
        settings.setText(left, leftAtFraction(QStringView(fx), QString::number(width), screen_));
        settings.setText(top, topAtFraction(QStringView(fy), QString::number(height), screen_));
    };
    place(K::Win00Left, K::Win00Top, u"0.5", u"0.5", sizes.mainWidth, sizes.mainHeight);
    place(K::Win01Left, K::Win01Top, u"0.75", u"0.89", sizes.controllerWidth, sizes.controllerHeight);
    place(K::Win02Left, K::Win02Top, u"0.962", u"0.585", sizes.displayWidth, sizes.displayHeight);
    place(K::Win03Left, K::Win03Top, u"0.5", u"0.5", sizes.dialogWidth, sizes.dialogHeight);
}

bool SettingsFile::checkWinTune(Settings& settings) const
{
    // Cases: if either value is empty, both take their defaults. If both are given, each is
    // clamped, and nullopt from either makes the method return false. If either comes back as
    // "reset", both are cleared and so both take their defaults. For example, a file with only
    // WinTuneAddWidth=30 ends with both allowances at their defaults.
    QString width = settings.text(K::WinTuneAddWidth);
    QString height = settings.text(K::WinTuneAddHeight);
    if (!width.isEmpty() && !height.isEmpty()) {
        const std::optional<QString> checkedWidth =
            clampToRule(width, settingRule(K::WinTuneAddWidth), QStringLiteral("reset"));
        const std::optional<QString> checkedHeight =
            clampToRule(height, settingRule(K::WinTuneAddHeight), QStringLiteral("reset"));
        if (!checkedWidth || !checkedHeight)
            return false;
        width = *checkedWidth;
        height = *checkedHeight;
        if (width == u"reset" || height == u"reset") {
            width.clear();
            height.clear();
        }
    }
    if (width.isEmpty() || height.isEmpty()) {
        setDefaultWinTune(settings);
    } else {
        settings.setText(K::WinTuneAddWidth, width);
        settings.setText(K::WinTuneAddHeight, height);
    }
    // This can still return false when a clamped text is not a plain number by strictNumber's
    // stricter pattern.
    return deriveWinTune(settings);
}

// Each case hands the text to its own checker. A nullopt from any of them marks the key as
// unreadable in check.
std::optional<QString> SettingsFile::checked(const SettingRule& rule, const QString& text,
                                             const SettingsPlace& place) const
{
    switch (rule.check) {
    case C::AsRead:
    // Allowances pass through unchanged here, because checkWinTune judges them later as a pair.
    case C::FrameAllowance: return text;
    case C::Left: return validLeft(text, screen_);
    case C::Top: return validTop(text, screen_);
    case C::Width: return validWidth(text, screen_);
    case C::Height: return validHeight(text, screen_);
    case C::Range: return clampToRule(text, rule, rule.defaultText.toString());
    case C::Folder: return isDrivePath(text) ? text : place.programFolder;
    case C::FontName: return checkFontName(text, fonts_);
    case C::TextColor: return normalizeColorText(text, ColorKind::Text);
    case C::BackColor: return normalizeColorText(text, ColorKind::Background);
    case C::LimitedText: return limitLength(text, rule.maxLength);
    }
    // Reached only for a value outside the enumerators.
    return text;
}

QStringList SettingsFile::check(Settings& settings, const SettingsPlace& place) const
{
    // What is in force when a value cannot be read: the key's default, so that the next save
    // repairs the file instead of writing the bad text back.
    Settings defaults;
    // setDefaults leaves the allowances empty, so setDefaultWinTune must follow. That way a reset
    // allowance gets its real default text and not an empty one.
    setDefaults(defaults, place);
    setDefaultWinTune(defaults);
    QStringList unreadable;
    // Records each key's file name for the error message and puts back its default text.
    const auto cannotBeRead = [&](std::initializer_list<K> keys) {
        for (K key : keys) {
            unreadable << QString(settingName(key));
            settings.setText(key, defaults.text(key));
        }
    };

    // Each key on its own: one that cannot be read never leaves the keys after it unchecked.
    for (const SettingRule& rule : settingRules()) {
        if (const std::optional<QString> value = checked(rule, settings.text(rule.key), place))
            settings.setText(rule.key, *value);
        else
            cannotBeRead({rule.key});
    }
    // The allowances are checked together; when one cannot be read, both take their defaults.
    if (!checkWinTune(settings)) {
        // Both allowances are reset and then derived again, so the frame sizes match the defaults
        // just put back.
        cannotBeRead({K::WinTuneAddWidth, K::WinTuneAddHeight});
        deriveWinTune(settings);
    }

    // Every integer setting is in its range by now.
    for (const SettingRule& rule : settingRules()) {
        // value() depends on the clamping above: any integer text still not a 16-bit integer would
        // throw here.
        if (rule.isInteger())
            settings.setInteger(rule.key, int16OfText(settings.text(rule.key)).value());
    }
    return unreadable;
}

void SettingsFile::read(Settings& settings, const SettingsPlace& place, FirstRunWindows& windows,
                        const QStringList& overrides)
{
    // Defaults come first, so any key the file does not mention keeps its default.
    setDefaults(settings, place);
    unreadableKeys_.clear();

    QStringList lines;
    const bool fileThere = existence_.fileExists(place.filePath);
    // With no file, first-run places are set straight away. Override lines are still taken and
    // checked afterwards, and placeWindowsNotGiven is skipped.
    if (!fileThere) {
        setDefaultWinTune(settings);
        deriveWinTune(settings);
        placeFirstRunWindows(settings, windows);
        if (overrides.isEmpty())
            return;
    } else {
        const std::optional<QStringList> fileLines = files_.readLines(place.filePath, 1 << 20);
        if (!fileLines) {
            // A single empty entry stands for the file itself. Returning here leaves every key at
            // its default, and override lines are not taken in this case.
            unreadableKeys_ = {QString()};
            messages_.show(kSettingsReadErrorMessage, kShortProgramName);
            return;
        }
        lines = *fileLines;
        // Not a settings file at all (binary data): its values are not read, and the
        // operator hears of it rather than finding the settings silently back at defaults.
        if (std::any_of(lines.cbegin(), lines.cend(), [](const QString& line) { return line.contains(QChar(0)); })) {
            unreadableKeys_ = {QString()};
            messages_.show(kSettingsReadErrorMessage, kShortProgramName);
            // The file's lines are dropped, but reading goes on. Only the overrides are taken, and
            // because fileThere is true, placeWindowsNotGiven then finds no given places and puts
            // every window where a first run would.
            lines.clear();
        }
    }
    // Appended last, so by takeSettingLines' last-wins rule an override beats the file's own line
    // for the same key.
    lines += overrides;

    takeSettingLines(settings, lines);
    const QStringList unreadable = check(settings, place);
    // One message covers every unreadable key. The names are added after any empty entry already
    // recorded for the file.
    if (!unreadable.isEmpty()) {
        unreadableKeys_ += unreadable;
        messages_.show(kSettingsReadErrorMessage, kShortProgramName);
    }
    if (fileThere)
        placeWindowsNotGiven(settings, lines, windows);
}

// A file that lacks the windows' places (written by hand, or kept from a run that never
// ended in order) places those windows as a first run does: every window's corner at the
// screen's centre would put the controller on top of the display window.
void SettingsFile::placeWindowsNotGiven(Settings& settings, const QStringList& lines, FirstRunWindows& windows) const
{
    // A key counts as given when it appears on a line, even if its value was unreadable and has
    // been reset to its default.
    static constexpr K kPlaces[] = {K::Win00Left, K::Win00Top, K::Win01Left, K::Win01Top,
                                    K::Win02Left, K::Win02Top, K::Win03Left, K::Win03Top};
    std::set<K> given;
    for (const QString& line : lines) {
        if (const std::optional<SettingLine> taken = settingLineOf(line)) {
            if (const std::optional<K> key = settingKeyOfName(taken->key))
                given.insert(*key);
        }
    }
    if (std::all_of(std::begin(kPlaces), std::end(kPlaces), [&](K key) { return given.count(key) > 0; }))
        return;
    // Measures on a copy, so the display window is sized from the checked settings. Only the
    // places not given are copied back. For example, a file giving just Win00Left and Win00Top
    // gets the other six places from the first-run layout.
    Settings firstRun = settings;
    placeFirstRunWindows(firstRun, windows);
    for (const K key : kPlaces) {
        if (given.count(key) == 0)
            settings.setText(key, firstRun.text(key));
    }
}

void SettingsFile::write(Settings& settings, const QString& filePath)
{
    // Integer forms go back into text first, so changes made through setInteger are the ones
    // written. The Settings passed in is changed by this step and by the state folding below.
    for (const SettingRule& rule : settingRules()) {
        if (rule.isInteger())
            settings.setText(rule.key, QString::number(settings.integer(rule.key)));
    }
    // A state of "1" for the controller or the settings dialog is written as "1" on the main
    // window, and the other window's state becomes "0".
    if (settings.text(K::Win01State) == u"1") {
        settings.setText(K::Win00State, QStringLiteral("1"));
        settings.setText(K::Win01State, QStringLiteral("0"));
    }
    if (settings.text(K::Win03State) == u"1") {
        settings.setText(K::Win00State, QStringLiteral("1"));
        settings.setText(K::Win03State, QStringLiteral("0"));
    }

    QList<std::pair<QString, QString>> values;
    for (const SettingRule& rule : settingRules())
        values.append({QString(rule.name), settings.text(rule.key)});
    // Writes the section line and then one line per rule, in rule order. A failed write only shows
    // the error message.
    if (!files_.writeLines(filePath, settingsFileLines(QStringLiteral("[QCST]"), values)))
        messages_.show(kSettingsWriteErrorMessage, kShortProgramName);
}

} // namespace qc
