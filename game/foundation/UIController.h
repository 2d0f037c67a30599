#pragma once
// The user-interface event hub: world objects raise events here and the screens that subscribed
// show themselves. A registered scene component of the main scene; Instance is the hub of the
// running scene, set when it wakes.
//
// So far the hub carries the location-entry event that the locations raise; the other events, the
// map overlay fade and the close-map interstitial come with the hub's own work.
//
// The events are static, as the raisers reach them without a hub at hand. Listeners that live in
// a location scene subscribe with themselves as owner, so that after the location is unloaded a
// raise skips and drops their handlers instead of calling into destroyed objects.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/serial/Fields.h"
#include "game/foundation/Singleton.h"

class UIController final : public engine::Component, public ISingletonObject {
public:
    static UIController* Instance() { return instance.Get(); }

    // A location has been entered: its tiles are restored (location key).
    static inline engine::Event<int> OnEnterLocation;
    static void InvokeOnEnterLocation(int locationKey) { OnEnterLocation.Raise(locationKey); }

    void OnWake() override { instance = engine::Ref<UIController>(this); }
    void OnSingletonCreate() override {}

private:
    static inline engine::Ref<UIController> instance;
};
RECORD_NO_FIELDS(UIController);
