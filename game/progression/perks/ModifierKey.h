#pragma once
// The hero's perks: the key of each perk value, the per-key bounds and offer steps, and one live
// perk value (Modifier) with its change event. Kept apart from the perks service so that the hit
// points (Damagable, held by the markers) can bind the max-HP perk through Modifier without it.
//
// Numbers of ModifierKey are stored in saved offers and remote texts: never renumber a member.
// AttackSpeed and AttackDamage are the old shared values from before melee and ranged were split;
// they stay in the record because the one-shot migration reads them.

#include "engine/core/Event.h"
#include "engine/serial/Fields.h"

#include <array>
#include <string>

enum class ModifierKey {
    None = 0,
    Speed = 10,
    MaxHp = 20,
    Armor = 30,
    AttackSpeed = 40,
    AttackSpeedMelee = 41,
    AttackSpeedRange = 42,
    AttackDamage = 50,
    AttackDamageMelee = 51,
    AttackDamageRange = 52,
    CriticalDamage = 55,
    CriticalChance = 56,
    CollectSpeed = 60,
    ExtraDrop = 70,
    RvExtraDrop = 75,
};

// The member's name ("Speed"); the number as text for a value that names no member.
std::string EnumName(ModifierKey key);

// True for the fourteen keys that carry a value (every member but None).
bool IsValueKey(ModifierKey key);

// The built-in bounds of a value key and the step an editor-validated offer of it adds.
struct ModifierBounds {
    ModifierKey key = ModifierKey::None;
    float start = 0.0f; // the value of a fresh record, also its lower bound
    float max = 0.0f;
    float step = 0.0f;
};

// Every member in enumeration order, None first (bounds and step all 0).
const std::array<ModifierBounds, 15>& AllModifierBounds();
// The row of a key; the None row for a value that names no member.
const ModifierBounds& BoundsOf(ModifierKey key);

// One perk value. Built from (value, maxValue): the first argument is both the value and the
// lower bound. Only value, defaultValue and maxValue are saved.
//
// Consumers subscribe to OnValueChanged and keep a reference to the object, so copying a Modifier
// copies the three numbers and never the listeners: assigning a freshly loaded record over the
// live one keeps every subscription where it was.
class Modifier {
public:
    Modifier() = default;
    Modifier(float startValue, float maxBound)
        : value(startValue), defaultValue(startValue), maxValue(maxBound) {}
    Modifier(const Modifier& other)
        : value(other.value), defaultValue(other.defaultValue), maxValue(other.maxValue) {}
    Modifier& operator=(const Modifier& other) {
        value = other.value;
        defaultValue = other.defaultValue;
        maxValue = other.maxValue;
        return *this;
    }

    float value = 0.0f;
    float defaultValue = 0.0f;
    float maxValue = 0.0f;

    float Value() const { return value; }
    float DefaultValue() const { return defaultValue; }
    float MaxValue() const { return maxValue; }

    // An equal value does nothing. Otherwise the value is clamped to [defaultValue, maxValue],
    // stored, and OnValueChanged is raised with what was stored (also when the clamp gave back
    // the value that was already there: listeners re-apply, which is harmless).
    void SetValue(float newValue);

    engine::Event<float> OnValueChanged;
};
RECORD_FIELDS(Modifier, value, defaultValue, maxValue);
