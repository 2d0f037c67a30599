#pragma once
// AttackRegionWinUI: the region-defended screen. On the hub's OnAttackRegionWin it shows the
// attacked location's visible name (the counter-attack controller's CurAttackRegion) bouncing
// letter by letter, with rays and particles, for 3 s; then its content shrinks away.
//
// Touches: at start its own canvas group lets touches through; a show makes it opaque and
// touch-catching; once the content has shrunk after a show it lets touches through again, so the
// screen never keeps the game's controls from working (the group's alpha stays 1).
//
//   { "type": "AttackRegionWinUI", "fields": { "contentWin": ..., "locationNameText": ...,
//     "onShowEffects": [ ... ], "rayParent": ..., "tint": ... } }

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/routine/Routine.h"
#include "engine/serial/Fields.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/regions/panels/RegionPanelEffects.h"

#include <string>
#include <vector>

class AttackRegionWinUI final : public engine::Component {
public:
    static constexpr float showSeconds = 3.0f;
    static constexpr float scaleSeconds = 0.5f;

    engine::Ref<engine::Transform> contentWin;
    engine::Ref<engine::TextLabel> locationNameText;
    std::vector<engine::Ref<engine::ParticleEmitter>> onShowEffects;
    engine::Ref<engine::CanvasGroup> rayParent;
    engine::Ref<engine::Image> tint;

    engine::Ref<engine::CanvasGroup> canvasGroup;
    std::string locationName;

    void OnStart() override;
    void OnDestroyed() override;
    void Show();
    bool IsShowing() const { return showRoutine.IsRunning(); }

    FIELDS_FRIEND(AttackRegionWinUI);

private:
    static engine::Routine ShowRoutine(engine::Ref<AttackRegionWinUI> self);

    RayEffect rays;
    engine::RoutineHandle showRoutine;
    engine::RoutineHandle waveRoutine;
    engine::ScopedSubscription win;
};
RECORD_FIELDS(AttackRegionWinUI, contentWin, locationNameText, onShowEffects, rayParent, tint);
