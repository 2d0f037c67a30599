#pragma once
// A resources-needed bubble as the scenes build one: the bubble on its own object, its content
// panel, the rows' parent and an inactive row template (icon and three texts) beside the rows.

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/interaction/blockers/BlockerInfoResourceNeedUIPart.h"
#include "game/interaction/blockers/BlockerInfoUI.h"

namespace game_tests {

inline BlockerInfoUI& MakeBubbleRig(engine::Transform* parent) {
    engine::SceneObject& root = engine::SceneObject::Create("Bubble", parent);
    auto& bubble = root.Add<BlockerInfoUI>();
    auto& panel =
        engine::SceneObject::Create("Content", &root.GetTransform()).Add<engine::CanvasGroup>();
    engine::Transform& rows =
        engine::SceneObject::Create("Rows", &panel.GetTransform()).GetTransform();
    engine::SceneObject& row = engine::SceneObject::Create("Row", &panel.GetTransform());
    row.SetActive(false);
    auto& part = row.Add<BlockerInfoResourceNeedUIPart>();
    part.resourceImage =
        &engine::SceneObject::Create("Icon", &row.GetTransform()).Add<engine::Image>();
    part.curCountText =
        &engine::SceneObject::Create("Cur", &row.GetTransform()).Add<engine::TextLabel>();
    part.maxCountText =
        &engine::SceneObject::Create("Max", &row.GetTransform()).Add<engine::TextLabel>();
    part.separatorText =
        &engine::SceneObject::Create("Slash", &row.GetTransform()).Add<engine::TextLabel>();
    bubble.content = &panel;
    bubble.resourceNeedParrent = &rows;
    bubble.resourceNeedPrefab = &part;
    return bubble;
}

} // namespace game_tests
