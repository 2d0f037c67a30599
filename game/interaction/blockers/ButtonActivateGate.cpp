/*
 * Keeps an activation count and shows it as the scale of a row of parts. Activate and DeActivate
 * take the same path: SetCount stores the new count within its range, then UpdateParts goes over
 * the whole row. Only Activate adds a sound.
 */
#include "game/interaction/blockers/ButtonActivateGate.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "game/foundation/audio/AudioService.h"

#include <algorithm>

void ButtonActivateGate::Activate(int count) {
    SetCount(static_cast<long long>(curactivateCount) + count);
    engine::Log::Info("button gate '{}': activated by {}, {} of {} parts up", Object().Name(),
                      count, curactivateCount, blockParts.size());
    UpdateParts();
    AudioService::PlaySound(AudioKey::Interactions_Metal_Obstacle, &GetTransform());
}

void ButtonActivateGate::DeActivate(int count) {
    SetCount(static_cast<long long>(curactivateCount) - count);
    engine::Log::Info("button gate '{}': deactivated by {}, {} of {} parts up", Object().Name(),
                      count, curactivateCount, blockParts.size());
    UpdateParts();
}

void ButtonActivateGate::SetCount(long long count) {
    // Summed wide: an editor count near the int limit must clamp, not wrap.
    const auto parts = static_cast<long long>(blockParts.size());
    // The surplus is forgotten: with 3 parts and a count of 2, Activate(5) gives 3, and
    // DeActivate(1) then gives 2. Without parts the count stays 0.
    curactivateCount = static_cast<int>(std::clamp(count, 0LL, parts));
}

void ButtonActivateGate::UpdateParts() {
    for (std::size_t i = 0; i < blockParts.size(); ++i) {
        engine::Transform* part = blockParts[i].Get();
        if (part == nullptr) {
            continue;
        }
        // Not completed: a quick press and release turns the part back from where it is.
        engine::Tweens::KillTarget(*part);
        // A count of 2 raises parts 0 and 1. An empty slot skipped above still uses up its index.
        const bool active = static_cast<int>(i) < curactivateCount;
        engine::ScaleTo(*part, active ? activateScale : deactivateScale, RefreshDuration)
            .SetEase(engine::Ease::InOutBack);
    }
}
