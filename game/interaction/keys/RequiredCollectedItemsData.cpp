/*
 * Keeps the list of collected key identifiers in memory and in the save. OnSingletonCreate fills
 * the list from the record, and the static calls then look up the registered instance and work on
 * that list, so callers need no reference to the table. KeyCollected is the one call here that
 * adds a key, and it writes the record straight away.
 */
#include "game/interaction/keys/RequiredCollectedItemsData.h"

#include "engine/core/Log.h"
#include "game/foundation/save/SaveLoadSystem.h"

#include <algorithm>

void RequiredCollectedItemsData::OnSingletonCreate() {
    saveData = SaveLoadSystem::Load<SaveData>(SAVE_KEY);
    // A hand-edited record may repeat a key; the list holds each once.
    std::vector<std::string> unique;
    // Keeps the first occurrence and the order: a, b, a becomes a, b. The shortened list reaches
    // the save with the next new key, since nothing is written here.
    for (const std::string& key : saveData.collectedKeys) {
        if (std::find(unique.begin(), unique.end(), key) == unique.end()) {
            unique.push_back(key);
        }
    }
    saveData.collectedKeys = std::move(unique);
}

RequiredCollectedItemsData* RequiredCollectedItemsData::Instance() {
    return Singleton::TryGetSingleton<RequiredCollectedItemsData>();
}

void RequiredCollectedItemsData::KeyCollected(const std::string& keyEnumID) {
    RequiredCollectedItemsData* table = Instance();
    if (table == nullptr) {
        engine::Log::Error("collected keys: no RequiredCollectedItemsData is registered; key '{}' "
                           "is not remembered",
                           keyEnumID);
        return;
    }
    std::vector<std::string>& keys = table->saveData.collectedKeys;
    // A pick-up may report the same key again after a load; returning here spares a log line and a
    // forced flush each time.
    if (std::find(keys.begin(), keys.end(), keyEnumID) != keys.end()) {
        return;
    }
    keys.push_back(keyEnumID);
    engine::Log::Info("collected keys: '{}' recorded ({} in all)", keyEnumID, keys.size());
    table->Save();
}

bool RequiredCollectedItemsData::IsCollectedKey(const std::string& keyEnumID) {
    const RequiredCollectedItemsData* table = Instance();
    if (table == nullptr) {
        engine::Log::Error("collected keys: no RequiredCollectedItemsData is registered; key '{}' "
                           "reads as not collected",
                           keyEnumID);
        return false;
    }
    const std::vector<std::string>& keys = table->saveData.collectedKeys;
    return std::find(keys.begin(), keys.end(), keyEnumID) != keys.end();
}

std::vector<std::string> RequiredCollectedItemsData::GetDangeonKeysList() {
    const RequiredCollectedItemsData* table = Instance();
    // Returns a copy, and a missing table gives an empty list without the error that the two calls
    // above log.
    return table != nullptr ? table->dangeonKeysList : std::vector<std::string>{};
}

void RequiredCollectedItemsData::Save() const {
    // The record must be handed over before the flush is forced, or the new key would not be part
    // of that flush.
    SaveLoadSystem::Save(SAVE_KEY, saveData);
    SaveLoadSystem::ForseSave();
}
