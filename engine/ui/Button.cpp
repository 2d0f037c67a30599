#include "engine/ui/Button.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

bool Button::IsInteractable() const {
    if (!interactable || !IsActiveAndEnabled()) {
        return false;
    }
    // Every group counts, not only the nearest: an outer pop-up switched off disables all of
    // its buttons whatever the inner groups say. A disabled group has no say.
    for (const Transform* t = &GetTransform(); t != nullptr; t = t->Parent()) {
        for (const auto& component : t->Object().Components()) {
            const auto* group = dynamic_cast<const CanvasGroup*>(component.get());
            if (group != nullptr && group->IsActiveAndEnabled() && !group->Interactable()) {
                return false;
            }
        }
    }
    return true;
}

bool Button::Click() {
    if (!IsInteractable()) {
        return false;
    }
    ++clickCount;
    OnClick.Raise();
    return true;
}

} // namespace engine
