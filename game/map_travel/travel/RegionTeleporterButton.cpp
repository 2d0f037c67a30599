/*
 * Turns a tap on a map button into a trip to its location, and pulses the button's effect sprite.
 * Touched decides whether a trip happens and whether an advertisement comes first; both ways end
 * in Travel, which closes the map, loads the location and places the hero. Travel is static and
 * works from a copied key, so it needs nothing from the button. The effect's scale is taken once
 * on waking and is the base that StartEffect and StopEffect return to.
 */
#include "game/map_travel/travel/RegionTeleporterButton.h"

#include "engine/core/Log.h"
#include "engine/routine/Waits.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "game/foundation/hubs/UIController.h"
#include "game/foundation/startup/Coroutines.h"
#include "game/foundation/startup/Singleton.h"
#include "game/foundation/world/SceneController.h"
#include "game/player/hero/PlayerController.h"
#include "game/regions/attacks/RegionAttackController.h"
#include "game/shop_ads/ADSController.h"

// Taken before a pulse can change the scale. Without an effect the base stays at 1.
void RegionTeleporterButton::OnWake() {
    if (const engine::SpriteView* pulse = effect.Get()) {
        effectStartScale = pulse->GetTransform().LocalScale();
    }
}

void RegionTeleporterButton::Touched() {
    auto* scenes = Singleton::TryGetSingleton<SceneController>();
    if (scenes == nullptr) {
        engine::Log::Error("fast travel to {}: no scene controller", locationKey);
        return;
    }
    if (scenes->curLocationKey == locationKey) {
        engine::Log::Info("fast travel: already in location {}", locationKey);
        return;
    }
    UIController::InvokeOnMapTeleportPressed();
    // Copied so that the callbacks below capture a plain number and not the button, which may be
    // gone when the advertisement closes.
    const int key = locationKey;
    if (ADSController::isInterstitialAvailable(FastTravelPlace, 0) &&
        !ADSController::CountdownProcess && scenes->IsGamePassed()) {
        engine::Log::Info("fast travel to {}: an interstitial first", key);
        ADSController::interstitialShowCountdown(FastTravelPlace, [key] {
            ADSController::showInterstitial(
                FastTravelPlace, [key] { Coroutines::StartRoutine(Travel(key, DelayAfterAd)); }, 0);
        });
        return;
    }
    engine::Log::Info("fast travel to {}", key);
    Coroutines::StartRoutine(Travel(key, DelayWithoutAd));
}

engine::Routine RegionTeleporterButton::Travel(int key, float delay) {
    UIController::InvokeOnCloseMap();
    co_await engine::WaitSeconds{delay};
    // Looked up after the delay, and again after the load, since a pointer from before a wait may
    // no longer be valid.
    auto* scenes = Singleton::TryGetSingleton<SceneController>();
    if (scenes == nullptr) {
        co_return;
    }
    co_await scenes->LoadLocation(key);
    co_await engine::WaitRealSeconds{PlaceDelay};
    scenes = Singleton::TryGetSingleton<SceneController>();
    auto* hero = Singleton::TryGetSingleton<PlayerController>();
    if (scenes == nullptr || hero == nullptr) {
        co_return;
    }
    // The end of the wait does not prove arrival. If the trip was to 5 and the current key is
    // still 3, the hero stays where he is.
    if (scenes->IsLoading() || scenes->curLocationKey != key ||
        scenes->CurLocationController() == nullptr) {
        engine::Log::Info("fast travel: location {} did not load, the hero is not moved", key);
        co_return;
    }
    const auto* attacks = Singleton::TryGetSingleton<RegionAttackController>();
    // A running attack counts just when the second part of its region pair equals the target key;
    // an attack elsewhere leaves the normal arrival point in use.
    const bool attacked =
        attacks != nullptr && attacks->isAttacking && attacks->CurAttackRegion.second == key;
    const glm::vec3 target = attacked
                                 ? scenes->GetClosestPlayerSpawnPoint(hero->GetPosition(), true)
                                 : scenes->GetStartLocTilePos();
    engine::Log::Info("fast travel: the hero arrives in location {}{}", key,
                      attacked ? " at the spawn point nearest to him (under attack)" : "");
    hero->TeleportPlayer(target + glm::vec3(0.0f, 1.0f, 0.0f));
}

void RegionTeleporterButton::StartEffect(float time) {
    engine::SpriteView* pulse = effect.Get();
    if (pulse == nullptr) {
        return;
    }
    engine::Transform& t = pulse->GetTransform();
    // The scale tween belongs to the transform and the fade to the sprite, so both targets are
    // cleared. Otherwise a repeated call would stack endless loops.
    engine::Tweens::KillTarget(t);
    engine::Tweens::KillTarget(*pulse);
    // The loop restarts from the scale found here. Without the reset, a call in mid-pulse at 1.5
    // times the base would loop from 1.5 to 2 and not from 1 to 2.
    t.SetLocalScale(effectStartScale);
    engine::ScaleTo(t, effectStartScale * 2.0f, time)
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1, engine::LoopMode::Restart);
    // Full alpha has to be in place before the fade below, which reads its starting value from the
    // tint.
    pulse->SetTint({1.0f, 1.0f, 1.0f, 1.0f});
    engine::Ref<engine::SpriteView> held(*pulse);
    engine::Tweens::Value<float>([held] { return held ? held->Tint().a : 0.0f; },
                                 [held](const float& a) {
                                     if (engine::SpriteView* v = held.Get()) {
                                         v->SetTint({1.0f, 1.0f, 1.0f, a});
                                     }
                                 },
                                 0.0f, time)
        .SetEase(engine::Ease::InCubic)
        .SetLoops(-1, engine::LoopMode::Restart)
        .SetTarget(*pulse);
}

void RegionTeleporterButton::StopEffect() {
    // The attack view's endless pulse of the button itself ends here too: a hidden button that
    // kept pulsing would grow back on screen.
    engine::Tweens::KillTarget(GetTransform());
    GetTransform().SetLocalScale(glm::vec3(0.0f));
    engine::SpriteView* pulse = effect.Get();
    if (pulse == nullptr) {
        return;
    }
    engine::Tweens::KillTarget(pulse->GetTransform());
    engine::Tweens::KillTarget(*pulse);
    // This tween is on the effect's transform, so a StartEffect within the half second ends it
    // before pulsing again.
    engine::ScaleTo(pulse->GetTransform(), effectStartScale, 0.5f);
}
