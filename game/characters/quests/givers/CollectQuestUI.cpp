/*
 * Builds and refreshes a quest panel by cloning template components under parent transforms and
 * remembering the clones, the resource ones by type. Each of the three setup steps first destroys
 * what it made before, so it can be run again for another quest. Reward cells and the experience
 * cell share one helper that appends to the same parent, so the order of the setup calls decides
 * the layout. Later count updates find their row through the stored table, while showing and
 * hiding are passed on to the shared panel helpers.
 */
#include "game/characters/quests/givers/CollectQuestUI.h"

#include "engine/core/Clone.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "game/foundation/startup/Singleton.h"
#include "game/foundation/tools/PrefabHolder.h"
#include "game/screens/PanelContentFade.h"

#include <cmath>

void CollectQuestUI::Initialization(const ResourceTable& needResource,
                                    const ResourceTable& rewardResource, float rewardXP) {
    // Looked up before SetupXPUI, which reads the sprite from it; while the pointer is null the
    // experience cell gets an empty texture reference.
    prefabHolder = Singleton::TryGetSingleton<PrefabHolder>();
    SetupNeedResourcesUI(needResource);
    SetupRewardResourcesUI(rewardResource);
    // Has to come after the reward cells: every new cell is moved to the end, so running
    // SetupRewardResourcesUI alone later would place its cells behind an existing experience cell.
    SetupXPUI(rewardXP);
}

void CollectQuestUI::SetupNeedResourcesUI(const ResourceTable& openCost) {
    for (const auto& [type, row] : resourcesNeedUIParts) {
        if (BlockerInfoResourceNeedUIPart* part = row.Get()) {
            engine::Destroy(part->Object());
        }
    }
    // Cleared before the early return below, so NeedRow finds nothing rather than references to
    // destroyed rows when no new rows can be made.
    resourcesNeedUIParts.Clear();
    const BlockerInfoResourceNeedUIPart* prefab = resourceNeedPrefab.Get();
    engine::Transform* parent = resourceNeedParrent.Get();
    if (prefab == nullptr || parent == nullptr) {
        // With nothing to list, a missing template has no visible effect, so only a non-empty
        // table is worth a warning.
        if (!openCost.Empty()) {
            engine::Log::Warning("quest panel '{}': no need row template or parent; the needs "
                                 "are not shown",
                                 Object().Name());
        }
        return;
    }
    for (const auto& [type, count] : openCost) {
        BlockerInfoResourceNeedUIPart& row = engine::Clone(*prefab, parent);
        // Templates are kept inactive in the scene; their copies are the visible rows.
        row.Object().SetActive(true);
        row.Initialization(type, count, isForLongSymbols);
        row.GetTransform().MoveToLast();
        resourcesNeedUIParts.Set(type, engine::Ref<BlockerInfoResourceNeedUIPart>(&row));
    }
}

// Returns null when the template or its parent is missing and logs nothing itself, because each
// caller reports what is not shown.
OneResourceUIPrefab* CollectQuestUI::MakeRewardCell() {
    const OneResourceUIPrefab* prefab = resourceRewardPrefab.Get();
    engine::Transform* parent = resourceRewardParrent.Get();
    if (prefab == nullptr || parent == nullptr) {
        return nullptr;
    }
    OneResourceUIPrefab& cell = engine::Clone(*prefab, parent);
    cell.Object().SetActive(true);
    cell.GetTransform().MoveToLast();
    return &cell;
}

void CollectQuestUI::SetupRewardResourcesUI(const ResourceTable& rewardResource) {
    for (const auto& [type, cell] : resourcesRewardUIParts) {
        if (OneResourceUIPrefab* part = cell.Get()) {
            engine::Destroy(part->Object());
        }
    }
    resourcesRewardUIParts.Clear();
    for (const auto& [type, count] : rewardResource) {
        OneResourceUIPrefab* cell = MakeRewardCell();
        // The template and parent are the same for every entry, so the first failure ends the loop
        // with one warning instead of one per resource. An empty table never gets here and logs
        // nothing.
        if (cell == nullptr) {
            engine::Log::Warning("quest panel '{}': no reward cell template or parent; the "
                                 "reward is not shown",
                                 Object().Name());
            return;
        }
        cell->Initialization(type, count, isForLongSymbols);
        resourcesRewardUIParts.Set(type, engine::Ref<OneResourceUIPrefab>(cell));
    }
}

void CollectQuestUI::SetupXPUI(float rewardXP) {
    if (OneResourceUIPrefab* old = spawnedXpPart.Get()) {
        engine::Destroy(old->Object());
    }
    // Reset before the new cell is tried, so XpCell() returns null if the helper fails.
    spawnedXpPart = nullptr;
    OneResourceUIPrefab* cell = MakeRewardCell();
    if (cell == nullptr) {
        engine::Log::Warning("quest panel '{}': no reward cell template or parent; the reward "
                             "experience is not shown",
                             Object().Name());
        return;
    }
    cell->Initialization(prefabHolder != nullptr ? prefabHolder->xpSprite
                                                 : engine::AssetRef<engine::Texture>{},
                         static_cast<int>(std::floor(rewardXP)), isForLongSymbols);
    spawnedXpPart = engine::Ref<OneResourceUIPrefab>(cell);
}

// An unknown type and a reference that no longer resolves both give null, so callers need one
// check.
BlockerInfoResourceNeedUIPart* CollectQuestUI::NeedRow(int type) const {
    const auto* row = resourcesNeedUIParts.Find(type);
    return row != nullptr ? row->Get() : nullptr;
}

OneResourceUIPrefab* CollectQuestUI::RewardCell(int type) const {
    const auto* cell = resourcesRewardUIParts.Find(type);
    return cell != nullptr ? cell->Get() : nullptr;
}

void CollectQuestUI::UpdateResourcesUI(int type, int count) {
    UIShakeAnimation();
    if (BlockerInfoResourceNeedUIPart* row = NeedRow(type)) {
        row->UpdateCount(count, isForLongSymbols);
    }
}

void CollectQuestUI::Show(float time) {
    panel_content::Show(content, time);
}

void CollectQuestUI::Hide(float time) {
    panel_content::Hide(content, time);
}

void CollectQuestUI::HideImmediatly() {
    panel_content::HideImmediatly(content);
}

void CollectQuestUI::UIShakeAnimation() {
    // The helper returns the transform to animate; on null there is nothing to shake and the call
    // does nothing.
    if (engine::Transform* target = panel_content::StopAnimations(content.Get())) {
        engine::ShakeScale(*target, ShakeDuration,
                           engine::Strength(ShakeStrength, ShakeVibrato, ShakeRandomness, true));
    }
}
