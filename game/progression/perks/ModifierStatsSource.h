#pragma once
// What the stats screen needs of the hero. The hero's controller implements it and registers under
// this type when it wakes. Kept apart from ModifiersHelpData.h so that the hero's widely included
// header does not pull in the perk presentation.

#include <optional>

class ModifierStatsSource {
public:
    virtual ~ModifierStatsSource() = default;
    // The maximum hit points of the hero's stats asset, before any perk.
    virtual float BaseMaxHp() const = 0;
    // The damage of the current weapon of that kind; nothing while the hero has none.
    virtual std::optional<float> CurrentMelleeDamage() const = 0;
    virtual std::optional<float> CurrentRangeDamage() const = 0;
};
