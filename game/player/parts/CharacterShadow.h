#pragma once
// CharacterShadow: a blob shadow shown only at the lowest graphics quality (level 0), where real
// shadows are off. It follows the quality-change event; until the first event it shows what the
// stored quality setting asks for (a shadow made after the quality was chosen would otherwise stay
// hidden at level 0 until the next change).

#include "engine/content/SceneEvent.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/serial/Fields.h"

namespace engine {
class SceneObject;
}

class CharacterShadow final : public engine::Component {
public:
    engine::Ref<engine::SceneObject> shadow;

    void OnWake() override;
    void OnDestroyed() override;

    void OnQualityChange(int qualityLevel);

    FIELDS_FRIEND(CharacterShadow);

private:
    engine::EventToken subscription = 0;
};
RECORD_FIELDS(CharacterShadow, shadow);

// Raises OnBecomeVisible each time the renderer on its object becomes visible to a camera, then
// the calls content wires to it, OnBecomeVisibleCalls (engine/content/SceneEvent.h), with one line
// naming the object and the call count when any are wired. Headless, a renderer becomes visible
// when it is switched on with something to draw (engine/render/Renderer.h).
//
//   { "type": "BecomeVisibleChecker", "fields": { "OnBecomeVisibleCalls": [
//       { "ref": "lamps", "component": "ButtonActivateGate", "operation": "Activate",
//         "argument": 1 } ] } }
class BecomeVisibleChecker final : public engine::Component {
public:
    engine::Event<> OnBecomeVisible;
    engine::SceneEvent OnBecomeVisibleCalls;

    void OnWake() override;
    void OnDestroyed() override;

private:
    void Relay();

    engine::EventToken subscription = 0;
};
RECORD_FIELDS(BecomeVisibleChecker, OnBecomeVisibleCalls);
