/*
 * Plays queued lines of speech in a bubble: scale tweens open and close it, and one coroutine
 * walks the queue. Adding a line opens the bubble if it counts as closed, and the end of the
 * opening starts the coroutine, which types, holds and removes lines until none is left, then
 * closes. isOpenNow decides whether a new line triggers an opening, and emptiedCount tells a
 * waiting coroutine that its line was thrown away. Tween callbacks hold a Ref and look the bubble
 * up again, since it may be gone when they fire.
 */
#include "game/characters/dialogs/DialogBable.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiTweens.h"
#include "game/foundation/audio/AudioService.h"

#include <utility>

// Starts from scale zero and runs the normal closing, which leaves the content inactive. Lines
// queued before this point are dropped with the queue.
void DialogBable::OnStart() {
    if (engine::Transform* root = content.Get()) {
        root->SetLocalScale(glm::vec3(0.0f));
    }
    HideAnimation();
}

void DialogBable::AddDialog(std::string text) {
    dialogsList.push_back(std::move(text));
    ShowAnimation();
}

// Leaves the coroutine and the visible bubble alone; resetting isOpenNow is what lets the next
// AddDialog run the opening again.
void DialogBable::ClearDialogList() {
    EmptyQueue();
    isOpenNow = false;
}

void DialogBable::ClearAndAddDialog(std::string text) {
    ClearDialogList();
    AddDialog(std::move(text));
}

void DialogBable::EmptyQueue() {
    dialogsList.clear();
    ++emptiedCount;
}

void DialogBable::ShowAnimation() {
    if (isOpenNow) {
        return;
    }
    isOpenNow = true;
    engine::Transform* root = content.Get();
    if (root == nullptr) {
        StartDialogRoutine();
        return;
    }
    // A closing tween left running would shrink the reopened content and switch it off at its end.
    engine::Tweens::KillTarget(*root);
    root->Object().SetActive(true);
    engine::Ref<DialogBable> self(this);
    engine::Sequence open = engine::Tweens::NewSequence();
    open.Append(engine::ScaleTo(*root, glm::vec3(1.0f, 0.1f, 1.0f), OpenStepSeconds)
                    .SetEase(engine::Ease::OutBounce));
    open.Append(
        engine::ScaleTo(*root, glm::vec3(1.0f), OpenStepSeconds).SetEase(engine::Ease::OutBack));
    open.OnComplete([self] {
        if (DialogBable* bubble = self.Get()) {
            bubble->StartDialogRoutine();
        }
    });
    // Ties the sequence to the content, so that KillTarget in HideAnimation can stop an opening
    // halfway.
    open.SetTarget(*root);
}

// Two coroutines walking one queue would both remove lines, so the older one is stopped first.
void DialogBable::StartDialogRoutine() {
    if (dialogRoutine.IsRunning()) {
        StopRoutine(dialogRoutine);
    }
    dialogRoutine = StartRoutine(DialogRoutineBody());
}

void DialogBable::HideAnimation() {
    EmptyQueue();
    isOpenNow = false;
    engine::Transform* root = content.Get();
    if (root != nullptr) {
        engine::Tweens::KillTarget(*root);
    }
    if (engine::TextLabel* label = dialogText.Get()) {
        engine::Tweens::KillTarget(*label);
    }
    if (root == nullptr) {
        if (engine::TextLabel* label = dialogText.Get()) {
            label->SetText(std::string());
        }
        return;
    }
    engine::Ref<DialogBable> self(this);
    engine::ScaleTo(*root, CloseScale, CloseSeconds)
        .SetEase(engine::Ease::InBack)
        .OnComplete([self] {
            DialogBable* bubble = self.Get();
            if (bubble == nullptr) {
                return;
            }
            if (engine::TextLabel* label = bubble->dialogText.Get()) {
                label->SetText(std::string());
            }
            if (engine::Transform* closed = bubble->content.Get()) {
                closed->Object().SetActive(false);
            }
            bubble->isOpenNow = false;
        });
}

engine::Routine DialogBable::DialogRoutineBody() {
    while (true) {
        if (dialogsList.empty()) {
            OnDialogEnd.Raise();
            HideAnimation();
            co_return;
        }
        // Example: a line starts at 0 s and ClearAndAddDialog comes at 2.0 s. The old wait ends at
        // 2.5 s, sees a changed count and a filled queue, and stops; the opening ends at 2.6 s and
        // its own coroutine shows the new line.
        const std::uint64_t shownAt = emptiedCount;
        TypeLine(dialogsList.front());
        co_await engine::WaitSeconds{TypeSeconds};
        co_await engine::WaitSeconds{HoldSeconds};
        if (emptiedCount != shownAt && !dialogsList.empty()) {
            // Emptied while this line was on show and refilled since: the line queued now
            // belongs to the reopening's routine.
            co_return;
        }
        if (!dialogsList.empty()) {
            dialogsList.pop_front();
        }
    }
}

void DialogBable::TypeLine(const std::string& line) {
    // The speaker is the character the bubble hangs on (its parent), else the bubble itself.
    const engine::Transform* parent = GetTransform().Parent();
    engine::Log::Info("bubble of '{}': \"{}\"",
                      parent != nullptr ? parent->Object().Name() : Object().Name(), line);
    engine::TextLabel* label = dialogText.Get();
    if (label == nullptr) {
        return;
    }
    engine::Tweens::KillTarget(*label);
    label->SetText(std::string());
    label->SetText(line);
    engine::Ref<DialogBable> self(this);
    engine::TypeText(*label, TypeSeconds)
        .SetEase(engine::Ease::Linear)
        .SetClock(engine::TweenClock::Scaled)
        .OnUpdate([self] {
            if (DialogBable* bubble = self.Get()) {
                bubble->TrySpeechSound();
            }
        });
}

// nextSpeechTime carries over from line to line. With the default delay of 0.13 s, one second of
// typing gives at most eight blips (the eighth at 7 x 0.13 = 0.91 s).
void DialogBable::TrySpeechSound() {
    const double now = engine::GameClock().Time();
    if (now < nextSpeechTime || speechSounds.empty()) {
        return;
    }
    const int pick = engine::GameRandom().Range(0, static_cast<int>(speechSounds.size()));
    AudioService::PlaySound(speechSounds[static_cast<std::size_t>(pick)], &GetTransform());
    nextSpeechTime = now + speechDelay;
}
