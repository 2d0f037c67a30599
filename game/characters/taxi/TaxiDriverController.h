#pragma once
// TaxiDriverController: the driver standing beside a taxi stop's car. A thin relay: the stop
// shows or hides him (VisualControll switches only his model object, so his events keep
// working), plays his animations, and turns its situations into his events, which his speech
// bubble's enabler listens to. Each raiser raises its event only when it has listeners.
//
// The order in which a stop calls him is what the bubble relies on: look area in / out; ride area
// in; leaving: OnMoveStartInvoke, then VisualControll(false); arriving: VisualControll(true),
// then OnMoveEndInvoke; breaking down: placed, VisualControll(true),
// SetAnimation(Taxi_BrokenRepair), the broken car, his look area off, then OnBrokenTaxiInvoke;
// repaired: placed, VisualControll(true), SetAnimation(Run), the whole car, his look area on,
// OnReapiredTaxiInvoke. OnBrokenTaxiImmediatly is declared for the editor; nothing raises it.
//
// Without a model or an animation controller the calls that need them are skipped (said once).
//
//   { "type": "TaxiDriverController", "fields": { "model": { "ref": "driver-model",
//     "component": "ModelMarker" }, "characterAnimationController": { "ref": "driver-model",
//     "component": "CharacterAnimationController" } } }

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/serial/Fields.h"
#include "game/player/animation/AnimationKeys.h"

class CharacterAnimationController;
class ModelMarker;

class TaxiDriverController final : public engine::Component {
public:
    engine::Ref<ModelMarker> model;
    engine::Ref<CharacterAnimationController> characterAnimationController;

    engine::Event<> OnPlayerEnterInLookArea;
    engine::Event<> OnPlayerExitFromLookArea;
    engine::Event<> OnPlayerEnterInDriveArea;
    engine::Event<> OnMoveStart;
    engine::Event<> OnMoveEnd;
    engine::Event<> OnBrokenTaxi;
    engine::Event<> OnBrokenTaxiImmediatly;
    engine::Event<> OnReapiredTaxi;

    void VisualControll(bool isEnable);
    void SetAnimation(AnimationKeys key);

    void OnPlayerEnterInLookAreaInvoke() { Raise(OnPlayerEnterInLookArea); }
    void OnPlayerExitFromLookAreaInvoke() { Raise(OnPlayerExitFromLookArea); }
    void OnPlayerEnterInDriveAreaInvoke() { Raise(OnPlayerEnterInDriveArea); }
    void OnMoveStartInvoke() { Raise(OnMoveStart); }
    void OnMoveEndInvoke() { Raise(OnMoveEnd); }
    void OnBrokenTaxiInvoke() { Raise(OnBrokenTaxi); }
    void OnBrokenTaxiImmediatlyInvoke() { Raise(OnBrokenTaxiImmediatly); }
    void OnReapiredTaxiInvoke() { Raise(OnReapiredTaxi); }

    FIELDS_FRIEND(TaxiDriverController);

private:
    static void Raise(const engine::Event<>& event) {
        if (event.HandlerCount() > 0) {
            event.Raise();
        }
    }

    bool warnedModel = false;
    bool warnedAnimation = false;
};
RECORD_FIELDS(TaxiDriverController, model, characterAnimationController);
