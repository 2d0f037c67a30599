// BlockerBase: the coverage check, the first opening, the tiles, the build drop and the bubble.

#include "game/interaction/blockers/BlockerBase.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/routine/Waits.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "game/foundation/save/SaveLoadSystem.h"
#include "game/foundation/world/SceneController.h"
#include "game/player/camera/CameraController.h"
#include "game/player/emotions/PlayerIconEmotionController.h"
#include "game/shop_ads/AnalyticsController.h"

#include <algorithm>

// Opens the blocker once its cost is covered: first the effects and events, then the tiles, then
// the flags and the save. The flags come late because FirstOpenAnimation returns at once when
// isUnlocked is already true.
void BlockerBase::CheckIsOpened() {
    EnsureLoaded();
    if (isUnlocked || data.isOpen || isOpening || !isCostKnown) {
        return;
    }
    if (!IsCostCovered()) {
        return;
    }
    engine::Log::Info("blocker '{}': paid in full, it opens", Object().Name());
    // Event listeners and tile opening run before isUnlocked is set. If one of them leads back
    // here, this flag makes the nested call return instead of opening a second time.
    isOpening = true;
    FirstOpenAnimation();
    OpenNewLocation();
    isUnlocked = true;
    data.isOpen = true;
    isOpening = false;
    Save();
    SaveLoadSystem::ForseSave();
}

// Shared by both ways of opening: paid in full, or its own tile opened by another.
// hasPlayedOpening is set before anything else happens, so a repeated or nested call does nothing.
void BlockerBase::FirstOpenAnimation() {
    if (isUnlocked || hasPlayedOpening) {
        return;
    }
    hasPlayedOpening = true;
    PlayerIconEmotionController::SetEmotion(PlayerIconEmotionController::EmotionType::Happy);
    PlayerIconEmotionController::ResetImageByTime(happyIconSeconds);
    // Transfers stop before the report, because ReportSoftOutcome sends the running total and then
    // resets it.
    StopAllTransfers();
    if (openCost.Contains(softResource)) {
        ReportSoftOutcome();
    }
    HideBubble(bubbleHideSeconds);
    HideArea(areaHideSeconds);
    // The blocker may be gone when the delay ends, so the callback captures a reference and checks
    // it rather than using a raw this.
    engine::Ref<BlockerBase> self = this;
    engine::Tweens::After(cameraBackDelay, [self] {
        if (BlockerBase* blocker = self.Get(); blocker != nullptr) {
            if (CameraController* camera = blocker->cameraController) {
                camera->SetState(CameraStateBase::CameraStates::PlayerFollow);
            }
        }
    });
    // Listeners run before the callers set isUnlocked and data.isOpen, so a listener that reads
    // either still finds the blocker closed.
    OnUnlocked.Raise();
    OnOpended.Raise();
}

void BlockerBase::OpenNewLocation() {
    // Dropped before OpenTile below, so that opening its own tile does not come back through
    // OnTileOpenedHandler.
    UnsubscribeTileOpened();
    if (sceneController == nullptr) {
        if (isOpenNewLocation || isOpenAdditionalTile) {
            engine::Log::Error("blocker '{}': no scene controller; its tiles stay closed",
                               Object().Name());
        }
        return;
    }
    if (isOpenNewLocation) {
        engine::Log::Info("blocker '{}': opens tile {}", Object().Name(), openLocationKey);
        sceneController->OpenTile(openLocationKey);
    }
    if (isOpenAdditionalTile) {
        for (int key : checkAndOpenAdditionalTile) {
            sceneController->CheckAndOpenTile(key);
        }
    }
}

// Opens the blocker without a cost check when its own tile was opened elsewhere. OpenNewLocation
// is not called, since that tile is already open.
void BlockerBase::OnTileOpenedHandler(int key) {
    if (!isOpenNewLocation || key != openLocationKey) {
        return;
    }
    UnsubscribeTileOpened();
    // Before the delayed load: the stored payments are kept and a stored opening is not
    // played again.
    EnsureLoaded();
    // A blocker loaded open re-opens its own tile a second after set-up; it is open already.
    if (isUnlocked || data.isOpen) {
        return;
    }
    engine::Log::Info("blocker '{}': tile {} was opened by another, it opens too", Object().Name(),
                      key);
    FirstOpenAnimation();
    isUnlocked = true;
    data.isOpen = true;
    Save();
}

void BlockerBase::ReportSoftOutcome() {
    if (AnalyticsController* analytics = AnalyticsController::Find()) {
        analytics->SoftOutcome(playerSoftOutcome, playerSoftResourceBefore, placeFromAnalytics);
    }
    // Reset even when no analytics controller was found, so an amount is never carried over into a
    // later report.
    playerSoftOutcome = 0;
    playerSoftResourceBefore = 0;
}

void BlockerBase::HideArea(float seconds) {
    InteractableAreaHelper* area = interactableArea.Get();
    if (area == nullptr) {
        return;
    }
    // Switched off before the scaling, so the area stops working when the shrink starts, not when
    // it ends.
    area->isWork = false;
    engine::Transform& transform = area->GetTransform();
    if (seconds <= 0.0f) {
        transform.SetLocalScale(glm::vec3(0.0f));
        return;
    }
    engine::ScaleTo(transform, glm::vec3(0.0f), seconds).SetEase(engine::Ease::InBounce);
}

// Hides the pieces by scale alone; they stay in the list for a later build. Their start scales
// must be recorded before this runs, as a scale read afterwards would be zero.
void BlockerBase::DestroyPartImmediatly() {
    for (const engine::Ref<AnimationBuilderPart>& piece : moveRenderers) {
        if (AnimationBuilderPart* p = piece.Get()) {
            p->GetTransform().SetLocalScale(glm::vec3(0.0f));
        }
    }
    if (InteractableAreaHelper* area = interactableArea.Get()) {
        area->isWork = false;
    }
}

void BlockerBase::BuildPartsImmediatly() {
    for (const engine::Ref<AnimationBuilderPart>& piece : moveRenderers) {
        AnimationBuilderPart* p = piece.Get();
        if (p == nullptr) {
            continue;
        }
        // A piece with no recorded start scale keeps the scale it has now.
        if (auto found = rederersStartScale.find(p); found != rederersStartScale.end()) {
            p->GetTransform().SetLocalScale(found->second);
        }
    }
    // An open blocker's area stays off: open is final.
    if (InteractableAreaHelper* area = interactableArea.Get(); area != nullptr && !isUnlocked) {
        area->isWork = true;
    }
}

// An inactive object gets its pieces placed at once and returns an empty handle, so callers must
// accept a handle with no routine behind it.
engine::RoutineHandle BlockerBase::BuildPart() {
    if (!Object().IsActiveInScene()) {
        BuildPartsImmediatly();
        return {};
    }
    return StartRoutine(BuildRoutine());
}

engine::Routine BlockerBase::BuildRoutine() {
    SortPiecesLowestFirst(moveRenderers);
    // Copied: the steps wait, and the list is the editor's.
    std::vector<engine::Ref<AnimationBuilderPart>> pieces = moveRenderers;
    const BuildGrouping grouping =
        BuildGrouping::For(static_cast<int>(pieces.size()), animationTime);
    std::size_t next = 0;
    // Step sizes of 2 and 1 drop pieces 0 and 1, pause, drop piece 2 and pause again. The check on
    // next keeps the index in range, and a null piece still uses up its place in the step.
    for (int take : grouping.stepSizes) {
        for (int k = 0; k < take && next < pieces.size(); ++k, ++next) {
            if (AnimationBuilderPart* piece = pieces[next].Get()) {
                DropPiece(*piece);
            }
        }
        co_await engine::WaitSeconds{BuildGrouping::minPause};
    }
    // Read after the waits, so a blocker that was opened during the build keeps its area off.
    if (InteractableAreaHelper* area = interactableArea.Get(); area != nullptr && !isUnlocked) {
        area->isWork = true;
    }
}

void BlockerBase::DropPiece(AnimationBuilderPart& piece) {
    PlaceBuildPiece(piece, rederersStartScale, dropHeight, dropSeconds);
}

void BlockerBase::SetupBubble() {
    if (BlockerInfoUI* bubble = resourceCountBable.Get()) {
        // Rows come first, since this call destroys the existing ones and would discard payments
        // already shown. With 40 required and 12 paid, the row is made as 0 of 40 and the loop
        // turns it into 12 of 40.
        bubble->SetupResourcesUI(openCost);
        for (const auto& [type, paid] : addedResources) {
            bubble->UpdateResourcesUI(type, paid);
        }
    }
}

void BlockerBase::UpdateBubble(int type) {
    if (BlockerInfoUI* bubble = resourceCountBable.Get()) {
        // Passes the figure from Paid, not the size of the last batch, because the row overwrites
        // its count instead of adding to it.
        bubble->UpdateResourcesUI(type, Paid(type));
    }
}

void BlockerBase::ShakeBubble() {
    if (BlockerInfoUI* bubble = resourceCountBable.Get()) {
        bubble->UIShakeAnimation();
    }
}

void BlockerBase::HideBubble(float seconds) {
    if (BlockerInfoUI* bubble = resourceCountBable.Get()) {
        bubble->Hide(seconds);
    }
}
