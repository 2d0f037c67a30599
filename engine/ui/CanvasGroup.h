#pragma once
// CanvasGroup: the fade and touch settings shared by a panel and everything under it. Nothing is
// drawn and no touch is routed yet; the state is kept so that game code and tests can read what a
// screen would show.

#include "engine/core/Component.h"
#include "engine/serial/Fields.h"

namespace engine {

class CanvasGroup final : public Component {
public:
    // Always within 0..1, also when a content file or a clone wrote a value outside it (the
    // field is bound directly, without SetAlpha).
    float Alpha() const;
    // Clamped to 0..1; NaN counts as 0, so a broken fade hides a panel instead of leaving it in
    // an undefined state.
    void SetAlpha(float value);

    bool Interactable() const { return interactable; }
    void SetInteractable(bool value) { interactable = value; }

    bool BlocksTouches() const { return blocksTouches; }
    void SetBlocksTouches(bool value) { blocksTouches = value; }

    FIELDS_FRIEND(CanvasGroup);

private:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksTouches = true;
};
RECORD_FIELDS(CanvasGroup, alpha, interactable, blocksTouches);

} // namespace engine
