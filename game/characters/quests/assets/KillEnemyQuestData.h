#pragma once
// KillEnemyQuestData: a quest that asks the hero to kill one particular enemy. The giver hands
// its target to the copy (SetTarget); the copy hears the target's death and raises
// OnQuestComplete once. It keeps no progress record: the giver's flags say whether the target
// died. A death before SetTarget (before the quest is given, or before the giver starts in a run)
// is not counted.
//
//   { "type": "KillEnemyQuestData", "fields": { "questIdentificator": "docks_kill",
//     "rewardResource": [ { "key": 1, "value": 5 }, { "key": 2, "value": 3 } ] } }

#include "engine/core/Event.h"
#include "engine/core/OrderedMap.h"
#include "engine/core/Ref.h"
#include "engine/serial/Fields.h"
#include "game/characters/quests/assets/QuestBaseData.h"

#include <memory>
#include <vector>

class Damagable;

class KillEnemyQuestData final : public QuestBaseData {
public:
    // One editor row of the reward: resource type -> amount.
    struct RewardRow {
        int key = 0;
        int value = 0;
    };

    std::vector<RewardRow> rewardResource;

    engine::Event<QuestBaseData&> OnQuestComplete;

    engine::EventToken AddOnQuestComplete(CompleteHandler handler) override {
        return OnQuestComplete.Subscribe(std::move(handler));
    }
    void RemoveOnQuestComplete(engine::EventToken token) override {
        OnQuestComplete.Unsubscribe(token);
    }
    std::shared_ptr<QuestBaseData> MakeCopy() const override;
    void DestroyQuest() override { ReleaseTarget(); }

    // The reward as a table (a later row of the same type adds to it).
    engine::OrderedMap<int, int> RewardTable() const;
    void SetTarget(Damagable* target);
    Damagable* KillTarget() const;

    ~KillEnemyQuestData() override;

    FIELDS_FRIEND(KillEnemyQuestData);

private:
    void KillTarget_OnDeath(Damagable& obj);
    void ReleaseTarget();

    engine::Ref<Damagable> killTarget;
    engine::EventToken deathToken = 0;
};
RECORD_FIELDS(KillEnemyQuestData::RewardRow, key, value);
RECORD_FIELDS_DERIVED(KillEnemyQuestData, QuestBaseData, rewardResource);
