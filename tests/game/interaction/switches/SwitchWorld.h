#pragma once
// Switches made in code over the real store: a pressure plate with its area, panel, animator
// and two wired indicators; weights as marked objects with an ObjectWeightHelper. The tests raise
// the plate's area reports as the area raises them. Header only.

#include "engine/animation/Animator.h"
#include "engine/content/ContentTypes.h"
#include "engine/content/SceneEvent.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/foundation/sensing/InteractableAreaHelper.h"
#include "game/foundation/sensing/InteractableMarkers.h"
#include "game/foundation/startup/RegisterGame.h"
#include "game/interaction/blockers/ButtonActivateGate.h"
#include "game/interaction/switches/PressurePlateController.h"
#include "game/interaction/switches/PressurePlateUI.h"
#include "game/interaction/switches/SwitchHelpers.h"

#include <memory>
#include <string>

namespace switch_tests {

// An animator controller with the switches' two states, "Off" first.
inline std::shared_ptr<engine::AnimatorController> SwitchController() {
    auto clip = [](const char* name) {
        auto made = std::make_shared<engine::AnimationClip>();
        made->name = name;
        made->length = 0.5f;
        return made;
    };
    auto controller = std::make_shared<engine::AnimatorController>();
    engine::AnimatorLayer layer{"Base", 1.0f, {}};
    layer.states = {{"Off", clip("Off"), 1.0f, "", {}}, {"On", clip("On"), 1.0f, "", {}}};
    controller->layers = {layer};
    return controller;
}

inline engine::SceneCallArgument Count(int value) {
    engine::SceneCallArgument argument;
    argument.kind = engine::SceneCallArgument::Kind::Int;
    argument.intValue = value;
    return argument;
}

inline const engine::ContentOperation& Operation(const engine::ComponentType& type,
                                                 const char* name) {
    const engine::ContentOperation* found = engine::ContentTypes::FindOperation(type, name);
    if (found == nullptr) {
        throw std::runtime_error(std::string("no operation ") + name);
    }
    return *found;
}

// An indicator with three parts: its count shows how the wired calls ran.
inline ButtonActivateGate& Indicator(const std::string& name) {
    engine::SceneObject& object = engine::SceneObject::Create(name);
    auto& gate = object.Add<ButtonActivateGate>();
    for (int i = 0; i < 3; ++i) {
        gate.blockParts.emplace_back(
            &engine::SceneObject::Create("Part", &object.GetTransform()).GetTransform());
    }
    return gate;
}

// A marked object that weighs `weight` (none: a marker without a weight).
inline InteractableObjectMarkerBase& Weight(const std::string& name, float weight,
                                            bool withWeight = true) {
    engine::SceneObject& object = engine::SceneObject::Create(name);
    auto& marker = object.Add<InteractableObjectMarkerBase>();
    if (withWeight) {
        object.Add<ObjectWeightHelper>().weight = weight;
    }
    return marker;
}

struct PlateRig {
    // `enable` and `disable` are the plate's wiring: on open the first indicator gains 2 and then
    // loses 1 (order matters: the other way round it would end at 2); on close it loses 1.
    PlateRig(const std::string& id, float target) {
        RegisterGameTypes();
        engine::SceneObject& root = engine::SceneObject::Create("Plate");
        root.SetActive(false);
        root.GetTransform().SetWorldPosition({200.0f, 0.0f, 200.0f});
        animator = &root.Add<engine::Animator>();
        animator->controller = SwitchController();
        engine::SceneObject& areaObject = engine::SceneObject::Create("Area", &root.GetTransform());
        areaObject.Add<engine::Rigidbody>();
        area = &areaObject.Add<InteractableAreaHelper>();
        engine::SceneObject& panelObject =
            engine::SceneObject::Create("Panel", &root.GetTransform());
        content = &panelObject.Add<engine::CanvasGroup>();
        content->SetAlpha(1.0f);
        text = &panelObject.Add<engine::TextLabel>();
        image = &panelObject.Add<engine::Image>();
        panel = &panelObject.Add<PressurePlateUI>();
        panel->content = content;
        panel->weightText = text;
        panel->weightImage = image;
        panel->weightTextDoneColor = Done;
        plate = &root.Add<PressurePlateController>();
        plate->uniqueIdentificator = id;
        plate->targetWeight = target;
        plate->interactableAreaHelper = area;
        plate->animator = animator;
        plate->pressurePlateUI = panel;
        plate->enableAnimationKey = "On";
        plate->disableAnimationKey = "Off";
        const auto& type = engine::TypeOf<ButtonActivateGate>();
        plate->onEnableAction.Add(opened, Operation(type, "Activate"), Count(2));
        plate->onEnableAction.Add(opened, Operation(type, "DeActivate"), Count(1));
        plate->onDisableAction.Add(opened, Operation(type, "DeActivate"), Count(1));
        plate->onDisableAction.Add(closed, Operation(type, "Activate"), Count(1));
        root.SetActive(true);
    }
    void Enter(InteractableObjectMarkerBase& marker) { area->OnObjectAdd.Raise(marker); }
    void Leave(InteractableObjectMarkerBase& marker) { area->OnObjectRemove.Raise(marker); }

    static constexpr engine::Color Done{0.2f, 0.8f, 0.2f, 1.0f};

    ButtonActivateGate& opened = Indicator("Opened");
    ButtonActivateGate& closed = Indicator("Closed");
    engine::Animator* animator = nullptr;
    InteractableAreaHelper* area = nullptr;
    engine::CanvasGroup* content = nullptr;
    engine::TextLabel* text = nullptr;
    engine::Image* image = nullptr;
    PressurePlateUI* panel = nullptr;
    PressurePlateController* plate = nullptr;
};

} // namespace switch_tests
