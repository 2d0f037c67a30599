/*
 * Shows the boss figures and their counter in two layouts that share one row, infoBG: a small one
 * in the corner and a large one for a boss kill. Hub events lead to Setup, which rebuilds the row,
 * and then to InfoRoutine or WinRoutine, which place, scale and fade it. The routines look the
 * panel up again after each wait that more work follows. Hide stops both routines and kills their
 * main tweens, so it can cut in at any stage.
 */
#include "game/regions/panels/EnemyRegionInfo.h"

#include "engine/core/Clone.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/routine/Waits.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "game/foundation/audio/AudioKey.h"
#include "game/foundation/audio/AudioService.h"
#include "game/foundation/hubs/StaticEventBus.h"
#include "game/foundation/hubs/UIController.h"

#include <glm/common.hpp>

namespace {

// Fades are registered on the component, while moves and scales are registered on its transform,
// so both targets have to be killed. A null component is accepted, which lets callers pass an
// unchecked Get().
void KillTweens(engine::Component* component) {
    if (component != nullptr) {
        engine::Tweens::KillTarget(*component);
        engine::Tweens::KillTarget(component->GetTransform());
    }
}

} // namespace

void EnemyRegionInfo::OnWake() {
    Hide();
}

void EnemyRegionInfo::OnStart() {
    subscriptions.push_back(UIController::OnEnemyRegionEnter.SubscribeScoped(
        [this](int bosses, int dead) { OnEnter(bosses, dead); }));
    subscriptions.push_back(UIController::OnEnemyRegionKillDefenceBoss.SubscribeScoped(
        [this](int bosses, int dead) { OnKill(bosses, dead); }));
    subscriptions.push_back(UIController::OnEnemyRegionUpdate.SubscribeScoped(
        [this](int dead) { UpdateValues(dead); }));
    subscriptions.push_back(UIController::OnEnemyRegionExit.SubscribeScoped([this] { Hide(); }));
    subscriptions.push_back(UIController::OnHideRegionInfo.SubscribeScoped([this] { Hide(); }));
}

void EnemyRegionInfo::OnDestroyed() {
    // The handlers hold a bare this and must not outlive the panel.
    subscriptions.clear();
    rays.Stop();
}

// The routines are stopped before the tweens are killed; otherwise a waiting routine could resume
// later and show the panel again. A celebration cut short here never reaches its end, so its
// map-show events are not raised. Only the opacity is faded: the scales stay as they are, and the
// show routines set them anew.
void EnemyRegionInfo::Hide() {
    rays.Stop();
    StopRoutine(winUIShowRoutine);
    StopRoutine(infoUIShowRoutine);
    KillTweens(content.Get());
    KillTweens(winBG.Get());
    KillTweens(infoBG.Get());
    if (engine::CanvasGroup* panel = content.Get()) {
        panel->SetInteractable(false);
        engine::FadeTo(*panel, 0.0f, hideSeconds).SetTarget(*panel);
    }
    if (engine::CanvasGroup* ray = rayParrent.Get()) {
        engine::FadeTo(*ray, 0.0f, hideSeconds).SetTarget(*ray);
    }
    isInfoUIShowed = false;
}

// Example: Setup(3, 1) creates three figures, the first already red and the other two gray, and
// the default format shows "1/3". Without infoBG or the prefab no figures are made, but maxCount
// and the counter text are still updated.
void EnemyRegionInfo::Setup(int bosses, int dead) {
    maxCount = bosses;
    spawnedCharacterPart.clear();
    engine::CanvasGroup* row = infoBG.Get();
    engine::CanvasGroup* counter = counterBG.Get();
    if (row != nullptr) {
        engine::Transform& rowTransform = row->GetTransform();
        // The counter is taken out first, because everything still under the row is destroyed
        // below.
        if (counter != nullptr) {
            counter->GetTransform().SetParent(nullptr, engine::ParentMode::KeepLocal);
        }
        // Destroyed at the end of the frame; switched off now so that the rebuild skips them.
        const std::vector<engine::Transform*> old = rowTransform.Children();
        // Walks a copy of the child list, so changes to the row's own list cannot disturb the
        // loop.
        for (engine::Transform* child : old) {
            child->Object().SetActive(false);
            engine::Destroy(child->Object());
        }
        if (counter != nullptr) {
            engine::Transform& counterTransform = counter->GetTransform();
            counterTransform.SetParent(&rowTransform, engine::ParentMode::KeepLocal);
            counterTransform.SetLocalScale(glm::vec3(1.0f));
            if (auto* rect = counter->Object().Find<engine::RectTransform>()) {
                rect->SetAnchoredPosition({0.0f, 0.0f});
            }
        }
        if (const RegionUICharacterPart* prefab = regionUICharacterPartPrefab.Get()) {
            for (int i = 0; i < bosses; ++i) {
                RegionUICharacterPart& figure = engine::Clone(*prefab, &rowTransform);
                // Switched on explicitly, so the prefab itself may be kept inactive.
                figure.Object().SetActive(true);
                figure.Init(i < dead);
                // Stored in creation order: index i is figure i, which UpdateValues relies on.
                spawnedCharacterPart.emplace_back(figure);
            }
        }
        engine::Ref<engine::CanvasGroup> rowRef(*row);
        engine::Tweens::After(layoutDelay, [rowRef] {
            if (engine::CanvasGroup* live = rowRef.Get()) {
                engine::LayoutGroup::RebuildOn(live->Object());
            }
        }).SetTarget(*row);
    }
    if (engine::TextLabel* text = counterText.Get()) {
        text->SetText(FormatCount(counterTextFormat, dead, bosses));
    }
}

// The total comes from maxCount, as left by the last Setup, so Setup has to run first.
void EnemyRegionInfo::UpdateValues(int dead) {
    if (engine::TextLabel* text = counterText.Get()) {
        text->SetText(FormatCount(counterTextFormat, dead, maxCount));
        engine::ShakePosition(text->GetTransform(), 1.0f).SetTarget(text->GetTransform());
        engine::ShakeScale(text->GetTransform(), 0.5f).SetTarget(text->GetTransform());
    }
    // The count starts at 1 and the list at 0: a count of 2 turns the figure at index 1 red. The
    // check also covers an empty list.
    if (dead >= 1 && dead <= static_cast<int>(spawnedCharacterPart.size())) {
        if (RegionUICharacterPart* figure =
                spawnedCharacterPart[static_cast<std::size_t>(dead - 1)].Get()) {
            figure->ChangeToRedAnimation();
        }
    }
}

void EnemyRegionInfo::OnEnter(int bosses, int dead) {
    // Cleared first, or ShowInfo would return early when the corner version is already up.
    isInfoUIShowed = false;
    Setup(bosses, dead);
    ShowInfo();
}

void EnemyRegionInfo::ShowInfo() {
    StopRoutine(infoUIShowRoutine);
    if (isInfoUIShowed) {
        return;
    }
    infoUIShowRoutine = StartRoutine(InfoRoutine(engine::Ref<EnemyRegionInfo>(*this)));
}

// The two halves are independent: without a RectTransform the row still moves, and with a null
// target only the pivot changes.
void EnemyRegionInfo::PlaceInfo(engine::Transform* at, glm::vec2 pivot) {
    engine::CanvasGroup* row = infoBG.Get();
    if (row == nullptr) {
        return;
    }
    if (auto* rect = row->Object().Find<engine::RectTransform>()) {
        rect->SetPivot(pivot);
    }
    if (at != nullptr) {
        row->GetTransform().SetWorldPosition(at->WorldPosition());
    }
}

engine::Routine EnemyRegionInfo::InfoRoutine(engine::Ref<EnemyRegionInfo> self) {
    EnemyRegionInfo* panel = self.Get();
    panel->rays.Stop();
    // A hide's fade-out still running would fight the fade-in.
    KillTweens(panel->content.Get());
    if (engine::CanvasGroup* group = panel->content.Get()) {
        engine::FadeTo(*group, 1.0f, showFadeSeconds).SetTarget(*group);
        group->SetInteractable(true);
    }
    // Both parts collapse to scale 0. Only infoBG is scaled up again below, so the celebration
    // background stays out of sight in the corner version.
    for (engine::CanvasGroup* part : {panel->winBG.Get(), panel->infoBG.Get()}) {
        KillTweens(part);
        if (part != nullptr) {
            part->GetTransform().SetLocalScale(glm::vec3(0.0f));
        }
    }
    // The row is at scale 0 during this wait, so its move to the corner is not seen. The 0.2 s
    // fade-in has ended by the time the row starts to grow.
    co_await engine::WaitSeconds{cornerWait};
    if ((panel = self.Get()) == nullptr) {
        co_return;
    }
    panel->PlaceInfo(panel->infoPartInfoUiPos.Get(), {0.0f, 1.0f});
    if (engine::CanvasGroup* row = panel->infoBG.Get()) {
        engine::ScaleTo(row->GetTransform(), panel->infoPartInfoUiScale, moveSeconds)
            .SetTarget(row->GetTransform());
    }
    // Set as the growth begins, not when it ends.
    panel->isInfoUIShowed = true;
    co_await engine::WaitSeconds{moveSeconds};
}

// The row is first built as it stood before this kill, so that the change can be played: with 3
// bosses and 2 dead, Setup(3, 1) shows one red figure, and WinRoutine later calls UpdateValues(2)
// to turn the second.
void EnemyRegionInfo::OnKill(int bosses, int dead) {
    Setup(bosses, glm::max(dead - 1, 0));
    StopRoutine(winUIShowRoutine);
    winUIShowRoutine = StartRoutine(WinRoutine(engine::Ref<EnemyRegionInfo>(*this), dead));
}

engine::Routine EnemyRegionInfo::WinRoutine(engine::Ref<EnemyRegionInfo> self, int dead) {
    EnemyRegionInfo* panel = self.Get();
    KillTweens(panel->infoBG.Get());
    // Placed by its centre while the celebration lasts; the flight back returns the pivot to the
    // corner version's (0, 1).
    panel->PlaceInfo(panel->infoPartWinUiPos.Get(), {0.5f, 0.5f});
    if (engine::CanvasGroup* row = panel->infoBG.Get()) {
        row->GetTransform().SetLocalScale(glm::vec3(0.0f));
    }
    co_await engine::NextFrame{};
    if ((panel = self.Get()) == nullptr) {
        co_return;
    }
    // Fades and scales may have been started during the frame just waited, so they are killed
    // here, right before the new ones begin.
    KillTweens(panel->content.Get());
    KillTweens(panel->winBG.Get());
    for (engine::CanvasGroup* group : {panel->content.Get(), panel->rayParrent.Get()}) {
        if (group != nullptr) {
            engine::FadeTo(*group, 1.0f, showFadeSeconds).SetTarget(*group);
        }
    }
    if (engine::CanvasGroup* group = panel->content.Get()) {
        group->SetInteractable(true);
    }
    if (engine::CanvasGroup* win = panel->winBG.Get()) {
        win->GetTransform().SetLocalScale(glm::vec3(0.0f));
        engine::ScaleTo(win->GetTransform(), 1.0f, moveSeconds)
            .SetEase(engine::Ease::OutBack)
            .SetTarget(win->GetTransform());
    }
    if (engine::CanvasGroup* row = panel->infoBG.Get()) {
        engine::ScaleTo(row->GetTransform(), panel->infoPartWinUiScale, moveSeconds)
            .SetTarget(row->GetTransform());
    }
    // Lets the growth finish, so that the rays, the particles, the sound and the red figure come
    // at full size.
    co_await engine::WaitSeconds{moveSeconds};
    if ((panel = self.Get()) == nullptr) {
        co_return;
    }
    if (engine::CanvasGroup* ray = panel->rayParrent.Get()) {
        panel->rays.Start(*ray);
    }
    for (auto& particles : panel->onRegionBossKilledParticles) {
        if (engine::ParticleEmitter* live = particles.Get()) {
            live->Object().SetActive(true);
            live->Play();
        }
    }
    AudioService::PlaySound(AudioKey::Region_Catched);
    // Makes up the one kill that OnKill held back: the counter goes from dead - 1 to dead.
    panel->UpdateValues(dead);
    co_await engine::WaitSeconds{celebrationSeconds};
    if ((panel = self.Get()) == nullptr) {
        co_return;
    }
    if (engine::CanvasGroup* row = panel->infoBG.Get()) {
        engine::Transform& body = row->GetTransform();
        if (auto* rect = row->Object().Find<engine::RectTransform>()) {
            // The getter and setter run on after this routine has ended, so they hold a reference,
            // not the pointer. The pivot, move and scale tweens share one duration and one target:
            // they arrive together, and KillTweens on infoBG cancels all three.
            engine::Ref<engine::RectTransform> rectRef(*rect);
            engine::Tweens::Value<glm::vec2>(
                [rectRef] { return rectRef.Get() != nullptr ? rectRef->Pivot() : glm::vec2(0); },
                [rectRef](const glm::vec2& pivot) {
                    if (engine::RectTransform* live = rectRef.Get()) {
                        live->SetPivot(pivot);
                    }
                },
                glm::vec2(0.0f, 1.0f), flyBackSeconds)
                .SetTarget(body);
        }
        // The corner's position is read once, as the flight starts.
        if (const engine::Transform* corner = panel->infoPartInfoUiPos.Get()) {
            engine::MoveTo(body, corner->WorldPosition(), flyBackSeconds).SetTarget(body);
        }
        engine::ScaleTo(body, panel->infoPartInfoUiScale, flyBackSeconds).SetTarget(body);
    }
    if (engine::CanvasGroup* win = panel->winBG.Get()) {
        engine::ScaleTo(win->GetTransform(), 0.0f, moveSeconds)
            .SetEase(engine::Ease::InBack)
            .SetTarget(win->GetTransform());
    }
    panel->rays.Stop();
    if (engine::CanvasGroup* ray = panel->rayParrent.Get()) {
        engine::FadeTo(*ray, 0.0f, moveSeconds).SetTarget(*ray);
    }
    // Nothing waits for the flight: the events are raised in the same step that starts it, about
    // 2.5 s after the kill, while the row still has 1 s to travel.
    UIController::InvokeOnShowMap();
    StaticEventBus::InvokeOnMapShow();
}
