/*
 * Counts the resources brought for a quest, compares them with the targets, stores the count and
 * pays the reward. AddResourse drives the first three steps in one call, and its completion event
 * runs the subscribers before the record is written. GiveReward is a separate step that checks
 * neither the targets nor an earlier payment, so its caller decides when it is due and that it
 * happens once.
 */
#include "game/characters/quests/assets/CollectQuestData.h"

#include "engine/core/FieldCopy.h"
#include "engine/core/Log.h"
#include "game/foundation/save/SaveLoadSystem.h"
#include "game/foundation/startup/Singleton.h"
#include "game/player/hero/PlayerController.h"
#include "game/player/inventory/InventoryDataHolder.h"
#include "game/player/inventory/MoveResourceController.h"
#include "game/progression/levels/PlayerLevelController.h"

std::shared_ptr<QuestBaseData> CollectQuestData::MakeCopy() const {
    auto copy = std::make_shared<CollectQuestData>();
    // addedResources isn't among the recorded fields, so a copy starts with nothing brought until
    // Load or SetAddedResources fills it.
    engine::CopyFields(const_cast<CollectQuestData&>(*this), *copy, engine::RefRemap{});
    return copy;
}

int CollectQuestData::Added(int resource) const {
    const int* found = addedResources.Find(resource);
    return found != nullptr ? *found : 0;
}

void CollectQuestData::AddResourse(int resource, int count) {
    if (int* found = addedResources.Find(resource)) {
        *found += count;
    } else {
        addedResources.Set(resource, count);
    }
    CheckToEndQuest();
    Save();
}

void CollectQuestData::CheckToEndQuest() {
    for (const ResourcesHelpData::ResourceCountData& row : targetResources.Rows()) {
        const int* brought = addedResources.Find(row.resourceType);
        // For a target of 14, a count of 13 returns here, while 14 or a surplus such as 20 passes
        // on to the next row.
        if (brought == nullptr || *brought < row.resourceCount) {
            return;
        }
    }
    OnQuestComplete.Raise(*this);
}

void CollectQuestData::Save() {
    SaveData data;
    data.addedResources.SetResource(addedResources);
    SaveLoadSystem::Save(questIdentificator, data);
}

void CollectQuestData::Load() {
    const SaveData data = SaveLoadSystem::Load<SaveData>(questIdentificator);
    addedResources = data.addedResources.GetAllResources();
}

void CollectQuestData::GiveReward() {
    PlayerController* hero = Singleton::TryGetSingleton<PlayerController>();
    // Leaving before the first payment means a missing hero costs the whole reward, not just part
    // of it.
    if (hero == nullptr) {
        engine::Log::Error("quest '{}': no hero to reward", questIdentificator);
        return;
    }
    if (PlayerLevelController* levels = hero->LevelController()) {
        levels->AddXP(rewardedXP);
    } else if (rewardedXP > 0.0f) {
        // The warning is limited to quests that had XP to give; either way the method goes on to
        // the resources.
        engine::Log::Warning("quest '{}': the hero has no level controller; {:g} XP lost",
                             questIdentificator, rewardedXP);
    }
    InventoryDataHolder* inventory = hero->Inventory();
    if (inventory == nullptr) {
        engine::Log::Warning("quest '{}': the hero has no inventory; the reward resources are "
                             "lost",
                             questIdentificator);
        return;
    }
    auto* flights = Singleton::TryGetSingleton<MoveResourceController>();
    engine::Transform* from = owner.Get();
    for (const auto& [type, count] : rewardedResources.GetAllResources()) {
        // Rows of zero or less are passed over, so a reward can't take resources away.
        if (count <= 0) {
            continue;
        }
        inventory->AddResource(type, count);
        engine::Log::Info("quest '{}': the hero is rewarded {} of resource {}", questIdentificator,
                          count, type);
        // The inventory is already credited here, so a missing flight controller or owner costs
        // only the animation.
        if (flights != nullptr && from != nullptr) {
            flights->MoveManyResourceAnimation(type, count, RewardFlightSeconds, *from,
                                               hero->GetTransform(), glm::vec3(0.0f, 1.0f, 0.0f),
                                               glm::vec3(0.0f, 1.0f, 0.0f),
                                               glm::vec3(0.0f, 2.0f, 0.0f), true);
        }
    }
}
