/*
 * Turns each no-ads event into a floating text that plays once and destroys itself. The pop-up
 * subscribes at start, clones its template for each event and calls Show on the copy, which runs
 * Animation as a routine. The routine starts the tweens and paces the characters, while the tween
 * callbacks count finished characters down. charactersLeft and sequenceDone together decide when
 * the copy may be destroyed.
 */
#include "game/foundation/loading/NoInternetUIPopUp.h"

#include "engine/core/Clone.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/routine/Waits.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "game/foundation/hubs/UIController.h"

// The panel starts fully transparent so that the fade in Animation, which begins at the current
// alpha, is visible.
void NoInternetUIPrefab::OnWake() {
    if (engine::CanvasGroup* panel = content.Get()) {
        panel->SetAlpha(0.0f);
    }
    if (engine::TextLabel* text = noInternetText.Get()) {
        animator = engine::TextCharacters(*text);
    }
}

void NoInternetUIPrefab::Show() {
    StopAllRoutines();
    StartRoutine(Animation());
}

engine::Routine NoInternetUIPrefab::Animation() {
    if (engine::CanvasGroup* panel = content.Get()) {
        engine::Ref<engine::CanvasGroup> group(panel);
        engine::Tweens::Value<float>(
            [group] { return group.Get() != nullptr ? group.Get()->Alpha() : 0.0f; },
            [group](const float& alpha) {
                if (engine::CanvasGroup* shown = group.Get()) {
                    shown->SetAlpha(alpha);
                }
            },
            1.0f, fadeInSeconds)
            .SetRealTime()
            .SetTarget(*panel);
    }
    engine::Transform& own = GetTransform();
    // The distance only has to be out of reach: 9999 units at 150 a second take about 67 s, so a
    // text of ordinary length is destroyed while still rising.
    engine::MoveTo(own, own.WorldPosition() + glm::vec3(0.0f, riseDistance, 0.0f), 1.0f)
        .SetSpeed(riseSpeed)
        .SetEase(engine::Ease::Linear)
        .SetRealTime();
    co_await engine::WaitRealSeconds{firstCharacterDelay};

    const std::size_t count = animator.Count();
    // Set before the first character tween starts, so that CharacterDone counts down from the full
    // number.
    charactersLeft = static_cast<int>(count);
    engine::Ref<NoInternetUIPrefab> self(this);
    // Character starts are 0.2 s apart and overlap: index 2 starts at about 1.4 s, has its colour
    // at 1.9 s and is gone at 2.4 s.
    for (std::size_t index = 0; index < count; ++index) {
        animator.ColorTo(index, onCharFadeColor, characterSeconds)
            .SetRealTime()
            .OnComplete([self, index] {
                NoInternetUIPrefab* text = self.Get();
                if (text == nullptr) {
                    return;
                }
                const glm::vec3 up(0.0f, characterRise, 0.0f);
                text->animator.OffsetBy(index, up, characterSeconds).SetRealTime();
                text->animator.FadeTo(index, 0.0f, characterSeconds)
                    .SetRealTime()
                    .OnComplete([self] {
                        if (NoInternetUIPrefab* done = self.Get()) {
                            done->CharacterDone();
                        }
                    });
            });
        co_await engine::WaitRealSeconds{nextCharacterDelay};
    }
    // Tells CharacterDone that no more characters will be started. With an empty text no callback
    // ever comes, so the check below destroys the object.
    sequenceDone = true;
    if (charactersLeft <= 0) {
        engine::Destroy(Object());
    }
}

// The last character needs about 1 s but the routine waits only 0.2 s after starting it, so a text
// with characters normally ends here.
void NoInternetUIPrefab::CharacterDone() {
    --charactersLeft;
    if (charactersLeft <= 0 && sequenceDone) {
        engine::Destroy(Object());
    }
}

void NoInternetUIPopUp::OnStart() {
    showToken = UIController::OnShowNoAdsUIPopUp.Subscribe(
        *this, [this](glm::vec3 position) { Show(position); });
    subscribed = true;
}

// The subscribed callback captures this, so it must be removed before the component is gone; the
// flag skips a pop-up that never started.
void NoInternetUIPopUp::OnDestroyed() {
    if (subscribed) {
        subscribed = false;
        UIController::OnShowNoAdsUIPopUp.Unsubscribe(showToken);
    }
}

NoInternetUIPrefab* NoInternetUIPopUp::Show(glm::vec3 position) {
    const NoInternetUIPrefab* prefab = noInternetUIPrefab.Get();
    if (prefab == nullptr) {
        engine::Log::Warning("no-ads text: no template, nothing shown");
        return nullptr;
    }
    engine::Transform* parent = noInternetUIPrefabParrent.Get();
    NoInternetUIPrefab& text = engine::Clone(*prefab, parent != nullptr ? parent : &GetTransform());
    // Set in world space after parenting, so the text lands on the event's position wherever its
    // parent is.
    text.GetTransform().SetWorldPosition(position);
    text.Object().SetActive(true);
    engine::Log::Info("no-ads text shown at ({:.1f}, {:.1f}, {:.1f})", position.x, position.y,
                      position.z);
    text.Show();
    return &text;
}
