/*
 * Two small components that live off event subscriptions, taken on waking and given back by token
 * on destruction. One switches an object on or off from a quality level; the other passes a
 * renderer's visibility event on to code listeners and then to wired calls.
 */
#include "game/player/parts/CharacterShadow.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Renderer.h"
#include "game/foundation/save/GlobalSaveData.h"
#include "game/screens/AdaptivePerformanceController.h"

void CharacterShadow::OnWake() {
    subscription = AdaptivePerformanceController::OnQualityChangeEvent.Subscribe(
        *this, [this](int level) { OnQualityChange(level); });
    // Without the settings service (a tool scene, a test) the shadow starts hidden.
    const GlobalSaveData* settings = Singleton::TryGetSingleton<GlobalSaveData>();
    const bool known = settings != nullptr && settings->data != nullptr;
    // Level 1 stands for an unknown setting: only 0 shows the blob, so 1 keeps it hidden.
    OnQualityChange(known ? settings->data->qualitySettings.Value() : 1);
}

void CharacterShadow::OnDestroyed() {
    AdaptivePerformanceController::OnQualityChangeEvent.Unsubscribe(subscription);
}

void CharacterShadow::OnQualityChange(int qualityLevel) {
    if (engine::SceneObject* blob = shadow.Get()) {
        blob->SetActive(qualityLevel == 0);
    }
}

void BecomeVisibleChecker::OnWake() {
    engine::Renderer* renderer = Object().Find<engine::Renderer>();
    if (renderer == nullptr) {
        engine::Log::Warning("BecomeVisibleChecker on '{0}' has no renderer; it never reports",
                             Object().Name());
        return;
    }
    subscription = renderer->BecameVisible().Subscribe(*this, [this] { Relay(); });
}

void BecomeVisibleChecker::OnDestroyed() {
    // The renderer is looked up again rather than kept, so one that has gone by now is simply
    // skipped.
    if (engine::Renderer* renderer = Object().Find<engine::Renderer>()) {
        renderer->BecameVisible().Unsubscribe(subscription);
    }
}

void BecomeVisibleChecker::Relay() {
    // Code listeners hear the event even when no call is wired; the return below skips only the
    // wired calls and their log line.
    OnBecomeVisible.Raise();
    if (OnBecomeVisibleCalls.Empty()) {
        return;
    }
    engine::Log::Info("visible checker '{}': seen, OnBecomeVisible makes {} call(s)",
                      Object().Name(), OnBecomeVisibleCalls.Size());
    OnBecomeVisibleCalls.Raise();
}
