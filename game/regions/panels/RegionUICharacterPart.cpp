/*
 * Switches a figure between its gray and red images, either at once through Init or over time
 * through a routine. No separate flag is kept: the active state of the red image is the state, so
 * IsRed turns true when the animation begins, not when it ends. The images are looked up through
 * references at each use, and a missing one just drops its share of the effect.
 */
#include "game/regions/panels/RegionUICharacterPart.h"

#include "engine/core/SceneObject.h"
#include "engine/routine/Waits.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"

namespace {

void Show(engine::Ref<engine::Image>& image, bool shown) {
    if (engine::Image* live = image.Get()) {
        live->Object().SetActive(shown);
    }
}

} // namespace

void RegionUICharacterPart::Init(bool isEnableRed) {
    Show(grayPeopleImage, false);
    Show(redPeopleImage, false);
    Show(crossImage, false);
    Show(isEnableRed ? redPeopleImage : grayPeopleImage, true);
    if (isEnableRed) {
        Show(crossImage, true);
    }
}

bool RegionUICharacterPart::IsRed() const {
    const engine::Image* red = redPeopleImage.Get();
    return red != nullptr && red->Object().IsActiveSelf();
}

engine::RoutineHandle RegionUICharacterPart::ChangeToRedAnimation() {
    return StartRoutine(RedAnimation(engine::Ref<RegionUICharacterPart>(*this)));
}

// Static, with the reference taken by value: the coroutine frame owns its copy, so resuming after
// the wait needs no live `this`.
engine::Routine RegionUICharacterPart::RedAnimation(engine::Ref<RegionUICharacterPart> self) {
    RegionUICharacterPart* part = self.Get();
    if (part == nullptr) {
        co_return;
    }
    Show(part->redPeopleImage, true);
    if (engine::Image* gray = part->grayPeopleImage.Get()) {
        engine::Transform& body = gray->GetTransform();
        body.SetLocalScale(glm::vec3(0.0f));
        engine::ScaleTo(body, 1.0f, grayGrowSeconds)
            .SetEase(engine::Ease::OutBounce)
            .SetTarget(body);
    }
    if (engine::Image* cross = part->crossImage.Get()) {
        engine::Transform& body = cross->GetTransform();
        // Size and alpha are set before the object is activated, so the cross cannot appear at its
        // previous size and opacity.
        body.SetLocalScale(glm::vec3(crossStartScale));
        cross->SetAlpha(0.0f);
        cross->Object().SetActive(true);
        engine::Ref<engine::Image> crossRef(*cross);
        engine::Tweens::Between<float>(
            0.0f, 1.0f,
            [crossRef](const float& alpha) {
                if (engine::Image* live = crossRef.Get()) {
                    live->SetAlpha(alpha);
                }
            },
            crossSeconds)
            .SetTarget(*cross);
        engine::ScaleTo(body, 1.0f, crossSeconds).SetEase(engine::Ease::OutElastic).SetTarget(body);
    }
    // At 0.45 s the cross, done at 0.3 s, has settled, while the gray figure still has 0.05 s of
    // its growth left.
    co_await engine::WaitSeconds{grayHideAfter};
    // The part may have been destroyed during the wait, so the old pointer is replaced before use.
    if ((part = self.Get()) != nullptr) {
        Show(part->grayPeopleImage, false);
    }
}
