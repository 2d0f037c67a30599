#pragma once
// CharacterStats: the base stats asset of a character: its starting and maximum hit points and
// its run speed (world units per second, read by the hero's movement and by the other characters'
// navigation). The region bosses' stats derive from it, so it stays open for inheritance and its
// field list is the base of theirs (RECORD_FIELDS_DERIVED).
//
// Also declared here: the registration of the hit-point types for content files.

#include "engine/content/ContentFolder.h"
#include "engine/serial/Fields.h"

class CharacterStats : public engine::DataAsset {
public:
    float hp = 100.0f;
    float moveSpeed = 5.0f;
};
RECORD_FIELDS(CharacterStats, hp, moveSpeed);

// Makes CharacterStats, Damagable, RemoveFromFlick, HpBar and DamageText known to content files.
// Safe to call more than once.
void RegisterHitPointsTypes();
