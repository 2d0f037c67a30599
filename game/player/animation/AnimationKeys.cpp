/*
 * Maps each animation key to its text by a linear search through one constant table, with the
 * number as text for a value the table lacks.
 */
#include "game/player/animation/AnimationKeys.h"

#include <array>
#include <string_view>
#include <utility>

namespace {

// A new member needs a row here and the size raised with it: more rows than the size do not
// compile. Too few rows do compile, and the spare entries become key 0 with an empty name, which
// stay hidden because the real Idle row comes first.
constexpr std::array<std::pair<AnimationKeys, std::string_view>, 29> Names{{
    {AnimationKeys::Idle, "Idle"},
    {AnimationKeys::Run, "Run"},
    {AnimationKeys::SittingIdle, "SittingIdle"},
    {AnimationKeys::StandingIdle, "StandingIdle"},
    {AnimationKeys::SitDown, "SitDown"},
    {AnimationKeys::StandUp, "StandUp"},
    {AnimationKeys::MelleeAttack, "MelleeAttack"},
    {AnimationKeys::RangeAttack, "RangeAttack"},
    {AnimationKeys::TrashCollect, "TrashCollect"},
    {AnimationKeys::WaterTrashCollect, "WaterTrashCollect"},
    {AnimationKeys::Stan, "Stan"},
    {AnimationKeys::Wave, "Wave"},
    {AnimationKeys::ClothCollect, "ClothCollect"},
    {AnimationKeys::NewWeapon, "NewWeapon"},
    {AnimationKeys::QuestComplete, "QuestComplete"},
    {AnimationKeys::LevelUp, "LevelUp"},
    {AnimationKeys::RunSpeed, "RunSpeed"},
    {AnimationKeys::SpeedModifier, "SpeedModifier"},
    {AnimationKeys::AttackSpeedModifier, "AttackSpeedModifier"},
    {AnimationKeys::MeleeAttackSpeedModifier, "MeleeAttackSpeedModifier"},
    {AnimationKeys::RangeAttackSpeedModifier, "RangeAttackSpeedModifier"},
    {AnimationKeys::Taxi_BrokenRepair, "Taxi_BrokenRepair"},
    {AnimationKeys::HireDrifterCharacter_Sit, "HireDrifterCharacter_Sit"},
    {AnimationKeys::HireDrifterCharacter_RiseUp, "HireDrifterCharacter_RiseUp"},
    {AnimationKeys::RegionBossMelleeAttackStart, "RegionBossMelleeAttackStart"},
    {AnimationKeys::RegionBossMelleeAttackStart_1, "RegionBossMelleeAttackStart_1"},
    {AnimationKeys::RegionBossMelleeAttackMiddle, "RegionBossMelleeAttackMiddle"},
    {AnimationKeys::RegionBossMelleeAttackEnd, "RegionBossMelleeAttackEnd"},
    {AnimationKeys::RegionBossMelleeAttackEnd_1, "RegionBossMelleeAttackEnd_1"},
}};

} // namespace

std::string EnumName(AnimationKeys key) {
    for (const auto& [member, name] : Names) {
        if (member == key) {
            return std::string(name);
        }
    }
    // Reached by a number that editor data may hold but the table does not: 2 gives "2", while 3
    // gives "SittingIdle" above.
    return std::to_string(static_cast<int>(key));
}
