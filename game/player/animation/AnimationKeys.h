#pragma once
// AnimationKeys: what game code asks a character's animation for. Each member's name is the name
// of an animator state or of an animator float parameter, so the names bind the animation
// content; the numbers are stored in editor data. Never rename or renumber a member.

#include <string>

enum class AnimationKeys : int {
    Idle = 0,
    Run = 1,
    SittingIdle = 3,
    StandingIdle = 4,
    SitDown = 5,
    StandUp = 6,
    MelleeAttack = 10,
    RangeAttack = 20,
    TrashCollect = 30,
    WaterTrashCollect = 31,
    Stan = 40,
    Wave = 200,
    ClothCollect = 500,
    NewWeapon = 510,
    QuestComplete = 520,
    LevelUp = 530,
    RunSpeed = 1000,
    SpeedModifier = 1101,
    AttackSpeedModifier = 1102,
    MeleeAttackSpeedModifier = 1103,
    RangeAttackSpeedModifier = 1104,
    Taxi_BrokenRepair = 5000,
    HireDrifterCharacter_Sit = 5010,
    HireDrifterCharacter_RiseUp = 5020,
    RegionBossMelleeAttackStart = 10000,
    RegionBossMelleeAttackStart_1 = 10001,
    RegionBossMelleeAttackMiddle = 10010,
    RegionBossMelleeAttackEnd = 10020,
    RegionBossMelleeAttackEnd_1 = 10021,
};

// The member's name; a value that names no member gives its number as text.
std::string EnumName(AnimationKeys key);
