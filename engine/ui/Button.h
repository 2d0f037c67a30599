#pragma once
// Button: a control that runs its click listeners when pressed. Touches are not routed yet:
// tests and input scripts press it with Click().
//
// A press counts only when the button is live (active and enabled), its own interactable flag is
// on, and no canvas group on its object or an active parent switches interaction off: a pop-up
// that made its group non-interactable while it fades out must not take a press.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/serial/Fields.h"

namespace engine {

class Button final : public Component {
public:
    bool Interactable() const { return interactable; }
    void SetInteractable(bool value) { interactable = value; }

    // Its own flag, its life and the canvas groups above it: whether a press would count now.
    bool IsInteractable() const;

    // The click listeners. Subscribe with the listener as owner, so that a destroyed listener is
    // skipped and dropped instead of being called.
    Event<> OnClick;

    // Presses the button: raises OnClick and returns true when the press counts (see above),
    // otherwise does nothing and returns false. Counted presses only.
    bool Click();
    int ClickCount() const { return clickCount; }

    FIELDS_FRIEND(Button);

private:
    bool interactable = true;
    int clickCount = 0;
};
RECORD_FIELDS(Button, interactable);

} // namespace engine
