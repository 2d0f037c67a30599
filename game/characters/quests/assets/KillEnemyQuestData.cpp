/*
 * Ties a quest to one enemy: SetTarget subscribes to that enemy's death event, and the handler
 * drops the subscription before it reports completion. The target reference and its token are set
 * and cleared as a pair. ReleaseTarget can run repeatedly, so retargeting, DestroyQuest and the
 * destructor share it.
 */
#include "game/characters/quests/assets/KillEnemyQuestData.h"

#include "engine/core/FieldCopy.h"
#include "game/player/combat/Damagable.h"

KillEnemyQuestData::~KillEnemyQuestData() {
    ReleaseTarget();
}

std::shared_ptr<QuestBaseData> KillEnemyQuestData::MakeCopy() const {
    auto copy = std::make_shared<KillEnemyQuestData>();
    engine::CopyFields(const_cast<KillEnemyQuestData&>(*this), *copy, engine::RefRemap{});
    return copy;
}

engine::OrderedMap<int, int> KillEnemyQuestData::RewardTable() const {
    engine::OrderedMap<int, int> table;
    for (const RewardRow& row : rewardResource) {
        // Rows (1, 5), (2, 3) and (1, 2) give 1 -> 7 and 2 -> 3.
        if (int* found = table.Find(row.key)) {
            *found += row.value;
        } else {
            table.Set(row.key, row.value);
        }
    }
    return table;
}

void KillEnemyQuestData::SetTarget(Damagable* target) {
    ReleaseTarget();
    if (target == nullptr) {
        return;
    }
    killTarget = engine::Ref<Damagable>(target);
    // The handler captures this, so the subscription must not outlive the quest; the destructor
    // ends it.
    deathToken = target->OnDeath.Subscribe([this](Damagable& dead) { KillTarget_OnDeath(dead); });
}

Damagable* KillEnemyQuestData::KillTarget() const {
    return killTarget.Get();
}

void KillEnemyQuestData::ReleaseTarget() {
    if (Damagable* target = killTarget.Get()) {
        target->OnDeath.Unsubscribe(deathToken);
    }
    killTarget = nullptr;
    deathToken = 0;
}

void KillEnemyQuestData::KillTarget_OnDeath(Damagable& obj) {
    if (&obj == killTarget.Get()) {
        ReleaseTarget();
    }
    OnQuestComplete.Raise(*this);
}
