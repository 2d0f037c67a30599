#pragma once
// The pieces shared by a tile's build: the part and manager interfaces, references to them that
// notice destroyed components, the grouping rule by which managers start their parts and parts
// start their pieces, and the queue data that times the managers.
//
// Grouping: n items started over T seconds in steps of 0.016 s of scaled game time.
//   partsInGroup = trunc(0.016f / (T / n)) in single-precision floats, at least 1; a T of 0 (or
//                  less, or a quotient beyond int range) gives 1;
//   groupCount   = n / partsInGroup in integer division, at least 1;
//   steps        = groupCount + 1: each of the first groupCount steps takes the next partsInGroup
//                  items (never more than remain), the last step whatever remains, possibly none.
// n = 100, T = 0.5 gives 3 per step, 33 full steps and a last step of 1: 34 steps.

#include "engine/content/ContentFolder.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/routine/Routine.h"
#include "engine/serial/Fields.h"

#include <glm/vec3.hpp>

#include <set>
#include <string>
#include <vector>

// One object of a tile that takes part in its build.
class IAnimationBuilderPart {
public:
    virtual ~IAnimationBuilderPart() = default;
    // The point by which parts are ordered, nearest to the hero first.
    virtual glm::vec3 GetPosition() = 0;
    // Starts the animated appearance; the handle must end.
    virtual engine::RoutineHandle BuildPart() = 0;
    // Hides the part at once in its unbuilt state (a tile loaded closed).
    virtual void DestroyPartImmediatly() = 0;
    // Shows the part at once in its built state (a tile loaded open).
    virtual void BuildPartsImmediatly() = 0;
};

// A group of parts of one kind.
class IAnimationBuilderManager {
public:
    virtual ~IAnimationBuilderManager() = default;
    // The wave in which the manager starts; lower waves first.
    virtual int GetAnimationQueue() = 0;
    virtual engine::RoutineHandle BuildParts() = 0;
    virtual void DestroyPartsImmediatly() = 0;
    virtual void BuildPartsImmediatly() = 0;
};

// An interface pointer that reads null once the component behind it has been destroyed, so
// that lists of parts and managers never call into a destroyed object.
template <class I>
class InterfaceRef {
public:
    explicit InterfaceRef(I* target)
        : owner(dynamic_cast<engine::Component*>(target)), pointer(target) {}
    I* Get() const { return owner.Get() != nullptr ? pointer : nullptr; }
    // The component behind the interface; null once destroyed.
    engine::Component* Owner() const { return owner.Get(); }
    friend bool operator==(const InterfaceRef& a, const InterfaceRef& b) {
        return a.pointer == b.pointer;
    }

private:
    engine::Ref<engine::Component> owner;
    I* pointer = nullptr;
};

// Every component implementing I on an active object among root and its descendants (root
// included), in hierarchy order.
template <class I>
std::vector<InterfaceRef<I>> FindInterfaces(const engine::SceneObject& root) {
    std::vector<InterfaceRef<I>> out;
    for (I* found : root.FindAllInChildren<I>(false)) {
        out.emplace_back(found);
    }
    return out;
}

struct BuildGrouping {
    static constexpr float minPause = 0.016f;

    int partsInGroup = 1;
    int groupCount = 1;
    // n - partsInGroup * groupCount; negative when one group holds more than there are items.
    int remainder = 0;
    // How many items each step takes, groupCount + 1 entries, summing to n.
    std::vector<int> stepSizes;

    static BuildGrouping For(int count, float animationTime);
};

// A routine handle that has already ended, for operations that finish at once but hand back a
// handle their callers may wait on.
engine::RoutineHandle EndedRoutine(engine::Component& host);

// AnimationBuilderQueueData: the data asset that times a tile's build. For each kind of builder
// manager it gives the wave in which managers of that kind start (equal numbers start together,
// lower numbers first) and the time over which a manager spreads the starts of its parts.
//
// Its dictionary is written as editor rows, a later row for the same kind replacing an earlier one:
//
//   { "type": "AnimationBuilderQueueData", "fields": { "animationBuilderQueue": [
//       { "type": 0,  "settings": { "animationQueue": 0, "animationTime": 0.5 } },
//       { "type": 20, "settings": { "animationQueue": 1, "animationTime": 0.8 } } ] } }
//
// A kind without a row is a data fault. It is logged (once per asset and kind) and answered with
// the fallback: the kind's own enumeration value as its wave, which keeps the kinds in their
// natural order (ground, decorations, houses, interactables, characters), and 0.5 s.

enum class AnimationBuilderManagerType {
    Ground = 0,
    Decoration = 10,
    House = 20,
    Interactable = 30,
    Characters = 40,
};

// "Ground", "House", ...; the number for a value that names no kind.
std::string ToString(AnimationBuilderManagerType type);

struct BuilderSettings {
    int animationQueue = 0;
    float animationTime = 0.5f;
};
RECORD_FIELDS(BuilderSettings, animationQueue, animationTime);

class AnimationBuilderQueueData final : public engine::DataAsset {
public:
    static constexpr float FallbackAnimationTime = 0.5f;

    // One editor row of the dictionary.
    struct QueueRow {
        AnimationBuilderManagerType type = AnimationBuilderManagerType::Ground;
        BuilderSettings settings;
    };
    std::vector<QueueRow> animationBuilderQueue;

    // The entry of a kind: its last row; null when there is none.
    const BuilderSettings* Find(AnimationBuilderManagerType type) const;
    bool HasEntry(AnimationBuilderManagerType type) const { return Find(type) != nullptr; }

    int GetAnimationQueue(AnimationBuilderManagerType type) const;
    float GetAnimationTime(AnimationBuilderManagerType type) const;

    // The settings of a kind without any asset at all, with the same fallback.
    static BuilderSettings Fallback(AnimationBuilderManagerType type);

private:
    // The entry, or the fallback after one log line for this kind.
    BuilderSettings Settings(AnimationBuilderManagerType type) const;
    mutable std::set<AnimationBuilderManagerType> reported;
};
RECORD_FIELDS(AnimationBuilderQueueData::QueueRow, type, settings);
RECORD_FIELDS(AnimationBuilderQueueData, animationBuilderQueue);
