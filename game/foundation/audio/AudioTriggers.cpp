/*
 * Turns the hero's enter and exit events into calls on AudioService's static operations. Both
 * triggers resolve their PlayerTrigger through one helper in OnStart and hold the subscriptions in
 * a member, because the lambdas capture this and must not outlive the component. AudioTrigger adds
 * cooldowns and a looping routine on top, while the listener rotator works apart from them, every
 * update.
 */
#include "game/foundation/audio/AudioTriggers.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/CameraView.h"
#include "game/foundation/audio/AudioService.h"

#include <algorithm>

namespace {

// A found trigger is written back into the caller's field, so a reference that is already set
// skips the lookup. On null the callers subscribe to nothing.
PlayerTrigger* TriggerOf(engine::Component& owner, engine::Ref<PlayerTrigger>& trigger) {
    if (!trigger) {
        trigger = engine::Ref<PlayerTrigger>(owner.Object().Find<PlayerTrigger>());
        if (!trigger) {
            engine::Log::Error("{} on '{}' has no PlayerTrigger; it stays silent", owner.TypeName(),
                               owner.Object().Name());
        }
    }
    return trigger.Get();
}

} // namespace

void AudioAreaTrigger::OnStart() {
    PlayerTrigger* trigger = TriggerOf(*this, playerTrigger);
    if (trigger == nullptr) {
        return;
    }
    subscriptions.push_back(trigger->OnPlayerEnter.SubscribeScoped(
        [this](PlayerController&) { AudioService::PlayAreaSound(areaSound, fadeTime); }));
    subscriptions.push_back(trigger->OnPlayerExit.SubscribeScoped(
        [this](PlayerController&) { AudioService::StopAreaSound(areaSound, fadeTime); }));
}

void AudioAreaTrigger::OnDestroyed() {
    subscriptions.clear();
}

void AudioTrigger::OnStart() {
    PlayerTrigger* trigger = TriggerOf(*this, playerTrigger);
    if (trigger == nullptr) {
        return;
    }
    // The cooldown can mute the enter sound, but the area routine starts regardless.
    subscriptions.push_back(trigger->OnPlayerEnter.SubscribeScoped([this](PlayerController&) {
        PlayOnEnterSound();
        PlayOnAreaSound(true);
    }));
    subscriptions.push_back(trigger->OnPlayerExit.SubscribeScoped([this](PlayerController&) {
        PlayOnExitSound();
        PlayOnAreaSound(false);
    }));
}

void AudioTrigger::OnDestroyed() {
    subscriptions.clear();
}

// Needs a non-empty list, since an element is read even when there are no keys.
void AudioTrigger::PlayRandom(const std::vector<AudioKey>& keys) {
    int index = engine::GameRandom().Range(0, static_cast<int>(keys.size()));
    AudioService::PlaySound(keys[static_cast<std::size_t>(index)], &GetTransform());
}

void AudioTrigger::PlayOnEnterSound() {
    const double now = engine::GameClock().Time();
    // With a cooldown of 1 and the last sound at 10.0, an entry at 10.5 is silent and one at 11.0
    // plays. A silent entry leaves the stored time alone, so repeated entries don't prolong the
    // cooldown.
    if (onEnterSounds.empty() || (playedEnter && now < lastOnTriggerEnterTime + onEnterCooldown)) {
        return;
    }
    PlayRandom(onEnterSounds);
    lastOnTriggerEnterTime = now;
    playedEnter = true;
}

void AudioTrigger::PlayOnExitSound() {
    const double now = engine::GameClock().Time();
    if (onExitSounds.empty() || (playedExit && now < lastOnTriggerExitTime + onExitCooldown)) {
        return;
    }
    PlayRandom(onExitSounds);
    lastOnTriggerExitTime = now;
    playedExit = true;
}

void AudioTrigger::PlayOnAreaSound(bool play) {
    // Stopping the old routine first keeps two enters in a row from running two loops.
    if (areaRoutine.IsRunning()) {
        StopRoutine(areaRoutine);
    }
    areaRoutine = {};
    if (play && !onAreaSounds.empty()) {
        areaRoutine = StartRoutine(AreaSounds());
    }
}

engine::Routine AudioTrigger::AreaSounds() {
    while (!onAreaSounds.empty()) {
        // Ordering the pair lets authored values of (7, 4) work like (4, 7). The pause precedes
        // the sound, so nothing plays at the moment of entering.
        const float low = std::min(onAreaRandomCooldown.x, onAreaRandomCooldown.y);
        const float high = std::max(onAreaRandomCooldown.x, onAreaRandomCooldown.y);
        co_await engine::WaitSeconds{engine::GameRandom().Range(low, high)};
        PlayRandom(onAreaSounds);
    }
}

void AudioListenerRotator::OnStart() {
    if (engine::CameraView* camera = engine::CameraView::Main()) {
        mainCamera = engine::Ref<engine::Transform>(camera->GetTransform());
    }
}

void AudioListenerRotator::OnUpdate() {
    engine::Transform* camera = mainCamera.Get();
    if (camera == nullptr) {
        return;
    }
    glm::vec3 own = GetTransform().WorldEuler();
    // Only the y angle is taken over: own angles (10, 20, 0) with a camera y of 90 become (10, 90,
    // 0).
    GetTransform().SetWorldEuler({own.x, camera->WorldEuler().y, own.z});
}
