#pragma once
// BlockerWatch: what a blocker's checker (gold tickets, keys) follows of its blocker: the hero's
// entries into its area for as long as both live, and the end of its loading once (the first
// check runs then). Held by value in the checker; Release in the checker's OnDestroyed drops
// whatever is still subscribed. Handlers are bound to the owner, so none runs after it is gone.

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/interaction/blockers/BlockerBase.h"

#include <functional>
#include <utility>

class BlockerWatch {
public:
    void Watch(BlockerBase& blocker, const engine::Identity& owner, std::function<void()> onEnter,
               std::function<void()> onLoaded) {
        watched = &blocker;
        enterToken = blocker.OnPlayerEnterInArea.Subscribe(owner, std::move(onEnter));
        loadingToken = blocker.SubscribeOnLoadingEnd(owner, std::move(onLoaded));
        loadingSubscribed = true;
    }
    // The blocker watched, while it lives; null before Watch.
    BlockerBase* Blocker() const { return watched.Get(); }
    // The loading's end is heard once: called first thing from its handler.
    void LoadingHeard() {
        if (BlockerBase* blocker = watched.Get(); blocker != nullptr && loadingSubscribed) {
            blocker->UnsubscribeOnLoadingEnd(loadingToken);
        }
        loadingSubscribed = false;
    }
    void Release() {
        if (BlockerBase* blocker = watched.Get()) {
            blocker->OnPlayerEnterInArea.Unsubscribe(enterToken);
            if (loadingSubscribed) {
                blocker->UnsubscribeOnLoadingEnd(loadingToken);
            }
        }
        loadingSubscribed = false;
    }

private:
    engine::Ref<BlockerBase> watched;
    engine::EventToken enterToken = 0;
    engine::EventToken loadingToken = 0;
    bool loadingSubscribed = false;
};
