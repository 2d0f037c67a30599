#include "game/progression/perks/ModifierKey.h"

#include <algorithm>

namespace {

using Key = ModifierKey;

// Start is also the lower bound; Step is what an offer of the key adds once the editor has
// validated the offer tables (the remote record usually brings its own values).
constexpr std::array<ModifierBounds, 15> bounds{{
    {Key::None, 0.0f, 0.0f, 0.0f},
    {Key::Speed, 1.0f, 1.4f, 0.01f},
    {Key::MaxHp, 0.0f, 200.0f, 3.0f},
    {Key::Armor, 1.0f, 2.0f, 0.0f},
    {Key::AttackSpeed, 1.0f, 1.8f, 0.0f},
    {Key::AttackSpeedMelee, 1.0f, 1.8f, 0.03f},
    {Key::AttackSpeedRange, 1.0f, 1.8f, 0.03f},
    {Key::AttackDamage, 1.0f, 2.0f, 0.0f},
    {Key::AttackDamageMelee, 1.0f, 2.0f, 0.03f},
    {Key::AttackDamageRange, 1.0f, 2.0f, 0.03f},
    {Key::CriticalDamage, 1.2f, 3.0f, 0.06f},
    {Key::CriticalChance, 0.0f, 0.7f, 0.01f},
    {Key::CollectSpeed, 1.0f, 10.0f, 0.0f},
    {Key::ExtraDrop, 0.0f, 1.0f, 0.02f},
    {Key::RvExtraDrop, 0.0f, 1.0f, 0.02f},
}};

} // namespace

std::string EnumName(ModifierKey key) {
    switch (key) {
    case Key::None:
        return "None";
    case Key::Speed:
        return "Speed";
    case Key::MaxHp:
        return "MaxHp";
    case Key::Armor:
        return "Armor";
    case Key::AttackSpeed:
        return "AttackSpeed";
    case Key::AttackSpeedMelee:
        return "AttackSpeedMelee";
    case Key::AttackSpeedRange:
        return "AttackSpeedRange";
    case Key::AttackDamage:
        return "AttackDamage";
    case Key::AttackDamageMelee:
        return "AttackDamageMelee";
    case Key::AttackDamageRange:
        return "AttackDamageRange";
    case Key::CriticalDamage:
        return "CriticalDamage";
    case Key::CriticalChance:
        return "CriticalChance";
    case Key::CollectSpeed:
        return "CollectSpeed";
    case Key::ExtraDrop:
        return "ExtraDrop";
    case Key::RvExtraDrop:
        return "RvExtraDrop";
    }
    // A number read from a remote text or a saved offer may name no member.
    return std::to_string(static_cast<int>(key));
}

bool IsValueKey(ModifierKey key) {
    return key != Key::None && BoundsOf(key).key == key;
}

const std::array<ModifierBounds, 15>& AllModifierBounds() {
    return bounds;
}

const ModifierBounds& BoundsOf(ModifierKey key) {
    for (const ModifierBounds& row : bounds) {
        if (row.key == key) {
            return row;
        }
    }
    return bounds[0];
}

void Modifier::SetValue(float newValue) {
    if (newValue == value) {
        return;
    }
    // max before min: a stored record with its bounds crossed still yields defaultValue, the
    // value a fresh record starts from.
    value = std::max(std::min(newValue, maxValue), defaultValue);
    OnValueChanged.Raise(value);
}
