#pragma once
// Small pieces of the scene's switches.
//
// ObjectWeightHelper: what an object weighs on a pressure plate. Other systems may change the
// weight (a cart adds its load); a plate reads it at the next enter or leave.
//
// TESTInteractablearea: a debug tool for designers. Every marker entering or leaving its area is
// logged as an error line, "In  " or "Out  " followed by the name of the marker's object; being
// error lines they fail a strict run, so it never stands in shipped content.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/serial/Fields.h"

#include <vector>

class InteractableAreaHelper;
class InteractableObjectMarkerBase;

class ObjectWeightHelper final : public engine::Component {
public:
    float weight = 1.0f;
};
RECORD_FIELDS(ObjectWeightHelper, weight);

class TESTInteractablearea final : public engine::Component {
public:
    engine::Ref<InteractableAreaHelper> interactableAreaHelper;

    void OnStart() override;
    void OnDestroyed() override { subscriptions.clear(); }

    FIELDS_FRIEND(TESTInteractablearea);

private:
    void Report(const char* prefix, InteractableObjectMarkerBase& marker);

    std::vector<engine::ScopedSubscription> subscriptions;
};
RECORD_FIELDS(TESTInteractablearea, interactableAreaHelper);
