/*
 * Holds one rule for each setting key in kRules, placed at the key's numeric value, and answers
 * lookups by key or by name. range() builds a Range rule with 16-bit bounds; plain() builds one
 * with only a check and a default, which may be empty. Because settingRule indexes the array by
 * the key, entries must stay in SettingKey order. clamped pulls a read number into a rule's
 * bounds.
 */
#include "settings/settingrules.h"

#include "platform/fontprobe.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace qc {

namespace {

using K = SettingKey;
using C = SettingCheck;

constexpr SettingRule range(K key, const char* name, QStringView defaultText, std::int16_t min, std::int16_t max)
{
    // The bounds are kept for the Range check only.
    return {key, QLatin1String(name), C::Range, defaultText, min, max};
}

constexpr SettingRule plain(K key, const char* name, C check, QStringView defaultText = {})
{
    // The rule's fields after the default take their defaults, so a plain rule has no bounds of
    // its own.
    return {key, QLatin1String(name), check, defaultText};
}

const std::array<SettingRule, kSettingCount> kRules{{
    plain(K::Win00State, "Win00State", C::AsRead, u"0"),
    plain(K::Win00Left, "Win00Left", C::Left),
    plain(K::Win00Top, "Win00Top", C::Top),
    plain(K::Win01State, "Win01State", C::AsRead, u"0"),
    plain(K::Win01Left, "Win01Left", C::Left),
    plain(K::Win01Top, "Win01Top", C::Top),
    plain(K::Win02State, "Win02State", C::AsRead, u"0"),
    plain(K::Win02Left, "Win02Left", C::Left),
    plain(K::Win02Top, "Win02Top", C::Top),
    plain(K::Win02Width, "Win02Width", C::Width),
    plain(K::Win02Height, "Win02Height", C::Height),
    plain(K::Win03State, "Win03State", C::AsRead, u"0"),
    plain(K::Win03Left, "Win03Left", C::Left),
    plain(K::Win03Top, "Win03Top", C::Top),
    // Every Linux desktop draws frames like the later systems the allowances were made for.
    {K::WinTuneAddWidth, QLatin1String("WinTuneAddWidth"), C::FrameAllowance, u"120", -200, 200},
    {K::WinTuneAddHeight, QLatin1String("WinTuneAddHeight"), C::FrameAllowance, u"60", -200, 200},
    range(K::TaskUse, "TaskUse", u"0", 0, 1),
    range(K::TaskRefresh, "TaskRefresh", u"1", 0, 2),
    range(K::ClipClear, "ClipClear", u"1", 0, 1),
    plain(K::InitDir, "InitDir", C::Folder),
    plain(K::ShowTxtFName, "ShowTxtFName", C::FontName, kDefaultFontName),
    range(K::ShowTxtFSize, "ShowTxtFSize", u"20", 8, 72),
    range(K::ShowTxtFBold, "ShowTxtFBold", u"0", 0, 1),
    range(K::ShowTxtFItalic, "ShowTxtFItalic", u"0", 0, 1),
    plain(K::ShowTxtFColor, "ShowTxtFColor", C::TextColor, u"000000"),
    plain(K::ShowTxtBColor, "ShowTxtBColor", C::BackColor, u"FFFFFF"),
    range(K::ShowTxtBreak, "ShowTxtBreak", u"10", 0, 20),
    range(K::ShowTxtQcTxt, "ShowTxtQcTxt", u"1", 0, 1),
    range(K::ShowTxtClip, "ShowTxtClip", u"1", 0, 1),
    range(K::ShowTxtSimpleUse, "ShowTxtSimpleUse", u"0", 0, 1),
    {K::ShowTxtClipSpace, QLatin1String("ShowTxtClipSpace"), C::LimitedText, u",,,,,", 0, 0, 80},
    range(K::ShowTxtCmShow, "ShowTxtCmShow", u"0", 0, 3),
    plain(K::ShowTxtVoiceSoft, "ShowTxtVoiceSoft", C::AsRead, u""),
    range(K::ShowTxtVoiceSoftAuto, "ShowTxtVoiceSoftAuto", u"0", 0, 1),
}};

} // namespace

// Example with bounds 8..72: 100 gives 72, 20.5 gives 20 and 21.5 gives 22, since nearbyint
// follows the default rounding mode, nearest with halves to even.
std::int16_t SettingRule::clamped(double value) const
{
    if (std::isnan(value))
        return min;
    // Halves to the even neighbour, as every number the settings read.
    return std::int16_t(std::nearbyint(std::clamp(value, double(min), double(max))));
}

std::span<const SettingRule> settingRules()
{
    return kRules;
}

const SettingRule& settingRule(SettingKey key)
{
    // The key must lie below kSettingCount; it is not checked here.
    return kRules[static_cast<std::size_t>(key)];
}

std::optional<SettingKey> settingKeyOfName(QStringView name)
{
    for (const SettingRule& rule : kRules) {
        // Matching is exact and case-sensitive, so "taskuse" finds nothing; the first rule with
        // that name wins.
        if (name == rule.name)
            return rule.key;
    }
    return std::nullopt;
}

} // namespace qc
