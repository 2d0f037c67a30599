/*
 * Places a group's active children edge to edge in one pass with a running cursor, and offers
 * static entry points that find the group on an object. RebuildNow lets a SizeFitter resize the
 * rectangle first, because Rebuild takes its start edge from that size; RebuildOn runs neither the
 * fitter nor the enabled check.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SizeFitter.h"

namespace engine {

void LayoutGroup::Rebuild() {
    ++rebuildCount;
    laidOut = 0;
    const bool vertical = axis == Axis::Vertical;
    RectTransform* own = Object().Find<RectTransform>();
    // The start edge in the parent-centred coordinates the children's anchored positions use.
    const glm::vec2 ownSize = own != nullptr ? own->Size() : glm::vec2(0.0f);
    // The origin is the rectangle's centre, so a height of 400 starts the cursor at y = 200 and a
    // width of 400 starts it at x = -200.
    float cursor = vertical ? ownSize.y * 0.5f : -ownSize.x * 0.5f;
    for (Transform* child : GetTransform().Children()) {
        SceneObject& childObject = child->Object();
        RectTransform* rect =
            childObject.IsActiveSelf() ? childObject.Find<RectTransform>() : nullptr;
        if (rect == nullptr) {
            continue;
        }
        glm::vec2 size = rect->Size();
        if (useChildScale) {
            const glm::vec3 scale = child->LocalScale();
            size *= glm::vec2(scale.x, scale.y);
        }
        const glm::vec2 pivot = rect->Pivot();
        const float gap = laidOut > 0 ? spacing : 0.0f;
        glm::vec2 position(0.0f);
        if (vertical) {
            cursor -= gap;
            // A 100-high row at cursor 200 with pivot y 0.5 gets y = 150 and moves the cursor to
            // 100; with spacing 8 the next row's top is at 92.
            position.y = cursor - size.y * (1.0f - pivot.y);
            position.x = (pivot.x - 0.5f) * size.x;
            cursor -= size.y;
        } else {
            cursor += gap;
            position.x = cursor + size.x * pivot.x;
            position.y = (pivot.y - 0.5f) * size.y;
            cursor += size.x;
        }
        rect->SetAnchoredPosition(position);
        ++laidOut;
    }
}

namespace {
long immediateRebuilds = 0;
}

bool LayoutGroup::RebuildNow(SceneObject& object) {
    bool rebuilt = false;
    if (SizeFitter* fitter = object.Find<SizeFitter>(); fitter != nullptr && fitter->IsEnabled()) {
        fitter->Fit();
        rebuilt = true;
    }
    if (LayoutGroup* group = object.Find<LayoutGroup>(); group != nullptr && group->IsEnabled()) {
        group->Rebuild();
        rebuilt = true;
    }
    if (rebuilt) {
        ++immediateRebuilds;
    }
    return rebuilt;
}

long LayoutGroup::ImmediateRebuildCount() {
    return immediateRebuilds;
}

bool LayoutGroup::RebuildOn(SceneObject& object) {
    if (LayoutGroup* group = object.Find<LayoutGroup>()) {
        group->Rebuild();
        return true;
    }
    return false;
}

} // namespace engine
