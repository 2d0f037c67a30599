#pragma once
// RegionCatchUI: the region-captured screen. On the hub's OnRegionCatched it takes the settings of
// the current location (SceneController's key) and shows: the base-unlocked line only for a
// location with a main base, the location's visible name (its localised code, else its default
// name) bouncing letter by letter, rays and particles and the sound "Region_Catched"; 5 s later it
// hides and asks for the world map (the hub's OnShowMap and the static bus's OnMapShow). A new
// capture while shown restarts it. It hides when it wakes and when it starts.
//
// Hide: rays stopped; content fades to 0 over 1 s and scales to 0 over 1 s (in-back); the rays
// fade to 0 over 0.5 s.
//
//   { "type": "RegionCatchUI", "fields": { "content": ..., "rayParrent": ...,
//     "locationNameText": ..., "baseUnlockText": ..., "onShowEffects": [ ... ] } }

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/routine/Routine.h"
#include "engine/serial/Fields.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/TextLabel.h"
#include "game/foundation/world/LocationData.h"
#include "game/regions/panels/RegionPanelEffects.h"

#include <string>
#include <vector>

class RegionCatchUI final : public engine::Component {
public:
    static constexpr float showSeconds = 5.0f;

    engine::Ref<engine::CanvasGroup> content;
    engine::Ref<engine::CanvasGroup> rayParrent;
    engine::Ref<engine::TextLabel> locationNameText;
    engine::Ref<engine::TextLabel> baseUnlockText;
    std::vector<engine::Ref<engine::ParticleEmitter>> onShowEffects;

    LocationData::LocationSettings locationSettings;

    void OnWake() override { Hide(); }
    void OnStart() override;
    void OnDestroyed() override;

    void Show();
    void Hide();
    bool IsShowing() const { return showRoutine.IsRunning(); }

    // The visible name of a location: its localised code, else its default name.
    static std::string VisibleName(const LocationData::LocationSettings& settings);

    FIELDS_FRIEND(RegionCatchUI);

private:
    static engine::Routine ShowRoutine(engine::Ref<RegionCatchUI> self);

    RayEffect rays;
    engine::RoutineHandle showRoutine;
    engine::RoutineHandle waveRoutine;
    engine::ScopedSubscription catched;
};
RECORD_FIELDS(RegionCatchUI, content, rayParrent, locationNameText, baseUnlockText, onShowEffects);
