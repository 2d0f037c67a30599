#pragma once
// The remote factors on a gang character's hit points and default weapons' damage, as the
// character controller reads them. One accessor, so that the source can change in one place.
//
// Source for now: the remote game-settings text "CharactersData" read on every call (members
// present replace the defaults of 1, absent ones keep them; an unreadable text keeps both and is
// logged once). Once the registered settings record of the characters exists, this reads its
// two fields instead.

struct CharacterCoefficients {
    float enemyAttackCoef = 1.0f;
    float enemyHPCoef = 1.0f;
};

CharacterCoefficients ReadCharacterCoefficients();
