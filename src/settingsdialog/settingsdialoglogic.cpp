/*
 * Carries the settings dialog's behaviour behind a SettingsDialogView. onLoad copies the stored
 * settings into the view's boxes and switches, the choose methods and onLostFocus change only the
 * view, and ok writes every control back to Settings before closing, while cancel closes without
 * writing. setFontFlag and setColor keep each value paired with its mark or swatch, and every font
 * flag or colour set in this file goes through them. While a common dialog runs, aside hides this
 * window and sets flags.trayLocked, undoing both afterwards. The load, resize and close handlers
 * do nothing while flags.firstRun is set.
 */
#include "settingsdialog/settingsdialoglogic.h"

#include "platform/commondialogs.h"
#include "platform/fileexistence.h"
#include "script/colors.h"
#include "script/commandchecks.h"
#include "script/numbers.h"
#include "script/paths.h"
#include "script/texthelpers.h"
#include "settings/settingrules.h"
#include "tray/tasktray.h"
#include "windows/windowflags.h"
#include "windows/windowmanager.h"

#include <cstdint>

namespace qc {

namespace {

using K = SettingKey;
using T = SettingsText;
using S = SettingsSwitch;

// The check boxes that show a 0/1 setting as it is (the banner switch shows 0 or 3).
constexpr struct {
    // The switch in the view: onLoad ticks it only when the key's integer is exactly 1, ok stores
    // 1 or 0, and putDefaults ticks it when the default text is anything but "0".
    S box;
    K key;
} kSwitchSettings[] = {
    {S::TaskUse, K::TaskUse},     {S::ClipClear, K::ClipClear},         {S::QcTxt, K::ShowTxtQcTxt},
    {S::Clip, K::ShowTxtClip},    {S::SimpleUse, K::ShowTxtSimpleUse}, {S::VoiceSoftAuto, K::ShowTxtVoiceSoftAuto},
};

// Lets an integer setting fill a text box, e.g. a stored 2 becomes "2".
QString integerText(const Settings& settings, K key)
{
    return QString::number(settings.integer(key));
}

// A text as a 16-bit integer (halves to even); a number beyond that range keeps the current
// value, as the line limit's own check does.
std::int16_t int16OrKeep(const QString& text, std::int16_t current)
{
    // For example, with current 12, "40000" is beyond 16 bits and yields 12, so ok leaves that
    // setting as it was.
    return int16OfText(text).value_or(current);
}

} // namespace

// place_ reads and records the window's state and position through the Win03State, Win03Left and
// Win03Top settings, on the screen from services.
SettingsDialogLogic::SettingsDialogLogic(SettingsDialogView& view, Parts parts, Services services)
    : view_(view), parts_(parts), services_(services),
      place_({K::Win03State, K::Win03Left, K::Win03Top}, services.screen)
{
}

void SettingsDialogLogic::onLoad()
{
    if (parts_.flags.firstRun)
        return;
    place_.open(view_, parts_.settings);
    const Settings& settings = parts_.settings;
    for (const auto& entry : kSwitchSettings)
        view_.setChecked(entry.box, settings.integer(entry.key) == 1);
    view_.setText(T::FontName, settings.text(K::ShowTxtFName));
    view_.setText(T::FontSize, integerText(settings, K::ShowTxtFSize));
    // Going through setFontFlag also fills the bold mark from the same value.
    setFontFlag(T::FontBold, integerText(settings, K::ShowTxtFBold));
    setFontFlag(T::FontItalic, integerText(settings, K::ShowTxtFItalic));
    setColor(SettingsSwatch::Fore, settings.text(K::ShowTxtFColor));
    setColor(SettingsSwatch::Back, settings.text(K::ShowTxtBColor));
    view_.setText(T::Break, integerText(settings, K::ShowTxtBreak));
    view_.setText(T::ClipSpace, settings.text(K::ShowTxtClipSpace));
    view_.setText(T::VoiceSoft, settings.text(K::ShowTxtVoiceSoft));
    // Any stored value of 3 or more ticks the banner switch; ok writes it back as 3 or 0.
    view_.setChecked(S::CmShow, settings.integer(K::ShowTxtCmShow) >= 3);
}

void SettingsDialogLogic::onResize()
{
    if (parts_.flags.firstRun)
        return;
    fixedWindowResized(view_, parts_.settings, parts_.flags);
}

void SettingsDialogLogic::onQueryUnload()
{
    if (parts_.flags.firstRun)
        return;
    place_.recordOnClose(view_, parts_.settings, parts_.flags);
}

void SettingsDialogLogic::onUnload()
{
    // quitting is set by onKeyPress just before it closes both windows, so the main window is not
    // brought back then.
    if (parts_.flags.firstRun || parts_.flags.quitting)
        return;
    parts_.windows.restoreMainWindow();
}

bool SettingsDialogLogic::onKeyPress(QChar key)
{
    // Only character 27 (Escape) is used; any other key is reported unused.
    if (key != QChar(27))
        return false;
    // Set before the closes, so onUnload sees it and does not restore the main window.
    parts_.flags.quitting = true;
    parts_.windows.closeSettingsDialog();
    parts_.windows.closeMainWindow();
    return true;
}

void SettingsDialogLogic::onBackgroundClick()
{
    keepOnScreen(view_, services_.screen);
}

void SettingsDialogLogic::onLostFocus(SettingsText field)
{
    // Only four fields are checked here; every other box keeps what was typed.
    switch (field) {
    case T::ForeColor:
        // The text is normalised for its kind and then written back to both the box and the swatch
        // through setColor.
        setColor(SettingsSwatch::Fore, normalizeColorText(view_.text(T::ForeColor), ColorKind::Text));
        break;
    case T::BackColor:
        setColor(SettingsSwatch::Back, normalizeColorText(view_.text(T::BackColor), ColorKind::Background));
        break;
    case T::VoiceSoft:
        dropMissingVoiceSoft();
        break;
    case T::Break: {
        // An empty box reads as 0, a valid limit; anything outside 0..20 (or beyond 16 bits)
        // gives the limit in force back.
        const QString typed = view_.text(T::Break);
        // The fallback is the stored setting, not the box's previous text: with 2 stored, typed
        // "25" shows "2" again and an empty box shows "0", even after an earlier valid edit.
        const SettingRule& rule = settingRule(K::ShowTxtBreak);
        view_.setText(T::Break, checkedInt(typed.isEmpty() ? QStringLiteral("0") : typed, rule.minText(),
                                           rule.maxText(), integerText(parts_.settings, K::ShowTxtBreak)));
        break;
    }
    default:
        break;
    }
}

// Hidden with trayLocked set before the dialog call, shown and unlocked after it; the answer is
// returned as the dialog gave it, so one helper serves the font, colour and path results.
template <typename Dialog>
auto SettingsDialogLogic::aside(Dialog dialog)
{
    parts_.flags.trayLocked = true;
    view_.hideWindow();
    auto answer = dialog();
    view_.showWindow();
    parts_.flags.trayLocked = false;
    return answer;
}

void SettingsDialogLogic::chooseFont()
{
    FontChoice initial;
    initial.family = view_.text(T::FontName);
    // The font dialog starts from what the boxes show now, so edits not yet stored carry in.
    initial.pointSize = numberOfText(view_.text(T::FontSize));
    initial.bold = positiveToBool(view_.text(T::FontBold));
    initial.italic = positiveToBool(view_.text(T::FontItalic));
    const std::optional<FontChoice> chosen = aside([&] { return services_.dialogs.chooseFont(initial); });
    // A cancelled dialog leaves every box as it was.
    if (!chosen)
        return;
    view_.setText(T::FontName, chosen->family);
    // The font dialog offers any size; the box takes only sizes the settings file keeps.
    const SettingRule& size = settingRule(K::ShowTxtFSize);
    // A size inside the rule keeps its fraction through realText; one outside is clamped to the
    // rule's nearer bound.
    view_.setText(T::FontSize, size.inRange(chosen->pointSize) ? realText(chosen->pointSize)
                                                               : QString::number(size.clamped(chosen->pointSize)));
    // Bold and italic go back as "1" or "0", so their marks follow.
    setFontFlag(T::FontBold, QString::number(trueToOne(chosen->bold)));
    setFontFlag(T::FontItalic, QString::number(trueToOne(chosen->italic)));
}

void SettingsDialogLogic::chooseColor(SettingsSwatch swatch)
{
    const QString current = view_.text(swatch == SettingsSwatch::Fore ? T::ForeColor : T::BackColor);
    const std::optional<QString> chosen = aside([&] { return services_.dialogs.chooseColor(current); });
    if (chosen)
        setColor(swatch, *chosen);
}

void SettingsDialogLogic::chooseVoiceSoft()
{
    const QString current = view_.text(T::VoiceSoft);
    // An empty box gives an empty start folder rather than the folder of an empty path.
    const QString startFolder = current.isEmpty() ? QString() : folderOfPath(current);
    const std::optional<QString> chosen =
        aside([&] { return services_.dialogs.openFile(kVoiceSoftFilter, startFolder); });
    if (chosen)
        view_.setText(T::VoiceSoft, *chosen);
}

// Fills the controls with every setting's default without storing anything; ok or cancel decides
// later.
void SettingsDialogLogic::putDefaults()
{
    // Defaults are setting texts, so a switch is on when its default is anything but "0".
    const auto isOn = [](K key) { return settingDefault(key) != u"0"; };
    view_.setText(T::FontName, settingDefault(K::ShowTxtFName));
    view_.setText(T::FontSize, settingDefault(K::ShowTxtFSize));
    setFontFlag(T::FontBold, settingDefault(K::ShowTxtFBold));
    setFontFlag(T::FontItalic, settingDefault(K::ShowTxtFItalic));
    for (const auto& entry : kSwitchSettings)
        view_.setChecked(entry.box, isOn(entry.key));
    setColor(SettingsSwatch::Fore, settingDefault(K::ShowTxtFColor));
    setColor(SettingsSwatch::Back, settingDefault(K::ShowTxtBColor));
    view_.setText(T::Break, settingDefault(K::ShowTxtBreak));
    view_.setText(T::ClipSpace, settingDefault(K::ShowTxtClipSpace));
    view_.setChecked(S::CmShow, isOn(K::ShowTxtCmShow));
    view_.setText(T::VoiceSoft, settingDefault(K::ShowTxtVoiceSoft));
}

// Font size, the font flags and the line limit go through int16OrKeep, so a number beyond 16 bits
// keeps the stored value.
void SettingsDialogLogic::ok()
{
    Settings& settings = parts_.settings;
    const auto storeInteger = [&](K key, T field) {
        settings.setInteger(key, int16OrKeep(view_.text(field), settings.integer(key)));
    };
    const auto storeSwitch = [&](K key, S box) {
        settings.setInteger(key, std::int16_t(trueToOne(view_.isChecked(box))));
    };
    settings.setText(K::ShowTxtFName, view_.text(T::FontName));
    storeInteger(K::ShowTxtFSize, T::FontSize);
    storeInteger(K::ShowTxtFBold, T::FontBold);
    storeInteger(K::ShowTxtFItalic, T::FontItalic);
    storeSwitch(K::TaskUse, S::TaskUse);
    storeSwitch(K::ClipClear, S::ClipClear);
    settings.setText(K::ShowTxtFColor, view_.text(T::ForeColor));
    settings.setText(K::ShowTxtBColor, view_.text(T::BackColor));
    storeInteger(K::ShowTxtBreak, T::Break);
    storeSwitch(K::ShowTxtQcTxt, S::QcTxt);
    storeSwitch(K::ShowTxtClip, S::Clip);
    storeSwitch(K::ShowTxtSimpleUse, S::SimpleUse);
    settings.setText(K::ShowTxtClipSpace, view_.text(T::ClipSpace));
    // Checked again because a chosen or typed path may never have lost focus, so a missing file is
    // stored as an empty path.
    dropMissingVoiceSoft();
    settings.setText(K::ShowTxtVoiceSoft, view_.text(T::VoiceSoft));
    storeSwitch(K::ShowTxtVoiceSoftAuto, S::VoiceSoftAuto);
    settings.setInteger(K::ShowTxtCmShow, view_.isChecked(S::CmShow) ? 3 : 0);
    // The tray follows the value just stored, so a change of the tray switch takes effect on OK.
    if (settings.integer(K::TaskUse) == 1)
        parts_.tray.start();
    else
        parts_.tray.stop();
    parts_.windows.closeSettingsDialog();
}

// Closes without writing anything back; the edits lived only in the view.
void SettingsDialogLogic::cancel()
{
    parts_.windows.closeSettingsDialog();
}

void SettingsDialogLogic::setFontFlag(SettingsText field, const QString& value)
{
    view_.setText(field, value);
    const SettingsText mark = field == T::FontBold ? T::FontBoldMark : T::FontItalicMark;
    // For example, "1" shows kFontMark and "0" clears the mark.
    view_.setText(mark, positiveToBool(value) ? kFontMark : QString());
}

void SettingsDialogLogic::setColor(SettingsSwatch swatch, const QString& rgb)
{
    view_.setText(swatch == SettingsSwatch::Fore ? T::ForeColor : T::BackColor, rgb);
    view_.showSwatch(swatch, rgb);
}

void SettingsDialogLogic::dropMissingVoiceSoft()
{
    const QString path = view_.text(T::VoiceSoft);
    // An empty path is left alone; only a named file that does not exist is cleared.
    if (!path.isEmpty() && !services_.files.fileExists(path))
        view_.setText(T::VoiceSoft, QString());
}

} // namespace qc
