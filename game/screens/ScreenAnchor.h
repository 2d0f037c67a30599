#pragma once
// What the world-anchored panels share: placing a widget over the screen point of a world anchor
// (the hire panel, the workbench panels and their rewarded pop-up follow their anchors this way),
// and the live cells of a list of price cells whose objects may have gone.

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenSpace.h"

#include <glm/vec3.hpp>

#include <optional>
#include <vector>

namespace screen_anchor {

// Puts the widget over the anchor's screen point: its rect's anchored position when it has one,
// else its world position. Nothing without an anchor, or without a main camera this frame.
inline void PlaceAtAnchor(const engine::Transform* anchor, engine::SceneObject& widget) {
    if (anchor == nullptr) {
        return;
    }
    const std::optional<glm::vec3> point =
        engine::ScreenSpace::WorldToScreenPoint(anchor->WorldPosition());
    if (!point.has_value()) {
        return;
    }
    if (auto* rect = widget.Find<engine::RectTransform>()) {
        rect->SetAnchoredPosition({point->x, point->y});
    } else {
        widget.GetTransform().SetWorldPosition(*point);
    }
}

// The cells still alive, in order.
template <class Cell>
std::vector<Cell*> LiveCells(const std::vector<engine::Ref<Cell>>& cells) {
    std::vector<Cell*> out;
    for (const engine::Ref<Cell>& cell : cells) {
        if (Cell* c = cell.Get()) {
            out.push_back(c);
        }
    }
    return out;
}

} // namespace screen_anchor
