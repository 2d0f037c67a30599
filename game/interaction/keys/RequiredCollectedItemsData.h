#pragma once
// RequiredCollectedItemsData: the registered table of the dungeon keys the hero has ever picked
// up. Some blockers are paid with a key (a resource type of its own); a key that was picked up
// but is neither held nor paid in would leave its blocker shut for good, so KeysAutoChecker asks
// this table which keys were earned and hands them back.
//
// Record: {"collectedKeys": [...]} under "RequiredCollectedItemsData_SaveKey", read when the
// registry creates the table (a missing record is an empty list; an unreadable one is set aside
// by the save system and read as empty). collectedKeys only grows and holds each key once; every
// new key is saved at once and a flush forced, so the pick-up's own record and this list reach the
// disk in the same flush.
//
// Without a registered table the static calls say so (an error, once per call) and answer "not
// collected": a missing table hands nothing back rather than guessing.
//
//   { "type": "RequiredCollectedItemsData", "fields": { "dangeonKeysList": [ "yard_key" ] } }

#include "engine/content/ContentFolder.h"
#include "engine/serial/Fields.h"
#include "game/foundation/startup/Singleton.h"

#include <string>
#include <vector>

class RequiredCollectedItemsData final : public engine::DataAsset, public ISingletonObject {
public:
    static constexpr const char* SAVE_KEY = "RequiredCollectedItemsData_SaveKey";

    struct SaveData {
        std::vector<std::string> collectedKeys;
    };

    // Editor-set: the known key identifiers (the editor's drop-downs).
    std::vector<std::string> dangeonKeysList;
    SaveData saveData;

    // Loads the record.
    void OnSingletonCreate() override;

    // The registered table, or null (logged by the callers below).
    static RequiredCollectedItemsData* Instance();
    // Adds the key unless it is there already, then saves the record (nothing for a known key).
    static void KeyCollected(const std::string& keyEnumID);
    static bool IsCollectedKey(const std::string& keyEnumID);
    // The known key identifiers; empty without a table.
    static std::vector<std::string> GetDangeonKeysList();

    void Save() const;
};
RECORD_FIELDS(RequiredCollectedItemsData, dangeonKeysList);
RECORD_FIELDS(RequiredCollectedItemsData::SaveData, collectedKeys);
