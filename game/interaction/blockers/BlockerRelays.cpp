/*
 * Each relay listens to one blocker and passes its event on as a scene event. OnWake resolves the
 * blocker and subscribes, Relay logs and raises, and OnDestroyed unsubscribes with the stored
 * token. Without a blocker, OnWake logs an error and leaves the relay unsubscribed.
 */
#include "game/interaction/blockers/BlockerRelays.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

void BlockerEventer::OnWake() {
    BlockerBase* target = blocker.Get();
    if (target == nullptr) {
        engine::Log::Error("blocker eventer '{}': no blocker; it never fires", Object().Name());
        return;
    }
    // Remembers the blocker actually subscribed to, so OnDestroyed returns the token to that one
    // even if the public field is changed later.
    subscribed = target;
    token = target->SubscribeOnOpended(*this, [this] { Relay(); });
}

void BlockerEventer::Relay() {
    engine::Log::Info("blocker eventer '{}': '{}' is open, OnBlockerOpened makes {} call(s)",
                      Object().Name(), subscribed ? subscribed->Object().Name() : "?",
                      OnBlockerOpened.Size());
    OnBlockerOpened.Raise();
}

void BlockerEventer::OnDestroyed() {
    if (BlockerBase* target = subscribed.Get()) {
        target->UnsubscribeOnOpended(token);
    }
}

void BlockerOpenActionHelper::OnWake() {
    BlockerBase* target = targetBlocker.Get();
    if (target == nullptr) {
        target = Object().Find<BlockerBase>();
        // The fallback is written back to the field, so after waking it names the blocker in use.
        targetBlocker = target;
    }
    if (target == nullptr) {
        engine::Log::Error("blocker open action '{}': no blocker; it never fires", Object().Name());
        return;
    }
    subscribed = target;
    token = target->OnUnlocked.Subscribe(*this, [this] { Relay(); });
}

void BlockerOpenActionHelper::Relay() {
    engine::Log::Info("blocker open action '{}': '{}' opened, OnBlockerOpenEvent makes {} call(s)",
                      Object().Name(), subscribed ? subscribed->Object().Name() : "?",
                      OnBlockerOpenEvent.Size());
    OnBlockerOpenEvent.Raise();
}

void BlockerOpenActionHelper::OnDestroyed() {
    // Null when OnWake found no blocker, and then there is no subscription to end.
    if (BlockerBase* target = subscribed.Get()) {
        target->OnUnlocked.Unsubscribe(token);
    }
}
