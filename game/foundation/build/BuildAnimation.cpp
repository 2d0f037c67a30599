/*
 * Works out the timing of a build: how many items start in each step, and in which wave and over
 * what time each kind of manager runs. The grouping depends only on its two arguments. The queue
 * lookups go through Settings, which falls back to defaults for a kind without a row and remembers
 * which kinds it has already logged.
 */
#include "game/foundation/build/BuildAnimation.h"

#include "engine/core/Log.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>

BuildGrouping BuildGrouping::For(int count, float animationTime) {
    BuildGrouping grouping;
    // A negative count is treated as an empty build, which yields two steps of 0.
    int n = std::max(0, count);
    // Single precision on purpose: near whole quotients float and double can truncate to
    // different group sizes, and the authored timings were tuned against the float result.
    float perPart = animationTime / static_cast<float>(n);
    float quotient = minPause / perPart;
    // T = 0 makes the quotient infinite (NaN for n = 0): such a build starts one item per step.
    constexpr float intLimit = 2147483520.0f; // the largest float below 2^31
    // Below 1 the cast would give 0 and the division by partsInGroup would fail; above the limit
    // the cast itself would be undefined.
    if (std::isfinite(quotient) && quotient >= 1.0f && quotient <= intLimit) {
        grouping.partsInGroup = static_cast<int>(quotient);
    }
    // For n = 5 and T = 0.012 the quotient is about 6.7, so a group holds 6. 5 / 6 is 0 and is
    // raised to 1, the remainder is -1, and the steps are 5 and 0.
    grouping.groupCount = std::max(1, n / grouping.partsInGroup);
    grouping.remainder = n - grouping.partsInGroup * grouping.groupCount;
    int remaining = n;
    for (int step = 0; step <= grouping.groupCount; ++step) {
        int take =
            step < grouping.groupCount ? std::min(grouping.partsInGroup, remaining) : remaining;
        grouping.stepSizes.push_back(take);
        remaining -= take;
    }
    return grouping;
}

namespace {

// The co_return makes this a coroutine; it awaits nothing.
engine::Routine Finished() {
    co_return;
}

} // namespace

engine::RoutineHandle EndedRoutine(engine::Component& host) {
    return host.StartRoutine(Finished());
}

std::string ToString(AnimationBuilderManagerType type) {
    switch (type) {
    case AnimationBuilderManagerType::Ground:
        return "Ground";
    case AnimationBuilderManagerType::Decoration:
        return "Decoration";
    case AnimationBuilderManagerType::House:
        return "House";
    case AnimationBuilderManagerType::Interactable:
        return "Interactable";
    case AnimationBuilderManagerType::Characters:
        return "Characters";
    }
    // Reached by values read from data that match no enumerator: 25 gives "25".
    return fmt::format("{}", static_cast<int>(type));
}

const BuilderSettings* AnimationBuilderQueueData::Find(AnimationBuilderManagerType type) const {
    const BuilderSettings* found = nullptr;
    for (const QueueRow& row : animationBuilderQueue) {
        if (row.type == type) {
            // No early exit, so the last matching row wins. The pointer leads into the vector and
            // is valid only until the rows change.
            found = &row.settings;
        }
    }
    return found;
}

// House, for example, gets wave 20, which comes after any rows numbered 0 or 1.
BuilderSettings AnimationBuilderQueueData::Fallback(AnimationBuilderManagerType type) {
    return BuilderSettings{static_cast<int>(type), FallbackAnimationTime};
}

BuilderSettings AnimationBuilderQueueData::Settings(AnimationBuilderManagerType type) const {
    if (const BuilderSettings* found = Find(type)) {
        return *found;
    }
    // insert reports true only for a kind not yet in the set, so asking for both wave and time
    // logs once.
    if (reported.insert(type).second) {
        BuilderSettings fallback = Fallback(type);
        engine::Log::Warning("build queue data has no entry for {} managers: they start in wave {} "
                             "over {} s",
                             ToString(type), fallback.animationQueue, fallback.animationTime);
    }
    return Fallback(type);
}

int AnimationBuilderQueueData::GetAnimationQueue(AnimationBuilderManagerType type) const {
    return Settings(type).animationQueue;
}

float AnimationBuilderQueueData::GetAnimationTime(AnimationBuilderManagerType type) const {
    return Settings(type).animationTime;
}
