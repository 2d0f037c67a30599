/*
 * Sums the children's extents along one axis and writes the total to the object's own rectangle.
 * The child filter, scale and spacing match those in LayoutGroup::Rebuild, so a change to how
 * children are counted must be made in both.
 */
#include "engine/ui/SizeFitter.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void SizeFitter::Fit() {
    ++fitCount;
    RectTransform* own = Object().Find<RectTransform>();
    if (own == nullptr) {
        return;
    }
    const LayoutGroup* group = Object().Find<LayoutGroup>();
    const bool vertical = axis == Axis::Vertical;
    const bool useScale = group != nullptr && group->useChildScale;
    const float spacing = group != nullptr ? group->spacing : 0.0f;
    float extent = 0.0f;
    int counted = 0;
    for (Transform* child : GetTransform().Children()) {
        SceneObject& childObject = child->Object();
        const RectTransform* rect =
            childObject.IsActiveSelf() ? childObject.Find<RectTransform>() : nullptr;
        if (rect == nullptr) {
            continue;
        }
        float size = vertical ? rect->Height() : rect->Width();
        if (useScale) {
            size *= vertical ? child->LocalScale().y : child->LocalScale().x;
        }
        // Spacing goes between neighbours only: three 100-high rows with spacing 8 give 316, and
        // no counted child gives 0.
        extent += size + (counted > 0 ? spacing : 0.0f);
        ++counted;
    }
    glm::vec2 size = own->Size();
    (vertical ? size.y : size.x) = extent;
    own->SetSize(size);
}

} // namespace engine
