/*
 * Holds the display attribute keys that a step's command lines stage, checks them, applies them to
 * the display window and clears them, in that order for each step. stageKeys fills slots of the
 * staging by key name, check turns each given value into the reset word or a value within its
 * slot's range, and apply writes what is left to the display, falling back to the settings for
 * reset. Besides this it keeps the shelter: a box computed from the controller's place into which
 * apply can move the display, remembering the rect it left so it can be moved back.
 */
#include "presentation/displaycommands.h"

#include "platform/screen.h"
#include "presentation/displayport.h"
#include "settings/fontname.h"
#include "script/colors.h"
#include "script/commandchecks.h"
#include "script/commandparameters.h"
#include "script/keynames.h"
#include "script/numbers.h"
#include "script/script.h"
#include "script/texthelpers.h"
#include "settings/settingrules.h"
#include "windows/presentationwindows.h"

#include <cmath>

namespace qc {

namespace {

using K = SettingKey;

enum Slot {
    FontName = 1,
    FontSize,
    Bold,
    Italic,
    ForeColor,
    BackColor,
    Left,
    Top,
    Width,
    Height,
    Clip,
    Title,
    Shelter,
};

const QString kReset = QStringLiteral("reset");

// Each slot has its own check and range: font size that of the display font size setting, the
// switches 0 to 1, left and top -100 to 200, width and height 1 to 100 (read later as percents of
// the screen), and titles at most 80 characters.
QString checkedValue(int slot, const QString& value, const FontProbe& fonts)
{
    switch (slot) {
    case FontName: return checkFontName(value, fonts);
    case FontSize: {
        // The same sizes as the display's font size setting.
        const SettingRule& rule = settingRule(SettingKey::ShowTxtFSize);
        return checkedInt(value, rule.minText(), rule.maxText(), settingDefault(SettingKey::ShowTxtFSize));
    }
    case Bold:
    case Italic:
    case Clip:
    case Shelter: return checkedInt(value, u"0", u"1", QStringLiteral("0"));
    case ForeColor: return normalizeColorText(value, ColorKind::Text);
    case BackColor: return normalizeColorText(value, ColorKind::Background);
    case Left:
    case Top: return clampRealText(value, u"-100", u"200", kReset);
    case Width:
    case Height: return clampRealText(value, u"1", u"100", kReset);
    case Title: return limitLength(value, 80);
    default: return value;
    }
}

// For example, a screen 19200 twips wide and a value of "25" give floor(19200 × 25 / 100) = 4800.
int percentOf(int screenSize, const QString& value)
{
    return int(std::floor(screenSize * numberOfText(value) / 100.0));
}

} // namespace

DisplayCommands::DisplayCommands(Parts parts, const Screen& screen, const FontProbe& fonts)
    : DisplayCommandsPort(Command::Set, Command::Reset), parts_(std::move(parts)), screen_(screen), fonts_(fonts)
{
}

void DisplayCommands::check()
{
    for (int slot = FontName; slot <= Shelter; ++slot) {
        QString& value = staging_.values[std::size_t(slot)];
        if (value.isEmpty())
            continue;
        // A value that the check turns into "" counts as not given and does not set anyKeySet.
        value = isResetWord(value) ? kReset : checkedValue(slot, value, fonts_);
        if (!value.isEmpty())
            staging_.anyKeySet = true;
    }
}

void DisplayCommands::moveDisplayTo(const WindowRect& rect)
{
    parts_.display.moveTo(rect.left, rect.top);
    parts_.display.resizeTo(rect.width, rect.height);
}

void DisplayCommands::applyShelter(const QString& value)
{
    // Reset means not sheltered. The shelter is entered only when not already in it and once a
    // shelter rect is known; the rect it left is saved, and isSheltered is exactly whether one is
    // saved.
    const QString on = value == kReset ? QStringLiteral("0") : value;
    if (numberOfText(on) > 0) {
        if (!isSheltered() && shelterRect_) {
            savedRect_ = parts_.display.rect();
            moveDisplayTo(*shelterRect_);
        }
    } else if (isSheltered()) {
        moveDisplayTo(*savedRect_);
        savedRect_.reset();
    }
}

void DisplayCommands::applyGeometry()
{
    const auto& values = staging_.values;
    const Settings& settings = parts_.settings;
    const auto setting = [&](K key) { return int(numberOfText(settings.text(key))); };

    if (const QString& left = values[Left]; !left.isEmpty()) {
        // Each of the four is applied on its own, reading the current rect for the other
        // coordinate; reset takes the remembered Win02 place and size, and width and height never
        // go below the display minimum.
        const int v = left == kReset ? setting(K::Win02Left) : percentOf(screen_.widthTwips(), left);
        parts_.display.moveTo(v, parts_.display.rect().top);
    }
    if (const QString& top = values[Top]; !top.isEmpty()) {
        const int v = top == kReset ? setting(K::Win02Top) : percentOf(screen_.heightTwips(), top);
        parts_.display.moveTo(parts_.display.rect().left, v);
    }
    if (const QString& width = values[Width]; !width.isEmpty()) {
        const int w = width == kReset ? setting(K::Win02Width) : percentOf(screen_.widthTwips(), width);
        parts_.display.resizeTo(std::max(w, kDisplayMinWidth), parts_.display.rect().height);
    }
    if (const QString& height = values[Height]; !height.isEmpty()) {
        const int h = height == kReset ? setting(K::Win02Height) : percentOf(screen_.heightTwips(), height);
        parts_.display.resizeTo(parts_.display.rect().width, std::max(h, kDisplayMinHeight));
    }
}

void DisplayCommands::apply()
{
    if (!staging_.anyKeySet)
        return;
    auto& values = staging_.values;
    const Settings& settings = parts_.settings;
    const auto isReset = [&](int slot) { return values[std::size_t(slot)] == kReset; };
    const auto given = [&](int slot) { return !values[std::size_t(slot)].isEmpty(); };
    // The check left an integer in its range.
    const auto number = [&](int slot) { return int16OfText(values[std::size_t(slot)]).value_or(0); };

    // The shelter goes first so that a window it has just sheltered drops the staged place and
    // size below.
    if (given(Shelter))
        applyShelter(values[Shelter]);
    // A sheltered window keeps the shelter's place and size.
    if (isSheltered()) {
        for (int slot : {Left, Top, Width, Height})
            values[std::size_t(slot)].clear();
    }
    applyGeometry();

    if (given(FontName))
        parts_.display.setFontName(isReset(FontName) ? settings.text(K::ShowTxtFName) : values[FontName]);
    if (given(FontSize))
        parts_.display.setFontSize(isReset(FontSize) ? settings.integer(K::ShowTxtFSize) : number(FontSize));
    if (given(Bold))
        parts_.display.setBold(isReset(Bold) ? settings.integer(K::ShowTxtFBold) > 0 : number(Bold) > 0);
    if (given(Italic))
        parts_.display.setItalic(isReset(Italic) ? settings.integer(K::ShowTxtFItalic) > 0
                                                 : number(Italic) > 0);
    if (given(ForeColor))
        parts_.display.setForeColor(isReset(ForeColor) ? settings.text(K::ShowTxtFColor) : values[ForeColor]);
    if (given(BackColor))
        parts_.display.setBackColor(isReset(BackColor) ? settings.text(K::ShowTxtBColor) : values[BackColor]);
    if (given(Clip))
        parts_.setClipSwitch(isReset(Clip) ? settings.integer(K::ShowTxtClip) : number(Clip));
    // A reset title goes back to the script's title, not to a setting.
    if (given(Title))
        parts_.display.setCaption(isReset(Title) ? parts_.script.content().title : values[Title]);
}

void DisplayCommands::stageKeys(const QString& line)
{
    const CommandParameters params = parseCommandParameters(line, true);
    for (qsizetype i = 0; i < params.count(); ++i) {
        // Keys not in the table give slot 0 and are skipped; a key given twice keeps its last
        // value.
        const int slot = keySlot(kDisplayKeyNames, params.keys[i]);
        if (slot == 0)
            continue;
        staging_.values[std::size_t(slot)] = params.values[i];
        staging_.pending = true;
        // clear() leaves geometryTouched alone, so it stays set across steps until
        // forgetScriptPlace or a full reset.
        if (slot >= Left && slot <= Height)
            staging_.geometryTouched = true;
    }
}

void DisplayCommands::stageReset()
{
    for (std::size_t slot = 1; slot <= kDisplayKeyNames.size(); ++slot)
        staging_.values[slot] = kReset;
    staging_.anyKeySet = true;
    staging_.pending = true;
    // After a full reset the window is back at its settings, so scriptPlacedWindow reports false
    // until another geometry key is staged.
    staging_.geometryTouched = false;
}

void DisplayCommands::clear()
{
    staging_.anyKeySet = false;
    staging_.values.fill(QString());
    staging_.pending = false;
}

void DisplayCommands::refreshShelterRect()
{
    // Without a controller place any earlier shelter rect stays.
    const std::optional<WindowRect> controller = parts_.controller.controllerRect();
    if (!controller)
        return;
    const WindowRect& c = *controller;
    const int cx = c.left + int(std::floor(c.width * 0.5));
    const int cy = c.top + int(std::floor(c.height * 0.5));
    const int x = int(std::floor(screen_.widthTwips() * 0.4));
    const int y = int(std::floor(screen_.heightTwips() * 0.5));
    WindowRect shelter{0, 0, kShelterWidth, kShelterHeight};
    // The shelter aligns to the controller's left edge when its centre is left of 40% of the
    // screen width, else to its right edge, and sits 100 below it when its centre is in the upper
    // half, else 100 above. For example, a controller at 1000,1000 sized 4000×3000 on a
    // 20000×12000 screen has centre 3000,2500, so the shelter goes to 1000,4100.
    shelter.left = cx < x ? c.left : c.left + c.width - kShelterWidth;
    shelter.top = cy < y ? c.top + c.height + 100 : c.top - kShelterHeight - 100;
    shelterRect_ = shelter;
}

void DisplayCommands::followShelter()
{
    // Re-places a sheltered window after the shelter rect changed; the saved rect is untouched.
    if (isSheltered() && shelterRect_)
        moveDisplayTo(*shelterRect_);
}

void DisplayCommands::leaveShelter()
{
    if (!isSheltered())
        return;
    moveDisplayTo(*savedRect_);
    savedRect_.reset();
}

void DisplayCommands::forgetShelter()
{
    shelterRect_.reset();
    savedRect_.reset();
}

} // namespace qc
