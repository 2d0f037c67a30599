/*
 * Turns hub, scene and boat events into the state of one button, and runs two routines: one that
 * opens the map and one that counts down an attack. A finished location load places the map
 * object, which Open then needs. mapShown, set by Open and cleared by HideMap, keeps delayed
 * handlers from waking the button while the map is up. Starting either routine first stops its
 * predecessor, so at most one of each is running. The routines and event handlers reach the
 * component through a Ref and look it up again after waiting, since it may be gone by then.
 */
#include "game/map_travel/opening/OpenMapButton.h"

#include "engine/core/Clone.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/CameraView.h"
#include "engine/routine/Waits.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "game/foundation/audio/AudioKey.h"
#include "game/foundation/audio/AudioService.h"
#include "game/foundation/hubs/StaticEventBus.h"
#include "game/foundation/hubs/UIController.h"
#include "game/foundation/startup/Singleton.h"
#include "game/foundation/world/SceneController.h"
#include "game/map_travel/opening/MapController.h"
#include "game/map_travel/vehicles/BoatController.h"
#include "game/player/camera/CameraController.h"
#include "sdk/ZellKit.h"
#include "sdk/ZellKitGameConfig.h"

#include <fmt/format.h>

#include <algorithm>

bool OpenMapButton::MapEnabled() {
    return ZellKit::gameConfig().IsMapEnabled != 0;
}

void OpenMapButton::OnStart() {
    using Self = engine::Ref<OpenMapButton>;
    Self self(*this);
    auto add = [this](engine::ScopedSubscription s) {
        subscriptions.push_back(std::move(s));
    };
    // -1 stands for the hero's own location; a lost region passes its real key instead.
    add(UIController::OnShowMap.SubscribeScoped([self] {
        if (OpenMapButton* b = self.Get()) {
            b->OnOpenMapButtonClick(-1);
        }
    }));
    add(UIController::OnAttackRegionLose.SubscribeScoped([self](int location) {
        if (OpenMapButton* b = self.Get()) {
            b->OnOpenMapButtonClick(location); // the frame shows the lost screen (MapContentUI)
        }
    }));
    add(UIController::OnEnterLocation.SubscribeScoped([self](int location) {
        if (OpenMapButton* b = self.Get()) {
            b->EnterLocation(location);
        }
    }));
    add(UIController::OnAttackRegion.SubscribeScoped(
        [self](int location, const ui_events::Callback& callback) {
            if (OpenMapButton* b = self.Get()) {
                b->AttackRegion(location, callback);
            }
        }));
    add(UIController::OnStopRegionAttackBG.SubscribeScoped([self] {
        if (OpenMapButton* b = self.Get()) {
            b->HideAttackContent();
        }
    }));
    add(UIController::OnLocationLoadTrigger.SubscribeScoped([self](bool entered) {
        if (OpenMapButton* b = self.Get()) {
            b->EnterLoadTrigger(entered);
        }
    }));
    // This flag is read by the wait in Open, so an opening asked for under the perk screen is put
    // off, not dropped.
    add(UIController::OnModifiersUIShow.SubscribeScoped([self] {
        if (OpenMapButton* b = self.Get()) {
            b->modifiersShowed = true;
        }
    }));
    add(UIController::OnModifiersUIHide.SubscribeScoped([self] {
        if (OpenMapButton* b = self.Get()) {
            b->modifiersShowed = false;
        }
    }));
    add(BoatController::OnBoatUse.SubscribeScoped([self](bool isMount, BoatController* boat) {
        if (OpenMapButton* b = self.Get()) {
            b->UseBoat(isMount, boat);
        }
    }));
    // The scene service is looked up once, here. It must be registered before this runs, or the
    // load events are never heard and no map gets placed.
    if (auto* scenes = Singleton::TryGetSingleton<SceneController>()) {
        add(scenes->OnLocationLoadStartEvent.SubscribeScoped([self](int) {
            if (OpenMapButton* b = self.Get()) {
                b->SetInteractable(false);
            }
        }));
        add(scenes->OnLocationLoadEndEvent.SubscribeScoped([self](int key) {
            if (OpenMapButton* b = self.Get()) {
                // The map is placed before the button is woken, so a press after a load finds a
                // map to open.
                b->SpawnMap(key);
                b->TryToShowButton(key);
            }
        }));
    }
    if (engine::Button* button = openMapButton.Get()) {
        add(button->OnClick.SubscribeScoped([self] {
            if (OpenMapButton* b = self.Get()) {
                b->OnOpenMapButtonClick(-1);
            }
        }));
        button->Object().SetActive(false);
    }
    // The panel and dot start at zero scale because ScaleAttackContent grows them from whatever
    // scale they have.
    for (engine::Transform* part : {attackRegionContent.Get(), dot.Get()}) {
        if (part != nullptr) {
            part->SetLocalScale(glm::vec3(0.0f));
        }
    }
}

void OpenMapButton::OnDestroyed() {
    subscriptions.clear();
}

void OpenMapButton::SetInteractable(bool value) {
    if (engine::Button* button = openMapButton.Get()) {
        button->SetInteractable(value);
    }
}

bool OpenMapButton::CheckLocationIsCorrect(int location) const {
    return std::find(enableMapLocation.begin(), enableMapLocation.end(), location) !=
           enableMapLocation.end();
}

// With enabled locations 2 and 3, entering 2 gives a visible, working button, entering 5 a visible
// but blocked one, and entering 0 leaves it as it was.
void OpenMapButton::EnterLocation(int location) {
    if (!MapEnabled()) {
        return;
    }
    engine::Button* button = openMapButton.Get();
    if (button == nullptr) {
        return;
    }
    if (CheckLocationIsCorrect(location)) {
        button->SetInteractable(true);
        button->Object().SetActive(true);
    } else if (location != 0) {
        button->Object().SetActive(true);
        button->SetInteractable(false);
    }
}

// Changes only whether the button reacts; making it visible is left to EnterLocation. mapShown is
// tested after the delay, not before, because the map may open in between. The real clock keeps
// the delay independent of game time.
void OpenMapButton::TryToShowButton(int location) {
    if (!CheckLocationIsCorrect(location)) {
        return;
    }
    engine::Ref<OpenMapButton> self(*this);
    engine::Tweens::After(
        0.1f,
        [self] {
            if (OpenMapButton* b = self.Get(); b != nullptr && !b->mapShown) {
                b->SetInteractable(true);
            }
        },
        engine::TweenClock::Real);
}

void OpenMapButton::EnterLoadTrigger(bool isEnter) {
    if (isEnter) {
        SetInteractable(false);
        return;
    }
    const auto* scenes = Singleton::TryGetSingleton<SceneController>();
    // Leaving the trigger wakes the button only where the map may be opened and is not already
    // open; otherwise it stays blocked.
    if (scenes != nullptr && CheckLocationIsCorrect(scenes->curLocationKey) && !mapShown) {
        SetInteractable(true);
    }
}

// Scale is used because EnterLocation sets the active flag: a location entered during the ride
// would otherwise bring the button back into view.
void OpenMapButton::UseBoat(bool isMount, BoatController* /*boat*/) {
    if (engine::Button* button = openMapButton.Get()) {
        button->GetTransform().SetLocalScale(glm::vec3(isMount ? 0.0f : 1.0f));
    }
}

void OpenMapButton::ButtonInteractable(bool isRestrictInteract) {
    SetInteractable(!isRestrictInteract);
}

void OpenMapButton::SpawnMap(int locationKey) {
    // Keys 0 and 1 place nothing, and a map that already exists is kept, so later loads pass
    // through here without effect.
    if (locationKey <= 1 || mapObject) {
        return;
    }
    const MapObjectController* prefab = mapObjectPrefab.Get();
    if (prefab == nullptr) {
        engine::Log::Error("map button: no map template; the map cannot open");
        return;
    }
    engine::CameraView* camera = engine::CameraView::Main();
    // Without a main camera the clone gets no parent. Open and HideMap mix local and world
    // positions, so the parent matters to where the map ends up.
    MapObjectController& made =
        engine::Clone(*prefab, camera != nullptr ? &camera->GetTransform() : nullptr);
    made.Object().SetActive(true);
    made.GetTransform().SetWorldPosition({1000.0f, 0.0f, 0.0f});
    mapObject = engine::Ref<MapObjectController>(made);
    engine::Log::Info("map: placed under the main camera");
}

void OpenMapButton::OnOpenMapButtonClick(int locKey) {
    if (!MapEnabled()) {
        return;
    }
    SetInteractable(false);
    // Stopping the pending opening means that two requests in quick succession give one opening,
    // with the key of the later one.
    StopRoutine(openRoutine);
    openRoutine = StartRoutine(Open(engine::Ref<OpenMapButton>(*this), locKey));
}

// Static, with the Ref taken by value, so the routine's own frame keeps it across every wait and
// no bare this pointer is held.
engine::Routine OpenMapButton::Open(engine::Ref<OpenMapButton> self, int locKey) {
    co_await engine::WaitSeconds{0.05};
    // The condition also turns false when the component is gone, so the wait cannot hang on a
    // destroyed button.
    co_await engine::WaitWhile{[self] {
        return self && self->modifiersShowed;
    }};
    OpenMapButton* button = self.Get();
    if (button == nullptr) {
        co_return;
    }
    AudioService::PlaySound(AudioKey::Map_Open);
    MapObjectController* map = button->mapObject.Get();
    if (map == nullptr) {
        engine::Log::Warning("map: no map has been placed yet; nothing opens");
        co_return;
    }
    if (!button->mapInited) {
        // Set before the frame's wait: if the routine is stopped during that frame, the next
        // opening does not run FirstInit a second time.
        button->mapInited = true;
        map->FirstInit();
        co_await engine::NextFrame{};
    }
    // Both pointers are fetched again because the button or the map may have been destroyed during
    // the frame.
    button = self.Get();
    map = button != nullptr ? button->mapObject.Get() : nullptr;
    if (map == nullptr) {
        co_return;
    }
    button->mapShown = true;
    // With the default offset the map starts at depth 1 and slides to 0.7. Setting all three axes
    // also undoes the place where the last close left it.
    map->GetTransform().SetLocalPosition({0.0f, 0.0f, button->mapObjectSpawnOffset.z + 1.0f});
    map->Open(locKey);
    if (auto* service = Singleton::TryGetSingleton<MapController>()) {
        service->ShowMap();
    }
    if (auto* camera = Singleton::TryGetSingleton<CameraController>()) {
        camera->OpenMap(true, 500);
    }
    engine::Log::Info("map: open on {}", locKey == -1 ? std::string("the hero's location")
                                                      : fmt::format("location {}", locKey));
    co_await engine::MoveAxisTo(map->GetTransform(), engine::Axis::Z, 0.7f, 0.6f);
}

void OpenMapButton::HideMap() {
    // Stopped first, so an opening still in its waits cannot show the map after it was closed.
    StopRoutine(openRoutine);
    mapShown = false;
    SetInteractable(true);
    if (MapObjectController* map = mapObject.Get()) {
        map->FadeBG(0.3f);
        engine::Transform& t = map->GetTransform();
        // Ends a slide still running from the opening, so that it does not move the map while the
        // closing slide does.
        engine::Tweens::KillTarget(t);
        engine::Ref<MapObjectController> held(*map);
        // The target is relative to the present height: from 0 it slides to -4. The Ref lets the
        // completion step skip a map destroyed meanwhile.
        engine::MoveAxisTo(t, engine::Axis::Y, t.LocalPosition().y - 4.0f, 0.3f)
            .SetEase(engine::Ease::InQuad)
            .OnComplete([held] {
                if (MapObjectController* m = held.Get()) {
                    m->GetTransform().SetWorldPosition({0.0f, -999.0f, 0.0f});
                    m->Hide();
                }
            });
    }
    if (auto* service = Singleton::TryGetSingleton<MapController>()) {
        service->HideMap();
    }
    if (const auto* scenes = Singleton::TryGetSingleton<SceneController>()) {
        // Comes after SetInteractable(true) and may overrule it: in a location outside the enabled
        // list the button is blocked again.
        EnterLocation(scenes->curLocationKey);
    }
    engine::Log::Info("map: closed");
}

// Running tweens are ended first, so a hide that comes while the panel still grows starts from its
// current scale and is not fought by the growth.
void OpenMapButton::ScaleAttackContent(float to, engine::Ease ease) {
    for (engine::Transform* part : {dot.Get(), attackRegionContent.Get()}) {
        if (part != nullptr) {
            engine::Tweens::KillTarget(*part);
            engine::ScaleTo(*part, to, 0.5f).SetEase(ease);
        }
    }
}

void OpenMapButton::AttackRegion(int location, const ui_events::Callback& callback) {
    catchedCallback = callback;
    engine::Log::Info("map: location {} is attacked; the count-down starts", location);
    // This component listens to the same event, so the call leads back to
    // OnOpenMapButtonClick(-1): the map opens on the hero's location, not on the attacked one.
    UIController::InvokeOnShowMap();
    StaticEventBus::InvokeOnMapShow();
    StopRoutine(timerRoutine);
    timerRoutine = StartRoutine(Countdown(engine::Ref<OpenMapButton>(*this)));
    ScaleAttackContent(1.0f, engine::Ease::InOutSine);
}

// The text is written before each wait: 300 shows "05:00", 65 shows "01:05". After "00:01" t is
// already 0, but one more second passes before the loop ends, which makes 300 waits in all.
engine::Routine OpenMapButton::Countdown(engine::Ref<OpenMapButton> self) {
    int t = CountdownSeconds;
    while (true) {
        if (OpenMapButton* b = self.Get()) {
            if (engine::TextLabel* text = b->timerText.Get()) {
                text->SetText(fmt::format("{:02}:{:02}", t / 60, t % 60));
            }
        }
        --t;
        co_await engine::WaitSeconds{1.0};
        if (t <= 0) {
            break;
        }
    }
    OpenMapButton* b = self.Get();
    if (b == nullptr) {
        co_return;
    }
    engine::Log::Info("map: the count-down has run out; the region is lost");
    // The callback is taken out and the member emptied before the call, so a callback that starts
    // a new attack can store its own without having it wiped afterwards.
    ui_events::Callback callback = std::move(b->catchedCallback);
    b->catchedCallback = {};
    b->ScaleAttackContent(0.0f, engine::Ease::InSine);
    if (callback) {
        callback();
    }
}

// The stored callback is dropped along with the routine, so the loss it stands for cannot be
// reported later. The empty handle lets IsCountdownRunning report that nothing runs.
void OpenMapButton::HideAttackContent() {
    StopRoutine(timerRoutine);
    timerRoutine = {};
    catchedCallback = {};
    ScaleAttackContent(0.0f, engine::Ease::InSine);
}
