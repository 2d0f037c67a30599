// Destruction: deferred destroys at the end of the frame, immediate ones for scene unloads, and the
// graveyard that keeps memory valid until the frame is over.

#include "engine/core/Log.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/World.h"

#include <algorithm>

namespace engine {

void World::DestroyLater(SceneObject& o, double dueTime) {
    if (o.destroyed) {
        return;
    }
    o.pendingDestroy = true;
    destroyQueue.push_back({Ref<SceneObject>(&o), {}, dueTime});
}

void World::DestroyLater(Component& c, double dueTime) {
    if (&c == c.object->transform) {
        Log::Error("the Transform of '{}' cannot be destroyed on its own; destroy the object",
                   c.object->Name());
        return;
    }
    destroyQueue.push_back({{}, Ref<Component>(&c), dueTime});
}

void World::ProcessDestroys(double now) {
    // Index loop: destroy callbacks may queue more destroys, which run in this same pass when due.
    std::vector<PendingDestroy> notYet;
    for (std::size_t i = 0; i < destroyQueue.size(); ++i) {
        PendingDestroy entry = destroyQueue[i];
        // Delays arrive as floats: 0.1f is a little over 0.1, and must still be due after
        // six frames of 1/60 s.
        if (entry.dueTime > now + 1e-6) {
            notYet.push_back(entry);
            continue;
        }
        if (SceneObject* o = entry.object.Get()) {
            DestroyNow(*o);
        } else if (Component* c = entry.component.Get()) {
            DestroyNow(*c);
        }
    }
    destroyQueue.swap(notYet);
}

void World::DestroyNow(Component& c) {
    if (!c.IsAlive() || c.pendingDestroy) {
        return;
    }
    c.pendingDestroy = true;
    if (c.live) {
        DisableComponent(c);
    }
    StopRoutines(c);
    if (c.woke) {
        Call<&Component::OnDestroyed>(c, "OnDestroyed");
    }
    c.MarkDestroyed();
    auto& list = c.object->components;
    auto found = std::find_if(list.begin(), list.end(),
                              [&](const std::unique_ptr<Component>& p) { return p.get() == &c; });
    if (found != list.end()) {
        if (c.type != nullptr && c.type->senseMark && --c.object->senseMarks == 0) {
            ++SceneObject::senseMarkChanges;
        }
        componentGraveyard.push_back(std::move(*found));
        list.erase(found);
    }
}

void World::DestroyNow(SceneObject& root) {
    if (root.destroyed) {
        return;
    }
    std::vector<SceneObject*> subtree;
    root.VisitSubtree(true, [&](const SceneObject& o) {
        subtree.push_back(const_cast<SceneObject*>(&o));
        return true;
    });
    for (SceneObject* o : subtree) {
        o->destroyed = true;
        o->pendingDestroy = true;
        o->activeInScene = false;
    }
    for (SceneObject* o : subtree) {
        for (std::size_t i = 0; i < o->components.size(); ++i) {
            Component& c = *o->components[i];
            if (c.live) {
                DisableComponent(c);
            }
        }
        for (auto& c : o->components) {
            StopRoutines(*c);
        }
    }
    for (SceneObject* o : subtree) {
        for (std::size_t i = 0; i < o->components.size(); ++i) {
            Component& c = *o->components[i];
            c.pendingDestroy = true;
            if (c.woke) {
                Call<&Component::OnDestroyed>(c, "OnDestroyed");
            }
        }
    }
    DetachFromParent(root);
    for (SceneObject* o : subtree) {
        for (auto& c : o->components) {
            c->MarkDestroyed();
        }
        o->MarkDestroyed();
        Release(*o);
    }
}

void World::Release(SceneObject& o) {
    std::size_t slot = o.storageSlot;
    std::unique_ptr<SceneObject> owned = std::move(objects[slot]);
    if (slot + 1 != objects.size()) {
        objects[slot] = std::move(objects.back());
        objects[slot]->storageSlot = slot;
    }
    objects.pop_back();
    graveyard.push_back(std::move(owned));
}

void World::FreeDestroyed() {
    // Freeing may run destructors that destroy nothing further (callbacks already ran), but keep
    // the loop robust against a destructor that queues more.
    while (!graveyard.empty() || !componentGraveyard.empty()) {
        auto objectsToFree = std::move(graveyard);
        auto componentsToFree = std::move(componentGraveyard);
        graveyard.clear();
        componentGraveyard.clear();
    }
}

} // namespace engine
