#pragma once
// RegionTeleporterButton: the fast-travel button of a location drawn on the world map. A world
// object with a collider: a touch pressed and released over it (WorldTapTarget) asks for the
// trip. The map scales it in when travel is open to its location and out again on close.
//
// The trip:
//   1. to the current location: nothing;
//   2. the hub's OnMapTeleportPressed;
//   3. when "ad_interstitial_fast_travel" is available, no interstitial count-down runs and the
//      game has been passed: the count-down, then the interstitial, and the trip starts 1 s after
//      the advertisement closes; otherwise it starts 0.3 s after the touch;
//   4. the trip runs on the persistent routine host, so closing the map does not end it: the
//      hub's OnCloseMap, the delay (game time), the location's load to its end, then 0.1 s (real
//      time) later the hero is placed;
//   5. at the nearest spawn point to the hero (enemy check on) when a region attack runs on that
//      location, else at the spawn point of the location's map-travel tile; 1 unit up.
// A load that does not end in the target (refused while another load runs, a failed download, an
// unknown key) places nobody: one log line says so, as the travel ring does.
//
// StartEffect(time) pulses the effect of an attacked location's button: back to its start scale,
// then to twice that over `time` (linear, restarting without end), and white fading to alpha 0
// over `time` (in-cubic, restarting without end). StopEffect: the button's own animations stopped
// (the attack view's endless pulse among them) and its scale 0 at once; the effect's animations
// stopped and its scale back to the start over 0.5 s.
//
//   { "type": "RegionTeleporterButton", "fields": { "locationKey": 3,
//     "effect": { "ref": "teleport-beach-effect", "component": "SpriteView" } } }

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/input/Touches.h"
#include "engine/render/Renderer.h"
#include "engine/routine/Routine.h"
#include "engine/serial/Fields.h"

#include <glm/vec3.hpp>

class RegionTeleporterButton final : public engine::Component, public engine::WorldTapTarget {
public:
    static constexpr const char* FastTravelPlace = "ad_interstitial_fast_travel";
    static constexpr float DelayAfterAd = 1.0f;
    static constexpr float DelayWithoutAd = 0.3f;
    static constexpr float PlaceDelay = 0.1f;

    int locationKey = 0;
    engine::Ref<engine::SpriteView> effect;

    void OnWake() override;
    void OnWorldTapped() override { Touched(); }

    void Touched();
    void StartEffect(float time);
    void StopEffect();

    glm::vec3 EffectStartScale() const { return effectStartScale; }

    FIELDS_FRIEND(RegionTeleporterButton);

private:
    static engine::Routine Travel(int key, float delay);

    glm::vec3 effectStartScale{1.0f};
};
RECORD_FIELDS(RegionTeleporterButton, locationKey, effect);
