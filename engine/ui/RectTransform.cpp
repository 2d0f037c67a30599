/*
 * Tests a point against both corners, edges included; a negative size contains no point.
 */
#include "engine/ui/RectTransform.h"

namespace engine {

bool RectTransform::Contains(glm::vec2 point) const {
    const glm::vec2 low = Min();
    const glm::vec2 high = Max();
    return point.x >= low.x && point.x <= high.x && point.y >= low.y && point.y <= high.y;
}

} // namespace engine
