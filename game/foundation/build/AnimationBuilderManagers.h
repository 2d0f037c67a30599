#pragma once
// Builder managers: one per kind of a tile's content, each holding the build parts among its
// descendants and starting them nearest to the hero first.
//
// A manager wakes with its parts (active objects only, hierarchy order; the list is fixed then)
// and the hero from the registry. Its animated build sorts the parts by squared distance from the
// hero's position at that moment (stable), then starts them by the grouping rule of BuildGrouping
// over animationTime, one group per 0.016 s of scaled time, and ends once the part started last
// (the farthest) has ended its own build routine.
//
// The five kinds differ only in which entry of their AnimationBuilderQueueData they read for
// their wave and time. Without an entry for its kind a manager uses the kind's fallback
// (AnimationBuilderQueueData::Fallback, logged by the asset); without queue data at all it keeps
// its authored animationTime and takes the fallback wave (logged once per manager). Without a
// registered hero it orders by distance from the origin (logged once per manager).

#include "engine/content/ContentFolder.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/serial/Fields.h"
#include "game/foundation/build/BuildAnimation.h"
#include "game/player/hero/PlayerController.h"

#include <glm/vec3.hpp>

#include <vector>

class AnimationBuilderManagerBase : public engine::Component, public IAnimationBuilderManager {
public:
    static constexpr float minPause = BuildGrouping::minPause;

    engine::AssetRef<AnimationBuilderQueueData> queueData;
    // Found when the component wakes: every part among its descendants (its own object included)
    // on an active object, in hierarchy order. Objects activated later are not added.
    std::vector<InterfaceRef<IAnimationBuilderPart>> animationParts;
    engine::Ref<PlayerController> player;
    float animationTime = 0.5f;

    void OnWake() override { Initialization(); }

    // Starts the build routine on the manager's object and returns its handle (null when the
    // object is not active in the scene: the parts are then built at once).
    engine::RoutineHandle BuildParts() override;
    void DestroyPartsImmediatly() override;
    void BuildPartsImmediatly() override;
    int GetAnimationQueue() override { return -1; }

protected:
    virtual void Initialization();
    // The hero's position now; the origin without a hero.
    glm::vec3 HeroPosition();
    // A short text for log lines: the object's name and the manager's kind.
    virtual std::string Describe() const;

private:
    engine::Routine BuildRoutine();
    bool reportedNoHero = false;
};
RECORD_FIELDS(AnimationBuilderManagerBase, queueData, animationTime);

// A manager of one kind: wave and time come from its entry in the queue data.
class KindAnimationBuilderManager : public AnimationBuilderManagerBase {
public:
    virtual AnimationBuilderManagerType Kind() const = 0;
    int GetAnimationQueue() override { return Settings().animationQueue; }

protected:
    void Initialization() override;
    std::string Describe() const override;

private:
    BuilderSettings Settings();
    bool reportedNoData = false;
};

class GroundAnimationBuilderManager final : public KindAnimationBuilderManager {
public:
    AnimationBuilderManagerType Kind() const override {
        return AnimationBuilderManagerType::Ground;
    }
};
RECORD_FIELDS_DERIVED(GroundAnimationBuilderManager, AnimationBuilderManagerBase);

class DecorationAnimationBuilderManager final : public KindAnimationBuilderManager {
public:
    AnimationBuilderManagerType Kind() const override {
        return AnimationBuilderManagerType::Decoration;
    }
};
RECORD_FIELDS_DERIVED(DecorationAnimationBuilderManager, AnimationBuilderManagerBase);

class HouseAnimationBuilderManager final : public KindAnimationBuilderManager {
public:
    AnimationBuilderManagerType Kind() const override { return AnimationBuilderManagerType::House; }
};
RECORD_FIELDS_DERIVED(HouseAnimationBuilderManager, AnimationBuilderManagerBase);

// The manager of a tile's interactables, which the tile controller adds to its builder.
class InteractableAnimationBuilderManager final : public KindAnimationBuilderManager {
public:
    AnimationBuilderManagerType Kind() const override {
        return AnimationBuilderManagerType::Interactable;
    }
};
RECORD_FIELDS_DERIVED(InteractableAnimationBuilderManager, AnimationBuilderManagerBase);

class CharactersAnimationBuilderManager final : public KindAnimationBuilderManager {
public:
    AnimationBuilderManagerType Kind() const override {
        return AnimationBuilderManagerType::Characters;
    }
};
RECORD_FIELDS_DERIVED(CharactersAnimationBuilderManager, AnimationBuilderManagerBase);
