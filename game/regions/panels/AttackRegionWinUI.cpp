/*
 * Runs the region-defended screen from one hub event. OnStart puts the screen in its hidden state
 * (content at scale 0, touches let through) and subscribes; Show takes the touches, works out the
 * location name and restarts ShowRoutine, which plays the effects, waits and shrinks the content.
 * The name passes from Show to the routine through locationName, so it has to be set before the
 * routine starts.
 */
#include "game/regions/panels/AttackRegionWinUI.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/routine/Waits.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "game/foundation/hubs/UIController.h"
#include "game/foundation/startup/Singleton.h"
#include "game/foundation/world/LocationData.h"
#include "game/regions/attacks/RegionAttackController.h"
#include "game/regions/panels/RegionCatchUI.h"

void AttackRegionWinUI::OnStart() {
    if (engine::Image* image = tint.Get()) {
        image->SetAlpha(0.0f);
    }
    canvasGroup = Object().Find<engine::CanvasGroup>();
    if (engine::CanvasGroup* group = canvasGroup.Get()) {
        group->SetBlocksTouches(false);
        group->SetInteractable(false);
    }
    if (engine::Transform* body = contentWin.Get()) {
        body->SetLocalScale(glm::vec3(0.0f));
    }
    win = UIController::OnAttackRegionWin.SubscribeScoped([this] { Show(); });
}

// The handler captured a bare this, so the subscription is dropped here, before the object goes.
void AttackRegionWinUI::OnDestroyed() {
    win = engine::ScopedSubscription();
    rays.Stop();
}

void AttackRegionWinUI::Show() {
    if (engine::CanvasGroup* group = canvasGroup.Get()) {
        group->SetAlpha(1.0f);
        group->SetBlocksTouches(true);
        group->SetInteractable(true);
    }
    const auto* attacks = Singleton::TryGetSingleton<RegionAttackController>();
    // LocationData is only checked for being registered; the lookup itself goes through its static
    // GetLocationSettings.
    if (attacks != nullptr && Singleton::TryGetSingleton<LocationData>() != nullptr) {
        locationName = RegionCatchUI::VisibleName(
            LocationData::GetLocationSettings(attacks->CurAttackRegion.second));
    } else {
        engine::Log::Error("AttackRegionWinUI: no RegionAttackController or LocationData "
                           "registered; the defended screen names no location");
        // Cleared so that the name from an earlier show cannot appear again.
        locationName.clear();
    }
    // The letter wave is a routine of its own and is not ended by stopping showRoutine. Both are
    // stopped, or an old wave would go on writing to the label beside the new one.
    StopRoutine(showRoutine);
    StopRoutine(waveRoutine);
    showRoutine = StartRoutine(ShowRoutine(engine::Ref<AttackRegionWinUI>(*this)));
}

engine::Routine AttackRegionWinUI::ShowRoutine(engine::Ref<AttackRegionWinUI> self) {
    AttackRegionWinUI* screen = self.Get();
    for (auto& effect : screen->onShowEffects) {
        if (engine::ParticleEmitter* live = effect.Get()) {
            live->Object().SetActive(true);
            live->Play();
        }
    }
    co_await engine::NextFrame{};
    if ((screen = self.Get()) == nullptr) {
        co_return;
    }
    if (engine::Transform* body = screen->contentWin.Get()) {
        // A shrink left over from an earlier show would pull the scale back to 0 against this
        // growth.
        engine::Tweens::KillTarget(*body);
        engine::ScaleTo(*body, 1.0f, scaleSeconds)
            .SetEase(engine::Ease::InOutSine)
            .SetTarget(*body);
    }
    if (engine::CanvasGroup* ray = screen->rayParent.Get()) {
        screen->rays.Start(*ray);
    }
    screen->waveRoutine =
        screen->StartRoutine(LetterWave::Run(screen->locationNameText, screen->locationName));
    engine::Log::Info("region defended screen: '{}'", screen->locationName);
    // The wait starts together with the growth, so of the 3 s the content spends 0.5 s growing and
    // about 2.5 s at full size.
    co_await engine::WaitSeconds{showSeconds};
    if ((screen = self.Get()) == nullptr) {
        co_return;
    }
    screen->rays.Stop();
    if (engine::Transform* body = screen->contentWin.Get()) {
        engine::Ref<AttackRegionWinUI> ref = self;
        // The routine does not wait for this tween and ends while the content is still shrinking.
        // The callback therefore carries its own reference and looks the screen up again before
        // giving the touches back.
        engine::ScaleTo(*body, 0.0f, scaleSeconds)
            .SetEase(engine::Ease::InBack)
            .SetTarget(*body)
            .OnComplete([ref] {
                // Shrunk away: the game's controls work through the screen again.
                if (AttackRegionWinUI* live = ref.Get()) {
                    if (engine::CanvasGroup* group = live->canvasGroup.Get()) {
                        group->SetBlocksTouches(false);
                        group->SetInteractable(false);
                    }
                }
            });
    }
    for (auto& effect : screen->onShowEffects) {
        if (engine::ParticleEmitter* live = effect.Get()) {
            live->Stop();
            live->Object().SetActive(false);
        }
    }
}
