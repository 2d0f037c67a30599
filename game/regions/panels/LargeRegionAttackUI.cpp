/*
 * Drives the overlay of a large attack from three hub events. The start resets the figures and the
 * count, flies a banner in and out and then scales the counter in; a kill turns one figure red and
 * updates the count; the end shrinks the counter away. The characterPart list sets both the total
 * shown and the highest kill number that has a figure.
 */
#include "game/regions/panels/LargeRegionAttackUI.h"

#include "engine/core/SceneObject.h"
#include "engine/routine/Waits.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/ScreenSpace.h"
#include "engine/ui/UiTweens.h"
#include "game/foundation/hubs/UIController.h"
#include "game/foundation/localisation/Localization.h"
#include "game/regions/panels/RegionPanelEffects.h"

void LargeRegionAttackUI::OnStart() {
    if (const engine::Transform* banner = killEmAllParent.Get()) {
        // Read once, before any attack moves the banner. Read at the start of a show instead, it
        // could catch the banner in mid-flight, and the resting place would drift.
        killEmStartPos = banner->LocalPosition();
    }
    UIController::OnLargeAttackStart.Subscribe(*this, [this] { AttackStart(); });
    UIController::OnLargeEnemyKilled.Subscribe(*this, [this](int count) { EnemyKilled(count); });
    UIController::OnLargeAttackEnd.Subscribe(*this, [this] { AttackEnd(); });
    language = LocalizationHelper::OnChangeLanguage.SubscribeScoped([this] { Localize(); });
    // The event reports only later changes, so the first text is set directly.
    Localize();
}

void LargeRegionAttackUI::OnDestroyed() {
    language = engine::ScopedSubscription();
}

// With no code, or no translation for it, the labels keep the text they have. Otherwise
// killsRequired is put into the message once and the result goes to every label.
void LargeRegionAttackUI::Localize() {
    if (killEnemiesText_code.empty()) {
        return;
    }
    const LocalizedMessage message = LocalizationHelper::GetLocalizedMessage(killEnemiesText_code);
    if (!message.hasLocalization) {
        return;
    }
    const std::string text = FormatCount(message.text, killsRequired);
    for (auto& label : killEnemiesText) {
        if (engine::TextLabel* live = label.Get()) {
            live->SetText(text);
        }
    }
}

// The total is the number of figures, not killsRequired: a count of 2 with five figures shows
// "2/5".
void LargeRegionAttackUI::ShowCount(int count) {
    if (engine::TextLabel* text = counterText.Get()) {
        text->SetText(std::to_string(count) + "/" + std::to_string(characterPart.size()));
    }
}

void LargeRegionAttackUI::AttackStart() {
    // An earlier run still in its hold would otherwise wake up and shrink the new banner.
    StopRoutine(startRoutine);
    startRoutine = StartRoutine(StartRoutineBody(engine::Ref<LargeRegionAttackUI>(*this)));
}

engine::Routine LargeRegionAttackUI::StartRoutineBody(engine::Ref<LargeRegionAttackUI> self) {
    LargeRegionAttackUI* overlay = self.Get();
    for (auto& figure : overlay->characterPart) {
        if (RegionUICharacterPart* live = figure.Get()) {
            live->Init(false);
        }
    }
    overlay->ShowCount(0);
    if (engine::Transform* banner = overlay->killEmAllParent.Get()) {
        engine::Tweens::KillTarget(*banner);
        banner->SetLocalScale(glm::vec3(0.0f));
        // Starts a fifth of the screen height below its resting place: 200 lower for a height of
        // 1000. killEmStartPos is a local position, so the move back has to be in local space too.
        banner->SetLocalPosition(overlay->killEmStartPos -
                                 glm::vec3(0.0f, engine::ScreenSpace::Height() / 5.0f, 0.0f));
        engine::ScaleTo(*banner, 1.0f, bannerSeconds)
            .SetEase(engine::Ease::OutCubic)
            .SetTarget(*banner);
        engine::MoveTo(*banner, overlay->killEmStartPos, bannerSeconds, engine::Space::Local)
            .SetEase(engine::Ease::OutBack)
            .SetTarget(*banner);
    }
    // Counted from the start of the fly-in, so the hold includes the time the banner takes to
    // arrive.
    co_await engine::WaitSeconds{bannerHoldSeconds};
    if ((overlay = self.Get()) == nullptr) {
        co_return;
    }
    if (engine::Transform* banner = overlay->killEmAllParent.Get()) {
        engine::ScaleTo(*banner, 0.0f, bannerOutSeconds)
            .SetEase(engine::Ease::InBack)
            .SetTarget(*banner);
    }
    if (engine::CanvasGroup* counter = overlay->infoTransform.Get()) {
        engine::Transform& body = counter->GetTransform();
        // A shrink from the previous AttackEnd may still be running and would work against the
        // growth. The scale goes to 0 before the alpha goes to 1, so the counter does not flash at
        // its old size.
        engine::Tweens::KillTarget(body);
        body.SetLocalScale(glm::vec3(0.0f));
        counter->SetAlpha(1.0f);
        engine::ScaleTo(body, 1.0f, counterSeconds).SetEase(engine::Ease::OutCubic).SetTarget(body);
    }
}

void LargeRegionAttackUI::EnemyKilled(int count) {
    // Kills count from 1, so kill 1 is index 0. A count with no figure changes no figure but is
    // still shown by ShowCount.
    if (count >= 1 && count <= static_cast<int>(characterPart.size())) {
        if (RegionUICharacterPart* figure =
                characterPart[static_cast<std::size_t>(count - 1)].Get()) {
            figure->ChangeToRedAnimation();
        }
    }
    ShowCount(count);
}

void LargeRegionAttackUI::AttackEnd() {
    engine::CanvasGroup* counter = infoTransform.Get();
    if (counter == nullptr) {
        return;
    }
    engine::Transform& body = counter->GetTransform();
    engine::Ref<engine::CanvasGroup> ref(*counter);
    // The alpha drops only once the shrink is done, so the shrink stays visible. The callback
    // holds a reference because the counter may be gone by then.
    engine::ScaleTo(body, 0.0f, counterSeconds)
        .SetEase(engine::Ease::InBack)
        .SetTarget(body)
        .OnComplete([ref] {
            if (engine::CanvasGroup* live = ref.Get()) {
                live->SetAlpha(0.0f);
            }
        });
}
