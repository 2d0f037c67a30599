/*
 * Keeps a guide line drawn from the hero to a target until the hero comes near. ShowLine starts
 * LineRoutine, which calls Calculate at once and again after each wait; Calculate fills visualPath
 * and passes it to the line renderer. CanDraw guards each round, because IsHeroNear and the
 * drawing use the hero, the target and the renderer without testing them. HideLine ends the work
 * from outside.
 */
#include "game/characters/captive/MexicoManPathShower.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"
#include "engine/routine/Waits.h"
#include "game/foundation/startup/Singleton.h"
#include "game/player/hero/PlayerController.h"
#include "game/player/parts/TargetLineShower.h"

#include <glm/geometric.hpp>

void MexicoManPathShower::OnWake() {
    // May find no hero yet; CanDraw looks again later.
    playerController = Singleton::TryGetSingleton<PlayerController>();
}

engine::RoutineHandle MexicoManPathShower::ShowLine() {
    // Stops the earlier routine first, so that a second call does not leave two of them drawing on
    // one renderer.
    StopRoutine(lineRoutine);
    lineRoutine = StartRoutine(LineRoutine());
    return lineRoutine;
}

void MexicoManPathShower::HideLine() {
    if (engine::LineView* line = renderer.Get()) {
        line->SetPointCount(0);
    }
    visualPath.clear();
    StopRoutine(lineRoutine);
}

std::vector<glm::vec3> MexicoManPathShower::EasyPath(const std::vector<glm::vec3>& path) const {
    // Smooths a copy, so the caller's path stays as it was. With 2 passes, 3 corners become 4 * 3
    // - 3 = 9 points, if the cap allows.
    std::vector<glm::vec3> copy = path;
    TargetLineShower::SmoothCapped(copy, calculateWeight);
    return copy;
}

bool MexicoManPathShower::CanDraw() {
    if (playerController.Get() == nullptr) {
        playerController = Singleton::TryGetSingleton<PlayerController>();
    }
    // Names only the first thing lacking, in the order hero, target, renderer.
    const char* missing = playerController.Get() == nullptr ? "no hero"
                          : target.Get() == nullptr         ? "no target"
                          : renderer.Get() == nullptr       ? "no line renderer"
                                                            : nullptr;
    // The flag is never reset, so one warning is all this object gives, even if something else is
    // lacking later.
    if (missing != nullptr && !warned) {
        warned = true;
        engine::Log::Warning("captive line on '{}': {}, so no line is drawn", Object().Name(),
                             missing);
    }
    return missing == nullptr;
}

// Call only after CanDraw has returned true. Height counts as well: an offset of (3, 0, 4) gives
// 25, which is not below 25, so the line stays; (3, 0, 3) gives 18 and counts as near.
bool MexicoManPathShower::IsHeroNear() const {
    const glm::vec3 offset = target->WorldPosition() - playerController->GetPosition();
    return glm::dot(offset, offset) < ClearDistance * ClearDistance;
}

void MexicoManPathShower::Calculate() {
    if (!CanDraw()) {
        return;
    }
    TargetLineShower::GuidePath(playerController->GetPosition(), target->WorldPosition(),
                                calculateWeight, YOffset, visualPath);
    renderer->SetPoints(visualPath);
}

engine::Routine MexicoManPathShower::LineRoutine() {
    if (!CanDraw()) {
        co_return;
    }
    Calculate();
    engine::Log::Info("captive line: {} points to '{}'", visualPath.size(),
                      target->Object().Name());
    while (true) {
        // The wait comes before the distance test, so a hero who already stands near still sees
        // the line for one interval. The hero, target or renderer may also go away during the
        // wait, hence the new check after it.
        co_await engine::WaitSeconds{calculateTimeout};
        if (!CanDraw()) {
            // The renderer itself may be what is lacking, so it is tested again before it is
            // emptied.
            if (engine::LineView* line = renderer.Get()) {
                line->SetPointCount(0);
            }
            co_return;
        }
        if (IsHeroNear()) {
            renderer->SetPointCount(0);
            visualPath.clear();
            engine::Log::Info("captive line to '{}' cleared: the hero is within {} m",
                              target->Object().Name(), ClearDistance);
            co_return;
        }
        Calculate();
    }
}
