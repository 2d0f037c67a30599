/*
 * The static calls forward to the icon held in instance, and Show looks up the sprite. The timed
 * reset is a routine on the shared host that goes back through ResetImage, so it finds the current
 * icon again when the delay ends.
 */
#include "game/player/emotions/PlayerIconEmotionController.h"

#include "engine/routine/Waits.h"
#include "engine/ui/Image.h"
#include "game/foundation/startup/Coroutines.h"

namespace {

engine::Routine ResetAfter(float time) {
    co_await engine::WaitSeconds{time};
    PlayerIconEmotionController::ResetImage();
}

} // namespace

void PlayerIconEmotionController::OnWake() {
    // The last icon to wake replaces any earlier one.
    instance = engine::Ref<PlayerIconEmotionController>(this);
}

void PlayerIconEmotionController::SetEmotion(EmotionType emotion) {
    if (PlayerIconEmotionController* icon = instance.Get()) {
        icon->Show(emotion);
    }
}

void PlayerIconEmotionController::ResetImageByTime(float time) {
    PlayerIconEmotionController* icon = instance.Get();
    if (icon == nullptr) {
        return;
    }
    // With a 3 s timer replaced after 2 s by another of 3 s, the reset comes at 5 s, not at 3.
    Coroutines::StopRoutine(icon->resetByTimeRoutine);
    icon->resetByTimeRoutine = Coroutines::StartRoutine(ResetAfter(time));
}

void PlayerIconEmotionController::Show(EmotionType emotion) {
    for (const EmotionSpritePart& part : emotionSprites) {
        if (part.type == emotion) {
            if (engine::Image* image = iconImage.Get()) {
                image->SetSprite(part.sprite);
            }
            // Recorded even when there is no image to draw on.
            current = emotion;
            return;
        }
    }
}
