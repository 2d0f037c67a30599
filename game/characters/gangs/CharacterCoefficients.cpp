/*
 * Starts every call from a fresh record of defaults and lets the remote text overwrite it, so no
 * value carries over from an earlier call.
 */
#include "game/characters/gangs/CharacterCoefficients.h"

#include "engine/serial/Fields.h"
#include "game/foundation/remote/RemoteSettings.h"
#include "sdk/ZellKit.h"
#include "sdk/ZellKitGameConfig.h"

RECORD_FIELDS(CharacterCoefficients, enemyAttackCoef, enemyHPCoef);

CharacterCoefficients ReadCharacterCoefficients() {
    CharacterCoefficients coefficients;
    RemoteSettings::Overwrite("CharactersData", ZellKit::gameConfig().CharactersData, coefficients);
    return coefficients;
}
