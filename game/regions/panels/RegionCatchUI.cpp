/*
 * Plays the capture celebration as a timed sequence and then hands over to the map. The capture
 * event stores the location's settings first and then calls Show, which restarts ShowRoutine; that
 * routine brings in the panel, rays and name, waits, and calls Hide before announcing the map. The
 * name animation runs as a separate routine alongside it, so both handles have to be stopped on a
 * restart.
 */
#include "game/regions/panels/RegionCatchUI.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/routine/Waits.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiTweens.h"
#include "game/foundation/audio/AudioKey.h"
#include "game/foundation/audio/AudioService.h"
#include "game/foundation/hubs/StaticEventBus.h"
#include "game/foundation/hubs/UIController.h"
#include "game/foundation/localisation/Localization.h"
#include "game/foundation/startup/Singleton.h"
#include "game/foundation/world/SceneController.h"

std::string RegionCatchUI::VisibleName(const LocationData::LocationSettings& settings) {
    const LocalizedMessage message = LocalizationHelper::GetLocalizedMessage(settings.locationCode);
    return message.hasLocalization ? message.text : settings.defaultLocationName;
}

void RegionCatchUI::OnStart() {
    Hide();
    catched = UIController::OnRegionCatched.SubscribeScoped([this] {
        const SceneController* scene = Singleton::TryGetSingleton<SceneController>();
        if (scene == nullptr || Singleton::TryGetSingleton<LocationData>() == nullptr) {
            engine::Log::Error("RegionCatchUI: no SceneController or LocationData registered; the "
                               "capture shows no location");
            // Empties the settings so that the name of an earlier capture is not shown again.
            locationSettings = {};
        } else {
            locationSettings = LocationData::GetLocationSettings(scene->curLocationKey);
        }
        Show();
    });
}

void RegionCatchUI::OnDestroyed() {
    catched = engine::ScopedSubscription();
    rays.Stop();
}

void RegionCatchUI::Hide() {
    rays.Stop();
    if (engine::CanvasGroup* panel = content.Get()) {
        // The fade is bound to the panel and the scale to its transform, so stopping both takes
        // two calls.
        engine::Tweens::KillTarget(*panel);
        engine::Tweens::KillTarget(panel->GetTransform());
        engine::FadeTo(*panel, 0.0f, 1.0f).SetTarget(*panel);
        engine::ScaleTo(panel->GetTransform(), 0.0f, 1.0f)
            .SetEase(engine::Ease::InBack)
            .SetTarget(panel->GetTransform());
    }
    if (engine::CanvasGroup* ray = rayParrent.Get()) {
        // Stopping the rays resets the alpha only of a group they were started on. This fade
        // covers the case where they never ran, such as the first Hide on waking.
        engine::FadeTo(*ray, 0.0f, 0.5f).SetTarget(*ray);
    }
}

void RegionCatchUI::Show() {
    if (engine::TextLabel* line = baseUnlockText.Get()) {
        line->Object().SetActive(locationSettings.isLocationHaveMainBase);
    }
    if (engine::TextLabel* name = locationNameText.Get()) {
        // Blanks the previous name, which would otherwise stay up until the wave sets the new text
        // a frame later.
        name->SetText("");
    }
    StopRoutine(showRoutine);
    StopRoutine(waveRoutine);
    showRoutine = StartRoutine(ShowRoutine(engine::Ref<RegionCatchUI>(*this)));
}

engine::Routine RegionCatchUI::ShowRoutine(engine::Ref<RegionCatchUI> self) {
    RegionCatchUI* screen = self.Get();
    for (auto& effect : screen->onShowEffects) {
        if (engine::ParticleEmitter* live = effect.Get()) {
            live->Object().SetActive(true);
            live->Play();
        }
    }
    co_await engine::NextFrame{};
    // The screen can be destroyed during any wait, so the pointer is fetched again after each one
    // and the routine ends if it is gone.
    if ((screen = self.Get()) == nullptr) {
        co_return;
    }
    if (engine::CanvasGroup* panel = screen->content.Get()) {
        engine::Tweens::KillTarget(*panel);
        engine::Tweens::KillTarget(panel->GetTransform());
        engine::FadeTo(*panel, 1.0f, 0.5f).SetTarget(*panel);
        engine::ScaleTo(panel->GetTransform(), 1.0f, 1.0f)
            .SetEase(engine::Ease::OutBounce)
            .SetTarget(panel->GetTransform());
    }
    if (engine::CanvasGroup* ray = screen->rayParrent.Get()) {
        screen->rays.Start(*ray);
    }
    // The wave is not awaited; the five seconds below run alongside it. By LetterWave::Seconds a
    // 13-letter name takes 3 x (1.3 + 0.3) = 4.8 s and fits, while 14 letters take 5.1 s and run
    // slightly into the hide.
    screen->waveRoutine = screen->StartRoutine(
        LetterWave::Run(screen->locationNameText, VisibleName(screen->locationSettings)));
    AudioService::PlaySound(AudioKey::Region_Catched);
    engine::Log::Info("region captured screen: '{}'", VisibleName(screen->locationSettings));
    co_await engine::WaitSeconds{showSeconds};
    if ((screen = self.Get()) == nullptr) {
        co_return;
    }
    screen->Hide();
    UIController::InvokeOnShowMap();
    StaticEventBus::InvokeOnMapShow();
}
