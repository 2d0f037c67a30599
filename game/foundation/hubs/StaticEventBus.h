#pragma once
// StaticEventBus: the few game-wide moments that objects in different places react to without
// knowing each other or meeting at a scene object: the region-capture animation, the world map's
// opening and closing, the hero's level-up animation and the freeing of the pet dog.
//
// A static class: the events live for the whole run, across scene loads, and their listeners stay
// until they remove themselves. A listener that lives in a scene subscribes with itself as owner
// (or keeps its token and removes it when destroyed), since nothing here is cleared on a load.
// Each raise calls the handlers in the order they were added, on the list as it was when the raise
// began (a handler that removes itself during a raise is still called by it), and does nothing
// when there are none. Main thread only.

#include "engine/core/Event.h"

class StaticEventBus {
public:
    StaticEventBus() = delete;

    static inline engine::Event<> OnRegionCatchAnimationStartEvent;
    static inline engine::Event<> OnRegionCatchAnimationEndEvent;
    static inline engine::Event<> OnMapShow;
    static inline engine::Event<> OnMapHide;
    static inline engine::Event<> OnLevelUpAnimationStart;
    static inline engine::Event<> OnLevelUpAnimationEnd;
    static inline engine::Event<> OnDogUncaged;

    static void InvokeOnRegionCatchAnimationStartEvent() {
        OnRegionCatchAnimationStartEvent.Raise();
    }
    static void InvokeOnRegionCatchAnimationEndEvent() { OnRegionCatchAnimationEndEvent.Raise(); }
    static void InvokeOnMapShow() { OnMapShow.Raise(); }
    // After UIController's own OnHideMap, when the map closes.
    static void InvokeOnMapHide() { OnMapHide.Raise(); }
    static void InvokeOnLevelUpAnimationStart() { OnLevelUpAnimationStart.Raise(); }
    // Spelled with a doubled O, as its callers name it.
    static void InvokeOOnLevelUpAnimationEnd() { OnLevelUpAnimationEnd.Raise(); }
    static void InvokeOnDogUncaged() { OnDogUncaged.Raise(); }
};
