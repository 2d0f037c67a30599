/*
 * Hands the object itself to the remote settings, so the game config's text overwrites the factors
 * in place.
 */
#include "game/characters/CharactersData.h"

#include "game/foundation/remote/RemoteSettings.h"
#include "sdk/ZellKit.h"
#include "sdk/ZellKitGameConfig.h"

void CharactersData::OnSingletonCreate() {
    RemoteSettings::Overwrite("CharactersData", ZellKit::gameConfig().CharactersData, *this);
}
