#pragma once
// CollectQuestUI: the world-space quest panel over the shelter giver. It lists what the quest
// still needs, one need row per target type (icon, brought and required counts), and below them
// the reward: one cell per rewarded resource, then the experience cell (the registered
// PrefabHolder's xpSprite with the reward's experience floored: 12.9 shows 12). Rows and cells are
// cloned from the two templates under their parents, each made the last child, so the experience
// cell always follows the reward cells.
//
// Initialization rebuilds everything for a newly given (or restored) quest: the old rows, cells
// and experience cell are destroyed first. UpdateResourcesUI shakes the panel and shows a brought
// amount on its type's row; a type without a row (not a target of the quest) is only shaken.
// Show, Hide, HideImmediatly and the shake first complete whatever still animates the content's
// transform; the content's fade is bound to that transform too, so a Hide right after a Show
// never fights a fade still running towards 1.
//
// Missing templates or parents: the rows or cells are not made, logged once per setup; a missing
// PrefabHolder leaves the experience cell without an icon.
//
//   { "type": "CollectQuestUI", "fields": { "content": { "ref": "panel" },
//     "resourceNeedParrent": { "ref": "needs" }, "resourceRewardParrent": { "ref": "rewards" },
//     "resourceNeedPrefab": { "ref": "needRow" }, "resourceRewardPrefab": { "ref": "rewardCell" },
//     "isForLongSymbols": false } }

#include "engine/core/Component.h"
#include "engine/core/OrderedMap.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/serial/Fields.h"
#include "engine/ui/CanvasGroup.h"
#include "game/interaction/blockers/BlockerInfoResourceNeedUIPart.h"
#include "game/screens/hud/OneResourceUIPrefab.h"

class PrefabHolder;

class CollectQuestUI final : public engine::Component {
public:
    // Resource type -> count, in the order the rows and cells are made.
    using ResourceTable = engine::OrderedMap<int, int>;

    static constexpr float ShakeDuration = 1.0f;
    static constexpr float ShakeStrength = 0.1f;
    static constexpr float ShakeVibrato = 10.0f;
    static constexpr float ShakeRandomness = 90.0f;

    engine::Ref<engine::CanvasGroup> content;
    engine::Ref<engine::Transform> resourceNeedParrent;
    engine::Ref<engine::Transform> resourceRewardParrent;
    engine::Ref<BlockerInfoResourceNeedUIPart> resourceNeedPrefab;
    engine::Ref<OneResourceUIPrefab> resourceRewardPrefab;
    bool isForLongSymbols = false;

    engine::CanvasGroup* Content() const { return content.Get(); }

    void Initialization(const ResourceTable& needResource, const ResourceTable& rewardResource,
                        float rewardXP);
    void SetupNeedResourcesUI(const ResourceTable& openCost);
    void SetupRewardResourcesUI(const ResourceTable& rewardResource);
    void SetupXPUI(float rewardXP);

    // Scale to 1 over `time` (out-bounce), alpha to 1 over half of it.
    void Show(float time);
    // Scale to 0 over `time` (in-back), alpha to 0 over the same time.
    void Hide(float time);
    void HideImmediatly();
    void UpdateResourcesUI(int type, int count);
    // A fading 1 s scale shake of the content.
    void UIShakeAnimation();

    BlockerInfoResourceNeedUIPart* NeedRow(int type) const;
    OneResourceUIPrefab* RewardCell(int type) const;
    OneResourceUIPrefab* XpCell() const { return spawnedXpPart.Get(); }
    const engine::OrderedMap<int, engine::Ref<BlockerInfoResourceNeedUIPart>>& NeedRows() const {
        return resourcesNeedUIParts;
    }
    const engine::OrderedMap<int, engine::Ref<OneResourceUIPrefab>>& RewardCells() const {
        return resourcesRewardUIParts;
    }

    FIELDS_FRIEND(CollectQuestUI);

private:
    OneResourceUIPrefab* MakeRewardCell();

    engine::OrderedMap<int, engine::Ref<BlockerInfoResourceNeedUIPart>> resourcesNeedUIParts;
    engine::OrderedMap<int, engine::Ref<OneResourceUIPrefab>> resourcesRewardUIParts;
    engine::Ref<OneResourceUIPrefab> spawnedXpPart;
    PrefabHolder* prefabHolder = nullptr;
};
RECORD_FIELDS(CollectQuestUI, content, resourceNeedParrent, resourceRewardParrent,
              resourceNeedPrefab, resourceRewardPrefab, isForLongSymbols);
