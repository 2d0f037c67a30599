#pragma once
// CatchMapRegionUI: the banner the map shows when it plays the capture of a region (a canvas
// group). Hidden when it starts, with its particle systems off; it shows on the hub's
// OnCatchMapRegion and hides on OnHideMap.
//
// CatchRegion: the content grows to scale 1 over 0.5 s (out-back) and the banner shows (alpha 1);
// the current location's name (its localised code, else its default name) goes into
// `locNameText`; the capture text (`catchRegionText`, set by its author) is emptied and typed back
// in over 1 s (rich text on), and then the letter wave runs once: character i rises 15 units over
// 0.3 s and comes back over 0.3 s along `textAnimationEase` (an easing name; out-quad when empty
// or unknown), the next one starting 0.07 s later. Meanwhile the particle systems switch on one
// by one, 100 ms apart, and all switch off 2000 ms after the last. The wave has ended when the
// last character is back: about 1 s + 0.07 s a character + 0.6 s after the banner opened.
// Hide: alpha 0, the content's animation stopped and its scale 0, the wave and the particles
// stopped.
//
//   { "type": "CatchMapRegionUI", "fields": { "catchRegionText": { "ref": "catch-text",
//     "component": "TextLabel" }, "locNameText": { ... }, "particles": [ ... ],
//     "textAnimationEase": "OutBack", "content": { "ref": "catch-content" } } }

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/routine/Routine.h"
#include "engine/serial/Fields.h"
#include "engine/ui/TextCharacters.h"
#include "engine/ui/TextLabel.h"

#include <string>
#include <vector>

// The name the map's banners show for a location: its localised name code when the language has
// it, else its default name ("" without location data).
std::string MapLocationName(int location);

class CatchMapRegionUI final : public engine::Component {
public:
    static constexpr float WaveRise = 15.0f;
    static constexpr float WaveHalf = 0.3f;
    static constexpr float WaveStep = 0.07f;

    engine::Ref<engine::TextLabel> catchRegionText;
    engine::Ref<engine::TextLabel> locNameText;
    std::vector<engine::Ref<engine::ParticleEmitter>> particles;
    std::string textAnimationEase;
    engine::Ref<engine::Transform> content;

    void OnStart() override;
    void OnDestroyed() override;

    void CatchRegion();
    void Hide();

    bool IsWaveRunning() const { return animationRoutine.IsRunning(); }
    // The capture text's letters as the wave moves them.
    const engine::TextCharacters& Letters() const { return letters; }

    FIELDS_FRIEND(CatchMapRegionUI);

private:
    static engine::Routine Show(engine::Ref<CatchMapRegionUI> self);
    static engine::Routine Wave(engine::Ref<CatchMapRegionUI> self);
    static engine::Routine Particles(engine::Ref<CatchMapRegionUI> self);
    void SetParticles(bool on);

    engine::TextCharacters letters;
    engine::RoutineHandle showRoutine;
    engine::RoutineHandle animationRoutine;
    engine::RoutineHandle particlesRoutine;
    std::vector<engine::ScopedSubscription> subscriptions;
};
RECORD_FIELDS(CatchMapRegionUI, catchRegionText, locNameText, particles, textAnimationEase,
              content);
