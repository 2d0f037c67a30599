/*
 * Collects a manager's parts at wake, then builds them either all at once or as a routine that
 * starts timed groups in order of distance. The base class does this work, and the kind layer only
 * supplies the time and wave. Initialization has to run before a build, because it fills the part
 * list that the other methods walk. Parts can be destroyed at any point after that, so each use
 * resolves its reference again.
 */
#include "game/foundation/build/AnimationBuilderManagers.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/routine/Waits.h"
#include "game/foundation/startup/Singleton.h"

#include <fmt/format.h>
#include <glm/geometric.hpp>

#include <algorithm>
#include <utility>

void AnimationBuilderManagerBase::Initialization() {
    player = Singleton::TryGetSingleton<PlayerController>();
    animationParts = FindInterfaces<IAnimationBuilderPart>(Object());
}

// The registry is asked again on each call until a hero is found, and again if the held one is
// gone.
glm::vec3 AnimationBuilderManagerBase::HeroPosition() {
    if (player.Get() == nullptr) {
        // The hero may have registered after this manager woke.
        player = Singleton::TryGetSingleton<PlayerController>();
    }
    if (const PlayerController* hero = player.Get()) {
        return hero->GetPosition();
    }
    if (!reportedNoHero) {
        reportedNoHero = true;
        engine::Log::Warning("{}: no hero registered, parts are ordered from the origin",
                             Describe());
    }
    return glm::vec3(0.0f);
}

std::string AnimationBuilderManagerBase::Describe() const {
    return fmt::format("manager '{}'", Object().Name());
}

engine::RoutineHandle AnimationBuilderManagerBase::BuildParts() {
    if (!Object().IsActiveInScene()) {
        BuildPartsImmediatly();
        return {};
    }
    return StartRoutine(BuildRoutine());
}

engine::Routine AnimationBuilderManagerBase::BuildRoutine() {
    // Dropping dead references first lets the distance loop below dereference each part without a
    // check.
    std::erase_if(animationParts, [](const InterfaceRef<IAnimationBuilderPart>& ref) {
        return ref.Get() == nullptr;
    });
    if (animationParts.empty()) {
        engine::Log::Info("{}: no parts", Describe());
        co_return;
    }
    // Sampled once per build, so a hero who moves during the steps does not change the order.
    glm::vec3 hero = HeroPosition();
    // Distances taken once per part: GetPosition is the part's own code.
    std::vector<std::pair<float, InterfaceRef<IAnimationBuilderPart>>> byDistance;
    for (const InterfaceRef<IAnimationBuilderPart>& ref : animationParts) {
        glm::vec3 offset = ref.Get()->GetPosition() - hero;
        // Squared length sorts the same as length and saves the root: offsets (3, 0, 4) and (6, 0,
        // 0) give 25 and 36, so the first part starts earlier.
        byDistance.emplace_back(glm::dot(offset, offset), ref);
    }
    // Compares distances alone; parts at equal distance keep the order they had in animationParts.
    std::stable_sort(byDistance.begin(), byDistance.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    // The sorted order is stored back, so later immediate builds and destroys walk the parts in it
    // too.
    animationParts.clear();
    for (const auto& entry : byDistance) {
        animationParts.push_back(entry.second);
    }
    // Copied: a part destroyed during the steps must not shift the others.
    std::vector<InterfaceRef<IAnimationBuilderPart>> parts = animationParts;
    BuildGrouping grouping = BuildGrouping::For(static_cast<int>(parts.size()), animationTime);
    engine::Log::Info("{}: {} parts in {} steps of up to {} over {} s", Describe(), parts.size(),
                      grouping.stepSizes.size(), grouping.partsInGroup, animationTime);
    engine::RoutineHandle last;
    std::size_t next = 0;
    // next runs on across the groups and indexes parts unchecked, so the step sizes must not add
    // up to more than the part count.
    for (int take : grouping.stepSizes) {
        for (int k = 0; k < take; ++k, ++next) {
            // A part may have gone during an earlier pause. Its slot is still used up, so the
            // remaining parts keep their groups.
            if (IAnimationBuilderPart* part = parts[next].Get()) {
                last = part->BuildPart();
            }
        }
        co_await engine::WaitSeconds{minPause};
    }
    // The farthest part started last; its routine ending ends this manager's build.
    co_await last;
}

void AnimationBuilderManagerBase::DestroyPartsImmediatly() {
    for (const InterfaceRef<IAnimationBuilderPart>& ref : animationParts) {
        if (IAnimationBuilderPart* part = ref.Get()) {
            part->DestroyPartImmediatly();
        }
    }
}

void AnimationBuilderManagerBase::BuildPartsImmediatly() {
    for (const InterfaceRef<IAnimationBuilderPart>& ref : animationParts) {
        if (IAnimationBuilderPart* part = ref.Get()) {
            part->BuildPartsImmediatly();
        }
    }
}

void KindAnimationBuilderManager::Initialization() {
    AnimationBuilderManagerBase::Initialization();
    // Replaces the authored time once, at wake; the wave is instead looked up on each
    // GetAnimationQueue call.
    animationTime = Settings().animationTime;
}

std::string KindAnimationBuilderManager::Describe() const {
    return fmt::format("{} manager '{}'", ToString(Kind()), Object().Name());
}

BuilderSettings KindAnimationBuilderManager::Settings() {
    if (const AnimationBuilderQueueData* data = queueData.get()) {
        // The asset reports a missing entry itself, once per kind.
        return BuilderSettings{data->GetAnimationQueue(Kind()), data->GetAnimationTime(Kind())};
    }
    // Without an asset the authored time stands; the wave follows the kind's natural order.
    BuilderSettings fallback{AnimationBuilderQueueData::Fallback(Kind()).animationQueue,
                             animationTime};
    // Settings runs at wake and again for each wave query, so the flag keeps the warning from
    // repeating. The fallback carries the current animationTime, which Initialization then assigns
    // back unchanged.
    if (!reportedNoData) {
        reportedNoData = true;
        engine::Log::Warning("{} has no build queue data: it starts in wave {} over {} s",
                             Describe(), fallback.animationQueue, fallback.animationTime);
    }
    return fallback;
}
