/*
 * Takes a pooled number label through one showing. Every Setup overload ends in Show, which clears
 * what the last use left, followed by a fade to full alpha; UpdateValue redraws and may shake the
 * text, and Hide fades it out and returns the object. The fades carry the content group as their
 * target, so Show and Hide can stop a running one before new tweens start.
 */
#include "game/player/drops/ResourceDropCounter.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/pool/ObjectPool.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "game/player/inventory/ResourcesHelpData.h"

#include <fmt/format.h>

// The format comes from data, so it is checked at run time: "+{0}" with 5 gives "+5", while "{1}"
// has no matching argument, throws and gives "5".
std::string ResourceDropCounter::FormatValue(const std::string& format, int shown) {
    try {
        return fmt::format(fmt::runtime(format), shown);
    } catch (const fmt::format_error&) {
        // Editor data, not worth a broken number on screen.
        return std::to_string(shown);
    }
}

void ResourceDropCounter::Setup(int type, int startValue) {
    Show(type, startValue);
    FadeTo(1.0f);
}

void ResourceDropCounter::Setup(int type, glm::vec3 position, int startValue) {
    Show(type, startValue);
    if (engine::CanvasGroup* group = content.Get()) {
        engine::Transform& moved = group->GetTransform();
        // The content starts one unit low, so for a position with y = 3 it climbs from 2 to 3 over
        // the same 0.5 s as the fade.
        moved.SetWorldPosition(position - glm::vec3(0.0f, RiseDistance, 0.0f));
        engine::MoveTo(moved, position, FadeDuration);
    }
    FadeTo(1.0f);
}

void ResourceDropCounter::Setup(int type, const std::string& format, int startValue) {
    // The format has to be stored first, because the Setup called next draws the text with it.
    textFormat = format;
    Setup(type, startValue);
}

void ResourceDropCounter::Setup(int type, const std::string& format, glm::vec3 position,
                                int startValue) {
    textFormat = format;
    Setup(type, position, startValue);
}

void ResourceDropCounter::Show(int type, int startValue) {
    // A pooled counter may come back while its last fade or rise is still running.
    if (engine::CanvasGroup* group = content.Get()) {
        engine::Tweens::KillTarget(*group);
        engine::Tweens::KillTarget(group->GetTransform());
        // FadeTo starts from the current alpha, so without this a counter reused in mid-fade would
        // begin half visible.
        group->SetAlpha(0.0f);
    }
    value = startValue;
    visualizeResourseType = type;
    if (engine::Image* icon = resourceImage.Get()) {
        icon->SetSprite(ResourcesHelpData::Instance().GetResourceData(type).resourceSprite);
    }
    Redraw();
}

void ResourceDropCounter::FadeTo(float alpha) {
    engine::CanvasGroup* group = content.Get();
    if (group == nullptr) {
        return;
    }
    engine::Ref<engine::CanvasGroup> groupRef(group);
    // Both lambdas check the Ref because the group may be destroyed while the tween runs. The
    // target set at the end is what KillTarget looks for.
    engine::Tweens::Value<float>([groupRef] { return groupRef ? groupRef->Alpha() : 0.0f; },
                                 [groupRef](const float& to) {
                                     if (groupRef) {
                                         groupRef->SetAlpha(to);
                                     }
                                 },
                                 alpha, FadeDuration)
        .SetTarget(*group);
}

void ResourceDropCounter::UpdateValue(int newValue) {
    // Redraw reads the member, so it is stored first. With value at 3, AddValue(2) arrives here as
    // 5.
    value = newValue;
    Redraw();
    if (isShakeEnabled) {
        Shake();
    }
}

void ResourceDropCounter::Redraw() {
    if (engine::TextLabel* label = text.Get()) {
        label->SetText(FormatValue(textFormat, value));
    }
}

void ResourceDropCounter::Shake() {
    engine::TextLabel* label = text.Get();
    if (label == nullptr) {
        return;
    }
    // Completing puts the text back at rest before the new shake takes that rest as its start.
    if (shakeSequence) {
        shakeSequence.Complete();
    }
    engine::Transform& shaken = label->GetTransform();
    shakeSequence = engine::Tweens::NewSequence();
    // Join plays the scale shake beside the rotation shake, so the sequence lasts 0.5 s and not 1
    // s.
    shakeSequence
        .Append(engine::ShakeRotation(
            shaken, ShakeDuration,
            engine::Strength(RotationShakeStrength, ShakeVibrato, ShakeRandomness, true)))
        .Join(engine::ShakeScale(
            shaken, ShakeDuration,
            engine::Strength(ScaleShakeStrength, ShakeVibrato, ShakeRandomness, true)));
    shakeSequence.SetTarget(Object());
}

void ResourceDropCounter::Hide() {
    engine::CanvasGroup* group = content.Get();
    engine::Ref<ResourceDropCounter> self(this);
    // This may run half a second after Hide was called, when the fade ends, so it holds a Ref and
    // does nothing if the counter is gone by then.
    auto giveBack = [self] {
        ResourceDropCounter* counter = self.Get();
        if (counter == nullptr) {
            return;
        }
        engine::SceneObject& object = counter->Object();
        // Switched off at once, so nothing shows during the 0.1 s before the object is returned or
        // destroyed.
        object.SetActive(false);
        engine::ObjectPool& pool = engine::ObjectPool::Shared();
        if (pool.IsSpawned(object)) {
            pool.Despawn(object, ReturnDelay);
        } else {
            engine::Destroy(object, ReturnDelay);
        }
    };
    if (group == nullptr) {
        giveBack();
        return;
    }
    // A fade-in still running would write the same alpha as the fade-out below, so it is stopped
    // first.
    engine::Tweens::KillTarget(*group);
    engine::Tweens::KillTarget(group->GetTransform());
    engine::Transform& moved = group->GetTransform();
    // The rise is measured from where the content is now: hidden halfway through its entrance at y
    // = 2.5, it goes to 3.5.
    engine::MoveTo(moved, moved.WorldPosition() + glm::vec3(0.0f, RiseDistance, 0.0f),
                   FadeDuration);
    engine::Ref<engine::CanvasGroup> groupRef(group);
    engine::Tweens::Value<float>([groupRef] { return groupRef ? groupRef->Alpha() : 0.0f; },
                                 [groupRef](const float& to) {
                                     if (groupRef) {
                                         groupRef->SetAlpha(to);
                                     }
                                 },
                                 0.0f, FadeDuration)
        .SetTarget(*group)
        .OnComplete(giveBack);
}

void ResourceDropCounter::OnDestroyed() {
    if (shakeSequence) {
        shakeSequence.Kill();
    }
}
