#pragma once
// BlockerInfoUI: the small world-space bubble over anything the hero pays resources into
// (blockers, bridges, workbenches, taxi stops, quest givers). One row per resource type, made
// from resourceNeedPrefab under resourceNeedParrent, in the cost's order.
//
// The owner sets the cost once (SetupResourcesUI or Initialization), then reports the paid amount
// of a type after loading its saved payments and after each paid batch (UpdateResourcesUI), which
// also shakes the bubble. Show, Hide and UIShakeAnimation first complete whatever still animates
// the content's transform; the content's fade is bound to that transform as well, so a Hide
// right after a Show never fights a fade still running towards 1.
//
//   { "type": "BlockerInfoUI", "fields": { "content": { "ref": "panel" },
//     "resourceNeedParrent": { "ref": "rows" }, "resourceNeedPrefab": { "ref": "rowTemplate" },
//     "isForLongSymbols": true } }

#include "engine/core/Component.h"
#include "engine/core/OrderedMap.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/serial/Fields.h"
#include "engine/ui/CanvasGroup.h"
#include "game/interaction/blockers/BlockerInfoResourceNeedUIPart.h"

class BlockerInfoUI final : public engine::Component {
public:
    // Resource type -> required count, in the order the rows are made.
    using CostTable = engine::OrderedMap<int, int>;

    static constexpr float ShakeDuration = 1.0f;
    static constexpr float ShakeStrength = 0.1f;
    static constexpr float ShakeVibrato = 10.0f;
    static constexpr float ShakeRandomness = 90.0f;

    // The canvas group that is scaled and faded.
    engine::Ref<engine::CanvasGroup> content;
    engine::Ref<engine::Transform> resourceNeedParrent;
    engine::Ref<BlockerInfoResourceNeedUIPart> resourceNeedPrefab;
    // Large counts abbreviated ("12.3k").
    bool isForLongSymbols = false;

    engine::CanvasGroup* Content() const { return content.Get(); }

    void Initialization(const CostTable& cost) { SetupResourcesUI(cost); }
    // Destroys every row and builds one per cost entry, as the last children of
    // resourceNeedParrent.
    void SetupResourcesUI(const CostTable& cost);
    // Shakes the bubble and shows `count` as paid on the type's row; a type without a row gets
    // a new one that requires `count` and shows 0 paid.
    void UpdateResourcesUI(int resourceType, int count);

    // Scale to 1 over `time` (out-bounce), alpha to 1 over half of it.
    void Show(float time);
    // Scale to 0 over `time` (in-back), alpha to 0 over the same time.
    void Hide(float time);
    // Alpha and scale 0 at once (a running show or hide is completed first, so it cannot undo
    // this).
    void HideImmediatly();
    // A fading 1 s scale shake of the content.
    void UIShakeAnimation();

    // The row of a type, or null.
    BlockerInfoResourceNeedUIPart* Row(int resourceType) const;
    const engine::OrderedMap<int, engine::Ref<BlockerInfoResourceNeedUIPart>>& Rows() const {
        return resourcesNeedUIParts;
    }

    FIELDS_FRIEND(BlockerInfoUI);

private:
    BlockerInfoResourceNeedUIPart* AddRow(int resourceType, int count);

    engine::OrderedMap<int, engine::Ref<BlockerInfoResourceNeedUIPart>> resourcesNeedUIParts;
};
RECORD_FIELDS(BlockerInfoUI, content, resourceNeedParrent, resourceNeedPrefab, isForLongSymbols);
