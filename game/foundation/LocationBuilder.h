#pragma once
// How a map tile builds and hides its content.
//
// A tile's LocationBuilder holds the tile's builder managers (one per kind of content: ground,
// decorations, houses, interactables, characters), each holding the build parts among its
// descendants. A tile loaded open is shown built at once, a tile loaded closed is hidden at once,
// and the builder switches the tile's ground colliders.
//
// Built so far: the immediate show and hide through managers and parts, the ground colliders and
// the location centre. Opening a tile in play (Open) also shows it at once for now; the grouped,
// animated build by waves and distance, the navigation obstacle and mesh combining come with the
// build-animation work, as do the managers' kinds and their queue data.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "engine/routine/Routine.h"
#include "engine/serial/Fields.h"

#include <glm/vec3.hpp>

#include <map>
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

// An interface pointer that reads null once the component behind it has been destroyed, so
// that lists of parts and managers never call into a destroyed object.
template <class I>
class InterfaceRef {
public:
    explicit InterfaceRef(I* target)
        : owner(dynamic_cast<engine::Component*>(target)), pointer(target) {}
    I* Get() const { return owner.Get() != nullptr ? pointer : nullptr; }
    friend bool operator==(const InterfaceRef& a, const InterfaceRef& b) {
        return a.pointer == b.pointer;
    }

private:
    engine::Ref<engine::Component> owner;
    I* pointer = nullptr;
};

// A group of parts of one kind.
class IAnimationBuilderManager {
public:
    virtual ~IAnimationBuilderManager() = default;
    virtual int GetAnimationQueue() = 0;
    virtual engine::RoutineHandle BuildParts() = 0;
    virtual void DestroyPartsImmediatly() = 0;
    virtual void BuildPartsImmediatly() = 0;
};

class AnimationBuilderManagerBase : public engine::Component, public IAnimationBuilderManager {
public:
    static constexpr float minPause = 0.016f;

    // Found when the component wakes: every part among its descendants (its own object included)
    // on an active object, in hierarchy order. Objects activated later are not added.
    std::vector<InterfaceRef<IAnimationBuilderPart>> animationParts;
    float animationTime = 0.5f;

    void OnWake() override { Initialization(); }

    int GetAnimationQueue() override { return -1; }
    // For now the parts are built at once; the handle has ended when it is returned.
    engine::RoutineHandle BuildParts() override;
    void DestroyPartsImmediatly() override;
    void BuildPartsImmediatly() override;

protected:
    virtual void Initialization();
};
RECORD_FIELDS(AnimationBuilderManagerBase, animationTime);

// The manager of a tile's interactables, which the tile controller adds to its builder.
class InteractableAnimationBuilderManager final : public AnimationBuilderManagerBase {};
RECORD_FIELDS_DERIVED(InteractableAnimationBuilderManager, AnimationBuilderManagerBase);

// One piece of a build part: a transform with an optional renderer on the same object.
class AnimationBuilderPart final : public engine::Component {
public:
    engine::Ref<engine::Renderer> renderer;

    // No renderer counts as visible; otherwise whether a camera sees it now.
    bool IsVisible() const;
    void EnableRenderer();
    void DisableRenderer();
};
RECORD_FIELDS(AnimationBuilderPart, renderer);

// A build part with its list of pieces.
class AnimationBulderPartBase : public engine::Component, public IAnimationBuilderPart {
public:
    std::vector<engine::Ref<AnimationBuilderPart>> moveRenderers;
    float animationTime = 0.5f;
    // Set once the part is built; never cleared.
    bool isBuilded = false;

    engine::Event<> OnBuild;
    engine::Event<> OnBuildImmidetaly;

    void OnWake() override;

    glm::vec3 GetPosition() override;
    // For now the pieces are shown at once (then OnBuild); the handle has ended when returned.
    engine::RoutineHandle BuildPart() override;
    // Every piece at 1/999 of unit scale with its renderer off; isBuilded stays as it is.
    void DestroyPartImmediatly() override;
    // Every recorded piece back at its start scale with its renderer on; then isBuilded and
    // OnBuildImmidetaly.
    void BuildPartsImmediatly() override;

    void AddMoveRenderers(AnimationBuilderPart& part);

protected:
    // Local scale of each piece as authored, by piece identity.
    std::map<const AnimationBuilderPart*, glm::vec3> rederersStartScale;
};
RECORD_FIELDS(AnimationBulderPartBase, moveRenderers, animationTime);

class LocationBuilder final : public engine::Component {
public:
    std::vector<engine::Ref<engine::Collider>> locationGroundColliders;
    // The tile's managers, filled by Initialization and AddBuilderManager.
    std::vector<InterfaceRef<IAnimationBuilderManager>> allBuilderManager;

    // Every manager among the builder's descendants (its own object included) on an active
    // object, in hierarchy order.
    void Initialization();
    // Appends the manager unless it is already listed.
    void AddBuilderManager(IAnimationBuilderManager& manager);
    void LocationColliderControll(bool isActive);
    // For now: the tile is shown at once; the handle has ended when it is returned.
    engine::RoutineHandle Open();
    void OpenImmediatly();
    void HideImmediatly();

    // Centre of the box that holds the builder's position and the bounds of every ground collider.
    glm::vec3 LocationCenter() const;
};
RECORD_FIELDS(LocationBuilder, locationGroundColliders);
