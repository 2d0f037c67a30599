/*
 * Carries objects and components through their lifecycle, from creation through wake, enable and
 * start to disable. Changes to hierarchy or flags go through CollectActivation, which updates
 * activeInScene for a whole subtree before any callback runs, and the resulting lists drive the
 * disable and wake passes. A component's woke, live, started and startQueued flags record how far
 * it has come; callbacks can re-enter this code, so flags are set before the call and tested again
 * after it. A newly enabled component waits in startQueue until RunStarts calls OnStart, and then
 * joins the dispatch lists its type asks for.
 */
#include "engine/core/World.h"
#include "engine/core/Log.h"
#include "engine/core/SceneLoader.h"
#include "engine/routine/RoutineScheduler.h"

#include <algorithm>
#include <exception>

namespace engine {

namespace {
World* currentWorld = nullptr;
}

// Worlds nest like a stack: each remembers the one it replaced and the destructor puts it back, so
// they must be destroyed in reverse order of creation.
World::World() : previous(currentWorld) {
    currentWorld = this;
}

World::~World() {
    // Every remaining object is destroyed with its callbacks, so components can let go of what
    // they hold; then the memory goes.
    while (!objects.empty()) {
        // Climbing to the topmost ancestor lets one DestroyNow take the whole tree. The loop tests
        // `objects` afresh each time, so objects created by a destroy callback are torn down too.
        SceneObject* root = objects.back().get();
        while (root->transform->parent != nullptr) {
            root = &root->transform->parent->Object();
        }
        DestroyNow(*root);
    }
    FreeDestroyed();
    currentWorld = previous;
}

World& World::Current() {
    if (currentWorld == nullptr) {
        throw std::logic_error("no engine is running");
    }
    return *currentWorld;
}

void World::ReportCallbackError(Component& c, const char* what, const char* error) {
    Log::Error("{} of {} on '{}' failed: {}", what, c.TypeName(), c.Object().Name(), error);
}

SceneObject& World::CreateDetached(std::string name, Transform* parent) {
    auto owned = std::unique_ptr<SceneObject>(new SceneObject(std::move(name)));
    SceneObject& o = *owned;
    // The slot is read before the push, so it equals the object's index in `objects`; Release
    // relies on that to swap the last object into the gap.
    o.storageSlot = objects.size();
    objects.push_back(std::move(owned));
    auto transform = std::make_unique<Transform>();
    o.transform = transform.get();
    // The Transform is wired by hand because the object is not active yet; its wake comes later,
    // with the other components, in WakeAndEnable.
    transform->object = &o;
    transform->type = &TypeOf<Transform>();
    o.components.push_back(std::move(transform));
    if (parent != nullptr) {
        Reparent(*o.transform, parent);
    }
    return o;
}

SceneObject& World::CreateObject(std::string name, Transform* parent, Scene* scene) {
    SceneObject& o = CreateDetached(std::move(name), nullptr);
    if (parent != nullptr && !Reparent(*o.transform, parent)) {
        // A parent on its way out cannot take children; the object goes to the scene instead of
        // being left outside every scene, where it would never wake or be found.
        Log::Error("'{}' could not be placed under its parent; it is made a root instead",
                   o.Name());
        parent = nullptr;
    }
    if (parent != nullptr) {
        RefreshActivation(o);
    } else if (scene != nullptr) {
        AddToScene({&o}, *scene);
    }
    return o;
}

std::size_t World::WokenCount(const ComponentType& type) const {
    auto found = woken.find(&type);
    return found == woken.end() ? 0 : found->second;
}

void World::AttachComponent(SceneObject& o, std::unique_ptr<Component> owned,
                            const ComponentType& type) {
    Component& c = *owned;
    c.object = &o;
    c.type = &type;
    o.components.push_back(std::move(owned));
    // The global counter moves only when the object's first marked component arrives: going from 0
    // to 1 counts, from 1 to 2 does not. DestroyNow mirrors this on the way back to 0.
    if (type.senseMark && o.senseMarks++ == 0) {
        ++SceneObject::senseMarkChanges;
    }
    if (o.activeInScene) {
        c.woke = true;
        ++woken[&type];
        Call<&Component::OnWake>(c, "OnWake");
        // OnWake may have disabled the component, deactivated the object or already caused the
        // enable, so every condition is tested again.
        if (c.enabled && o.activeInScene && !c.live && !c.pendingDestroy) {
            EnableComponent(c);
        }
    }
}

void World::SetSceneRecursive(SceneObject& o, Scene* scene) {
    o.scene = scene;
    for (Transform* child : o.transform->children) {
        SetSceneRecursive(child->Object(), scene);
    }
}

void World::AddToScene(const std::vector<SceneObject*>& roots, Scene& scene) {
    std::vector<SceneObject*> on;
    std::vector<SceneObject*> off;
    for (SceneObject* root : roots) {
        DetachFromParent(*root);
        SetSceneRecursive(*root, &scene);
        scene.roots.push_back(root);
    }
    // Activation starts after every root is linked, so a callback on the first root already finds
    // the last one in the scene.
    for (SceneObject* root : roots) {
        CollectActivation(*root, scene.loaded, on, off);
    }
    WakeAndEnable(on);
}

void World::MoveToScene(SceneObject& root, Scene& scene) {
    if (root.transform->parent != nullptr) {
        Log::Error("'{}' is not a root object and cannot move to scene '{}'", root.Name(),
                   scene.Name());
        return;
    }
    if (root.scene == &scene) {
        return;
    }
    DetachFromParent(root);
    SetSceneRecursive(root, &scene);
    scene.roots.push_back(&root);
    RefreshActivation(root);
}

void World::CollectActivation(SceneObject& o, bool parentActive, std::vector<SceneObject*>& on,
                              std::vector<SceneObject*>& off) {
    // An object is active only if its whole chain is. With an active parent, a child whose
    // activeSelf is false and a grandchild whose activeSelf is true, both come out inactive. Only
    // objects whose state flips are listed, parents before children.
    bool active = parentActive && o.activeSelf && o.scene != nullptr && !o.destroyed;
    if (active != o.activeInScene) {
        o.activeInScene = active;
        (active ? on : off).push_back(&o);
    }
    for (Transform* child : o.transform->children) {
        CollectActivation(child->Object(), active, on, off);
    }
}

void World::RefreshActivation(SceneObject& root) {
    bool parentActive = root.transform->parent != nullptr
                            ? root.transform->parent->Object().activeInScene
                            : (root.scene != nullptr && root.scene->loaded);
    std::vector<SceneObject*> on;
    std::vector<SceneObject*> off;
    CollectActivation(root, parentActive, on, off);
    // Index loops: an OnDisabled callback may add components to its own object.
    for (SceneObject* o : off) {
        for (std::size_t i = 0; i < o->components.size(); ++i) {
            Component& c = *o->components[i];
            if (c.live) {
                DisableComponent(c);
            }
        }
        // This covers components that were already disabled as well, since DisableComponent does
        // not stop routines itself.
        for (std::size_t i = 0; i < o->components.size(); ++i) {
            StopRoutines(*o->components[i]);
        }
    }
    WakeAndEnable(on);
}

void World::WakeAndEnable(const std::vector<SceneObject*>& newlyActive) {
    // Index loops: a callback may add components to these objects.
    for (SceneObject* o : newlyActive) {
        for (std::size_t i = 0; i < o->components.size(); ++i) {
            Component& c = *o->components[i];
            // A component wakes once in its life; on a later activation this pass skips it and
            // only the enable pass acts. If an earlier callback deactivated the object, woke stays
            // false and the wake happens at the next activation.
            if (!c.woke && o->activeInScene) {
                c.woke = true;
                ++woken[c.type];
                Call<&Component::OnWake>(c, "OnWake");
            }
        }
    }
    for (SceneObject* o : newlyActive) {
        for (std::size_t i = 0; i < o->components.size(); ++i) {
            Component& c = *o->components[i];
            if (c.woke && c.enabled && !c.live && !c.pendingDestroy && o->activeInScene) {
                EnableComponent(c);
            }
        }
    }
}

void World::EnableComponent(Component& c) {
    c.live = true;
    Call<&Component::OnEnabled>(c, "OnEnabled");
    // OnEnabled may have switched the component off again; adding it to the lists now would
    // dispatch to a disabled component.
    if (!c.live) {
        return;
    }
    if (c.started) {
        if (c.type->hasUpdate) {
            updateList.Add(&c);
        }
        if (c.type->hasPhysicsStep) {
            physicsList.Add(&c);
        }
        if (c.type->hasAfterUpdate) {
            afterList.Add(&c);
        }
    } else if (!c.startQueued) {
        // A component disabled and enabled again before RunStarts keeps its one queue entry, so
        // the flag prevents a duplicate.
        c.startQueued = true;
        startQueue.emplace_back(&c);
    }
}

void World::DisableComponent(Component& c) {
    c.live = false;
    // Removal comes before the callback: if OnDisabled enables the component again, its new list
    // entries must survive. Remove is also called for lists the component never joined.
    updateList.Remove(&c);
    physicsList.Remove(&c);
    afterList.Remove(&c);
    Call<&Component::OnDisabled>(c, "OnDisabled");
}

void World::StopRoutines(Component& c) {
    if (auto* scheduler = RoutineScheduler::Current()) {
        scheduler->StopAll(&c);
    }
}

void World::SetActive(SceneObject& o, bool value) {
    if (o.activeSelf == value) {
        return;
    }
    o.activeSelf = value;
    RefreshActivation(o);
}

void World::SetEnabled(Component& c, bool value) {
    if (c.enabled == value) {
        return;
    }
    c.enabled = value;
    if (value) {
        // Before the wake only the flag is recorded, and WakeAndEnable reads it later, so
        // OnEnabled cannot precede OnWake.
        if (c.woke && c.object->activeInScene && !c.live && !c.pendingDestroy) {
            EnableComponent(c);
        }
    } else if (c.live) {
        DisableComponent(c);
    }
}

void World::RunStarts() {
    std::vector<Ref<Component>> due;
    // Swapping the queue out keeps this loop valid while OnStart enables other components; those
    // wait for the next RunStarts call.
    due.swap(startQueue);
    for (auto& ref : due) {
        Component* c = ref.Get();
        if (c == nullptr) {
            continue;
        }
        c->startQueued = false;
        if (c->started || !c->live) {
            continue; // queued again when it is next enabled
        }
        // Set before the call, so an OnStart that throws is not run a second time.
        c->started = true;
        Call<&Component::OnStart>(*c, "OnStart");
        if (c->live) {
            if (c->type->hasUpdate) {
                updateList.Add(c);
            }
            if (c->type->hasPhysicsStep) {
                physicsList.Add(c);
            }
            if (c->type->hasAfterUpdate) {
                afterList.Add(c);
            }
        }
    }
}

void World::RunPhysicsStep() {
    physicsList.Run([](Component* c) { Call<&Component::OnPhysicsStep>(*c, "OnPhysicsStep"); });
}

void World::RunUpdate() {
    updateList.Run([](Component* c) { Call<&Component::OnUpdate>(*c, "OnUpdate"); });
}

void World::RunAfterUpdate() {
    afterList.Run([](Component* c) { Call<&Component::OnAfterUpdate>(*c, "OnAfterUpdate"); });
}

// Returns null for an object with a parent, whose siblings are in the parent's children, and for
// one outside every scene.
std::vector<SceneObject*>* World::SiblingList(SceneObject& o) {
    if (o.transform->parent == nullptr && o.scene != nullptr) {
        return &o.scene->roots;
    }
    return nullptr;
}

// Unlinks from the parent or from the scene's roots, keeping the order of the rest. The scene
// pointer stays as it was, so callers must set it or list the object again.
void World::DetachFromParent(SceneObject& o) {
    Transform& t = *o.transform;
    if (t.parent != nullptr) {
        auto& siblings = t.parent->children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), &t), siblings.end());
        t.parent = nullptr;
        // A new chain: what was kept of the old one's world values must not be read again.
        t.MarkChanged();
    } else if (o.scene != nullptr) {
        auto& roots = o.scene->roots;
        roots.erase(std::remove(roots.begin(), roots.end(), &o), roots.end());
    }
}

// Changes links and scene only; it runs no activation, so the caller must follow with
// RefreshActivation, as CreateObject does.
bool World::Reparent(Transform& child, Transform* newParent) {
    SceneObject& o = child.Object();
    if (newParent == child.parent) {
        return true;
    }
    // A cycle would make the walks up the parents and down the children endless.
    if (newParent != nullptr && (newParent == &child || newParent->IsChildOf(child))) {
        Log::Error("cannot parent '{}' under itself or one of its own children", o.Name());
        return false;
    }
    if (o.destroyed || (newParent != nullptr && newParent->Object().destroyed)) {
        return false;
    }
    Scene* scene = o.scene;
    DetachFromParent(o);
    if (newParent != nullptr) {
        child.parent = newParent;
        // Needed for a former root, which DetachFromParent does not stamp. If its stamp is 3 and
        // the new parent's chain has 2, the largest would still be 3 and the matrix kept at 3
        // would be read as current.
        child.MarkChanged();
        newParent->children.push_back(&child);
        SetSceneRecursive(o, newParent->Object().scene);
    } else if (scene != nullptr) {
        // A root keeps the scene it was in.
        scene->roots.push_back(&o);
    }
    return true;
}

} // namespace engine
