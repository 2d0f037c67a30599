#pragma once
// World: the engine's bookkeeping of every scene object and component: ownership, activation,
// the lifecycle callbacks, the per-frame dispatch lists, and destruction. Game code never uses it
// directly; SceneObject, Component, Transform, Clone and Destroy call into it.

#include "engine/core/DispatchList.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

#include <exception>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

class Scene;

class World {
public:
    World();
    ~World();

    static World& Current();

    // Objects
    SceneObject& CreateObject(std::string name, Transform* parent, Scene* scene);
    // An object outside every scene: a template, or one being built before it joins a scene.
    SceneObject& CreateDetached(std::string name, Transform* parent);
    void AttachComponent(SceneObject& o, std::unique_ptr<Component> c, const ComponentType& type);
    std::size_t ObjectCount() const { return objects.size(); }

    // Puts detached roots into a scene (as its last roots) and brings every active object among
    // them to life as one batch: all wakes, then all enables.
    void AddToScene(const std::vector<SceneObject*>& roots, Scene& scene);
    // Moves a root object (and its subtree) into another loaded scene.
    void MoveToScene(SceneObject& root, Scene& scene);

    // Activation
    void SetActive(SceneObject& o, bool value);
    void SetEnabled(Component& c, bool value);
    // Recomputes "active in the scene" below `root` after a change of flags or parents and runs
    // the resulting enable and disable callbacks.
    void RefreshActivation(SceneObject& root);

    // Hierarchy (Transform calls these)
    bool Reparent(Transform& child, Transform* newParent);
    std::vector<SceneObject*>* SiblingList(SceneObject& o);

    // Destruction
    void DestroyLater(SceneObject& o, double dueTime);
    void DestroyLater(Component& c, double dueTime);
    // Destroys at once with all callbacks; memory is freed at the end of the frame, so a caller
    // further up the stack may still touch the object it was running on.
    void DestroyNow(SceneObject& o);
    void DestroyNow(Component& c);
    void ProcessDestroys(double now);
    void FreeDestroyed();

    // Frame phases
    void RunStarts();
    void RunPhysicsStep();
    void RunUpdate();
    void RunAfterUpdate();

    std::size_t UpdateListSize() const { return updateList.Size(); }

    // How many components of the type have woken in a loaded scene since this world was made:
    // one per instance, counted at its wake, so templates kept outside every scene (a prefab's
    // objects, a pool's master) and objects that never became active count nothing. A run's
    // report reads it to show which types the run reached.
    std::size_t WokenCount(const ComponentType& type) const;

private:
    void EnableComponent(Component& c);
    void DisableComponent(Component& c);
    void WakeAndEnable(const std::vector<SceneObject*>& newlyActive);
    void CollectActivation(SceneObject& o, bool parentActive, std::vector<SceneObject*>& on,
                           std::vector<SceneObject*>& off);
    void SetSceneRecursive(SceneObject& o, Scene* scene);
    void Release(SceneObject& o);
    void DetachFromParent(SceneObject& o);
    void StopRoutines(Component& c);

    // Calls one lifecycle callback; an exception escaping it is logged and the frame goes on.
    // Kept tiny and inline so a dispatch pass is one virtual call per component: the logging
    // lives out of line, off the hot path.
    template <void (Component::*Method)()>
    static void Call(Component& c, const char* what) {
        try {
            (c.*Method)();
        } catch (const std::exception& e) {
            ReportCallbackError(c, what, e.what());
        }
    }
    [[gnu::noinline, gnu::cold]] static void ReportCallbackError(Component& c, const char* what,
                                                                 const char* error);

    std::vector<std::unique_ptr<SceneObject>> objects;
    std::vector<std::unique_ptr<SceneObject>> graveyard;
    std::vector<std::unique_ptr<Component>> componentGraveyard;

    DispatchList updateList{&Component::updateSlot};
    DispatchList physicsList{&Component::physicsSlot};
    DispatchList afterList{&Component::afterSlot};
    std::vector<Ref<Component>> startQueue;

    struct PendingDestroy {
        Ref<SceneObject> object;
        Ref<Component> component;
        double dueTime = 0.0;
    };
    std::vector<PendingDestroy> destroyQueue;

    std::unordered_map<const ComponentType*, std::size_t> woken;

    World* previous = nullptr;
};

} // namespace engine
