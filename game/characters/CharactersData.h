#pragma once
// CharactersData: the remotely tunable factors on character hit points and damage, a registered
// data asset. When the registry creates it, the remote setting text "CharactersData" overwrites
// it: members named like the fields, a member the text lacks keeps its value, and a text that does
// not read changes nothing (logged once). Characters read it when they initialise, so a change
// after that reaches only characters initialised later.
//
//   { "type": "CharactersData", "fields": { "enemyAttackCoef": 1, "enemyHPCoef": 1,
//                                            "bossAttackCoef": 1, "bossHpCoef": 1 } }

#include "engine/content/ContentFolder.h"
#include "engine/serial/Fields.h"
#include "game/foundation/startup/Singleton.h"

class CharactersData final : public engine::DataAsset, public ISingletonObject {
public:
    // On the default weapons' damage of characters with remote attack.
    float enemyAttackCoef = 1.0f;
    // On the hit points of characters with remote stats.
    float enemyHPCoef = 1.0f;
    // On region bosses' damage.
    float bossAttackCoef = 1.0f;
    // On region bosses' hit points.
    float bossHpCoef = 1.0f;

    void OnSingletonCreate() override;
};
RECORD_FIELDS(CharactersData, enemyAttackCoef, enemyHPCoef, bossAttackCoef, bossHpCoef);
