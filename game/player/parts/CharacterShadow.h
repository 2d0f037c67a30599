#pragma once
// CharacterShadow: a blob shadow shown only at the lowest graphics quality (level 0), where real
// shadows are off. It follows the quality-change event; until the first event it shows what the
// stored quality setting asks for (a shadow made after the quality was chosen would otherwise stay
// hidden at level 0 until the next change).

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

// Raises OnBecomeVisible each time the renderer on its object becomes visible to a camera.
class BecomeVisibleChecker final : public engine::Component {
public:
    engine::Event<> OnBecomeVisible;

    void OnWake() override;
    void OnDestroyed() override;

private:
    engine::EventToken subscription = 0;
};
RECORD_NO_FIELDS(BecomeVisibleChecker);
