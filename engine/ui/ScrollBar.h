#pragma once
// ScrollBar: a bar with a handle whose place is a value from 0 (one end) to 1 (the other). Nothing
// is drawn and no drag is routed; the value is kept so that screens and effects can set it and
// tests can read it. Always within 0..1, also when a content file wrote a value outside it:
// setting clamps and NaN counts as 0. OnValueChanged is raised when a set moves the value.
//
//   { "type": "ScrollBar", "fields": { "value": 0.5 } }

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/serial/Fields.h"

namespace engine {

class ScrollBar final : public Component {
public:
    Event<float> OnValueChanged;

    float Value() const;
    void SetValue(float value);

    FIELDS_FRIEND(ScrollBar);

private:
    float value = 0.0f;
};
RECORD_FIELDS(ScrollBar, value);

} // namespace engine
