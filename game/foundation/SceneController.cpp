/*
 * Gives static access to the key lists of the registered configuration asset, fetched anew on each
 * call.
 */
#include "game/foundation/SceneController.h"

SceneControllerData& SceneControllerData::Instance() {
    return Singleton::GetSingleton<SceneControllerData>();
}

const NamedKeyList& SceneControllerData::GetLocationoKeys() {
    return Instance().locationKeys;
}

const NamedKeyList& SceneControllerData::GetTileKeys() {
    return Instance().tileKeys;
}
