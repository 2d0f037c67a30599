#pragma once
// CollectQuestData: a quest that asks the hero to bring resources to its giver. The copy held by
// the quest registry counts what was brought (addedResources, type -> amount) and stores it as
// its progress record under questIdentificator after every addition:
//   {"addedResources":{"savedData":[{"resourceType":1,"resourceCount":10}]}}
// one row per type brought, in the order the types were first brought.
//
// AddResourse adds, checks for completion, then saves, so the record written by the call that
// covers the last target already holds the complete progress. OnQuestComplete is raised (with
// the quest) by every CheckToEndQuest that finds each target row covered; there is no guard
// against raising it again, the giver unsubscribes when it first hears it. A quest without
// target rows never completes through a giver: no type is ever due, so nothing is added.
//
// Load replaces addedResources with the stored rows; a missing or unreadable record reads as
// nothing brought (an unreadable one is set aside by the save system, never overwritten unread).
//
// GiveReward hands the reward to the hero in one call: rewardedXP through the hero's level
// controller (which saves its record) and every rewarded resource into the hero's inventory at
// once (which saves it), so the giver's flag stored in the same call reaches the disk with them
// in one flush; the icons flying from the owner to the hero only show it (one flight per unit,
// spread over RewardFlightSeconds). A hero without a level controller or inventory loses that
// part of the reward, logged.
//
//   { "type": "CollectQuestData", "fields": { "questIdentificator": "slums_collect_cans",
//     "targetResources": { "savedData": [ { "resourceType": 1, "resourceCount": 14 } ] },
//     "rewardedResources": { "savedData": [ { "resourceType": 0, "resourceCount": 20 } ] },
//     "rewardedXP": 6 } }

#include "engine/core/Event.h"
#include "engine/core/OrderedMap.h"
#include "engine/serial/Fields.h"
#include "game/characters/quests/assets/QuestBaseData.h"
#include "game/player/inventory/ResourcesHelpData.h"

#include <memory>

class CollectQuestData final : public QuestBaseData {
public:
    using ResourceTable = engine::OrderedMap<int, int>;

    // The progress record.
    struct SaveData {
        ResourcesHelpData::SavedResourceData addedResources;
    };

    ResourcesHelpData::SavedResourceData targetResources;
    ResourcesHelpData::SavedResourceData rewardedResources;
    float rewardedXP = 0.0f;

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
    void SetAddedResources(ResourceTable value) { addedResources = std::move(value); }
    // What was brought of a type so far (0 for a type never brought).
    int Added(int resource) const;

    void AddResourse(int resource, int count);
    void CheckToEndQuest();
    void GiveReward();

    static constexpr float RewardFlightSeconds = 1.0f;

    FIELDS_FRIEND(CollectQuestData);

private:
    ResourceTable addedResources;
};
RECORD_FIELDS(CollectQuestData::SaveData, addedResources);
RECORD_FIELDS_DERIVED(CollectQuestData, QuestBaseData, targetResources, rewardedResources,
                      rewardedXP);
