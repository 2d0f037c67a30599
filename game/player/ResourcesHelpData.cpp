/*
 * Looks the catalogue up in the registry on every call and keeps no pointer.
 */
#include "game/player/ResourcesHelpData.h"

ResourcesHelpData& ResourcesHelpData::Instance() {
    return Singleton::GetSingleton<ResourcesHelpData>();
}

const NamedKeyList& ResourcesHelpData::GetResourcesKeys() {
    return Instance().resourcesKeys;
}
