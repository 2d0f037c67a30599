/*
 * Brings bridge pieces into view by starting tweens on their transforms, and lets a holder start a
 * whole section of them. The holder's Appear runs a routine that spreads the starts over time or
 * frames, or starts everything at once when its object is inactive. The routine ends when the last
 * piece has been started and its wait is over; it does not wait for the tweens themselves.
 */
#include "game/interaction/blockers/BridgeAppearing.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/routine/Waits.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"

#include <algorithm>

namespace {

using engine::Ease;

// Two yoyo loops of 0.5 s each: up to baseY + height, then back, 1 s in all. The piece must stand
// at baseY when this is called, because the return goes to the starting height.
void Hop(engine::Transform& t, float baseY, float height) {
    engine::MoveAxisTo(t, engine::Axis::Y, baseY + height, 0.5f)
        .SetEase(Ease::InOutSine)
        .SetLoops(2, engine::LoopMode::Yoyo);
}

// The offset is applied at once and only the way back is animated. With baseY 3 and from -2 the
// piece jumps to 1 and moves up to 3; a positive offset makes it fall instead.
void Rise(engine::Transform& t, float baseY, float from, float seconds, Ease ease) {
    glm::vec3 p = t.LocalPosition();
    p.y = baseY + from;
    t.SetLocalPosition(p);
    engine::MoveAxisTo(t, engine::Axis::Y, baseY, seconds).SetEase(ease);
}

} // namespace

float BridgeAppearingPart::EndScale() const {
    return appearType == AppearType::Bottles && !isKostil ? 0.5f : 1.0f;
}

// The longest tween of each type in Appear, so a timing changed there must be changed here too.
// For example, Toilet scales for 0.5 s, but its shake and its hop both take 1 s.
float BridgeAppearingPart::Duration() const {
    switch (appearType) {
    case AppearType::AluminiumCan:
    case AppearType::Ropes:
    case AppearType::Toilet:
    case AppearType::Bottles:
    case AppearType::Apples:
        return 1.0f;
    case AppearType::CarWheelnRope:
        return 0.8f;
    }
    // Reached only when appearType holds a number outside the enum.
    return 1.0f;
}

void BridgeAppearingPart::Hide() {
    engine::Transform& t = GetTransform();
    // Completed rather than killed: a piece caught mid-move goes back to its height.
    engine::Tweens::KillTarget(t, true);
    t.SetLocalScale(glm::vec3(0.0f));
}

void BridgeAppearingPart::Appear() {
    engine::Transform& t = GetTransform();
    // Must come before the height is read. A can rising from 1 to 3 and caught at 2 is first put
    // at 3; otherwise 2 would become its new resting height, and each interruption would shift it
    // further.
    engine::Tweens::KillTarget(t, true);
    const float y = t.LocalPosition().y;
    t.SetLocalScale(glm::vec3(0.0f));
    switch (appearType) {
    case AppearType::AluminiumCan:
        Rise(t, y, -2.0f, 0.8f, Ease::OutSine);
        engine::ShakeRotation(t, 1.0f, engine::Strength(30.0f, 15.0f, 90.0f, false));
        engine::ScaleTo(t, 1.0f, 1.0f).SetEase(Ease::OutSine);
        break;
    case AppearType::Ropes: {
        Rise(t, y, -2.0f, 1.0f, Ease::OutBack);
        // Both steps drive the scale, so they run one after the other: 0.7 s up to 2, then 0.3 s
        // back to 1, ending together with the 1 s rise.
        engine::Sequence grow = engine::Tweens::NewSequence();
        grow.Append(engine::ScaleTo(t, 2.0f, 0.7f).SetEase(Ease::OutQuad));
        grow.Append(engine::ScaleTo(t, 1.0f, 0.3f));
        // Binds the sequence to the transform, so that KillTarget in Hide or a later Appear finds
        // it.
        grow.SetTarget(t);
        break;
    }
    case AppearType::Toilet:
        engine::ShakeRotation(t, 1.0f, engine::Strength(180.0f, 2.0f, 90.0f, true));
        Hop(t, y, 0.5f);
        engine::ScaleTo(t, 1.0f, 0.5f).SetEase(Ease::InSine);
        break;
    case AppearType::CarWheelnRope:
        Rise(t, y, 10.0f, 0.8f, Ease::InExpo);
        engine::ScaleTo(t, 1.0f, 0.5f).SetEase(Ease::OutSine);
        break;
    case AppearType::Bottles:
    case AppearType::Apples:
        Hop(t, y, 1.0f);
        engine::ScaleTo(t, EndScale(), 0.5f).SetEase(Ease::InSine);
        break;
    }
}

void BridgeAppearingHolder::Hide() {
    // Stopped before the pieces are hidden, or the routine would go on starting pieces after that.
    if (appearing.IsRunning()) {
        StopRoutine(appearing);
    }
    for (const engine::Ref<BridgeAppearingPart>& piece : appearObjects) {
        if (BridgeAppearingPart* p = piece.Get()) {
            p->Hide();
        }
    }
}

void BridgeAppearingHolder::Appear() {
    if (appearing.IsRunning()) {
        StopRoutine(appearing);
    }
    if (!Object().IsActiveInScene()) {
        // An inactive section cannot run its routine: the whole appearance at once.
        for (const engine::Ref<BridgeAppearingPart>& piece : appearObjects) {
            if (BridgeAppearingPart* p = piece.Get()) {
                p->Appear();
            }
        }
        // Counts list entries, including empty references, as the routine does.
        started = static_cast<int>(appearObjects.size());
        if (engine::Collider* show = colliderToShow.Get()) {
            show->Object().SetActive(true);
        }
        if (engine::Collider* hide = colliderToHide.Get()) {
            hide->Object().SetActive(false);
        }
        return;
    }
    appearing = StartRoutine(AppearRoutine());
}

engine::Routine BridgeAppearingHolder::AppearRoutine() {
    started = 0;
    if (engine::Collider* show = colliderToShow.Get()) {
        show->Object().SetActive(true);
    }
    // Copied: the steps wait, and the list is the editor's.
    const std::vector<engine::Ref<BridgeAppearingPart>> pieces = appearObjects;
    const int count = static_cast<int>(pieces.size());
    // An empty reference is counted and takes its turn like a piece, so gaps in the list do not
    // change the timing.
    auto start = [&](int i) {
        if (BridgeAppearingPart* p = pieces[static_cast<std::size_t>(i)].Get()) {
            p->Appear();
        }
        ++started;
    };
    if (count > 0 && count < manyPieces) {
        // The count is above zero in this branch, so the division is valid. Four pieces and an
        // appearTime of 1 give 0.25 s: starts at 0, 0.25, 0.5 and 0.75, and the loop ends at 1.
        const float delay = appearTime / static_cast<float>(count);
        for (int i = 0; i < count; ++i) {
            start(i);
            co_await engine::WaitSeconds{delay};
        }
    } else if (count >= manyPieces) {
        int next = 0;
        // Integer division leaves the remainder to the loop below: 122 pieces make 40 frames of
        // three, then next is 120 and the last two start together.
        for (int frame = 0; frame < count / piecesPerFrame; ++frame) {
            for (int k = 0; k < piecesPerFrame; ++k) {
                start(next++);
            }
            co_await engine::NextFrame{};
        }
        while (next < count) {
            start(next++);
        }
    }
    if (engine::Collider* hide = colliderToHide.Get()) {
        hide->Object().SetActive(false);
    }
}
