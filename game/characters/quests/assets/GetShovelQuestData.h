#pragma once
// GetShovelQuestData: the quest by which the hero gets the shovel. Like a collect quest the copy
// counts what was brought (addedResources) and stores it under questIdentificator after every
// addition, in the collect quest's layout:
//   {"addedResources":{"savedData":[{"resourceType":1,"resourceCount":3}]}}
//
// AddResourse adds, runs CheckResources, then saves. CheckResources, when every target row is
// covered, sets the global shovel flag (GlobalSaveData::OpenShovel, stored at once) and then
// raises OnQuestComplete: the flag is written within the payment step that covers the last
// missing unit, so it survives a run that ends before the hand-over. Without a registered
// GlobalSaveData the flag cannot be set (logged) and the quest still completes. It grants no
// resources and no experience.
//
//   { "type": "GetShovelQuestData", "fields": { "questIdentificator": "yard_shovel",
//     "targetResources": { "savedData": [ { "resourceType": 2, "resourceCount": 6 } ] } } }

#include "engine/core/Event.h"
#include "engine/core/OrderedMap.h"
#include "engine/serial/Fields.h"
#include "game/characters/quests/assets/QuestBaseData.h"
#include "game/player/inventory/ResourcesHelpData.h"

#include <memory>

class GetShovelQuestData final : public QuestBaseData {
public:
    using ResourceTable = engine::OrderedMap<int, int>;

    struct SaveData {
        ResourcesHelpData::SavedResourceData addedResources;
    };

    ResourcesHelpData::SavedResourceData targetResources;

    engine::Event<QuestBaseData&> OnQuestComplete;

    engine::EventToken AddOnQuestComplete(CompleteHandler handler) override {
        return OnQuestComplete.Subscribe(std::move(handler));
    }
    void RemoveOnQuestComplete(engine::EventToken token) override {
        OnQuestComplete.Unsubscribe(token);
    }
    std::shared_ptr<QuestBaseData> MakeCopy() const override;
    void Save() override;
    void Load() override;

    const ResourceTable& AddedResources() const { return addedResources; }
    int Added(int resource) const;

    void AddResourse(int resource, int count);
    void CheckResources();

    FIELDS_FRIEND(GetShovelQuestData);

private:
    ResourceTable addedResources;
};
RECORD_FIELDS(GetShovelQuestData::SaveData, addedResources);
RECORD_FIELDS_DERIVED(GetShovelQuestData, QuestBaseData, targetResources);
