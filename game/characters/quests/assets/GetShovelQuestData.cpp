/*
 * Tracks resources brought for a quest whose completion also opens the shovel in the global save
 * data. AddResourse updates the count, lets CheckResources test every target row, and then saves
 * the progress under the quest's identifier.
 */
#include "game/characters/quests/assets/GetShovelQuestData.h"

#include "engine/core/FieldCopy.h"
#include "engine/core/Log.h"
#include "game/foundation/save/GlobalSaveData.h"
#include "game/foundation/save/SaveLoadSystem.h"
#include "game/foundation/startup/Singleton.h"

std::shared_ptr<QuestBaseData> GetShovelQuestData::MakeCopy() const {
    auto copy = std::make_shared<GetShovelQuestData>();
    // The copy takes the recorded fields only; progress has to come from Load.
    engine::CopyFields(const_cast<GetShovelQuestData&>(*this), *copy, engine::RefRemap{});
    return copy;
}

int GetShovelQuestData::Added(int resource) const {
    const int* found = addedResources.Find(resource);
    return found != nullptr ? *found : 0;
}

void GetShovelQuestData::AddResourse(int resource, int count) {
    if (int* found = addedResources.Find(resource)) {
        *found += count;
    } else {
        addedResources.Set(resource, count);
    }
    CheckResources();
    Save();
}

void GetShovelQuestData::CheckResources() {
    for (const ResourcesHelpData::ResourceCountData& row : targetResources.Rows()) {
        const int* brought = addedResources.Find(row.resourceType);
        // One type short is enough to stop: targets of 5 and 3 with 5 and 2 brought return at the
        // second row.
        if (brought == nullptr || *brought < row.resourceCount) {
            return;
        }
    }
    // The shovel is opened before the event is raised, so subscribers run after it. Without global
    // save data the error is logged and completion is still announced.
    if (auto* global = Singleton::TryGetSingleton<GlobalSaveData>()) {
        global->OpenShovel();
    } else {
        engine::Log::Error("quest '{}': no global save data is registered; the shovel flag is "
                           "not set",
                           questIdentificator);
    }
    OnQuestComplete.Raise(*this);
}

void GetShovelQuestData::Save() {
    SaveData data;
    data.addedResources.SetResource(addedResources);
    SaveLoadSystem::Save(questIdentificator, data);
}

void GetShovelQuestData::Load() {
    const SaveData data = SaveLoadSystem::Load<SaveData>(questIdentificator);
    addedResources = data.addedResources.GetAllResources();
}
