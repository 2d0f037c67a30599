#pragma once
// SceneObject: a named thing in a scene. It owns its Transform (always its first component) and
// its other components, and carries its own active flag, a layer and a tag.
//
// Objects are owned by the engine; game code refers to them through Ref<SceneObject> or through a
// component's Object(). Create makes an empty active object in the active scene (or under a
// parent); Clone (Clone.h) copies a template; Destroy (Engine.h) removes one at the end of the
// frame, children included.
//
// Component lookups return the first match in order: on the object itself in the order the
// components were added, then (for the child searches) depth first through the children in child
// order. Searches skip objects that are not active in the scene unless includeInactive is set.

#include "engine/core/ComponentType.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Scene;

class SceneObject final : public Identity {
public:
    // An empty, active object: under `parent` (keeping its local placement at the origin) or a root
    // of the active scene.
    static SceneObject& Create(std::string name, Transform* parent = nullptr);

    const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }

    Transform& GetTransform() const { return *transform; }
    Scene* GetScene() const;

    // Adds a component. On an object that is active in the scene it wakes and is enabled at once.
    template <class T, class... A>
    T& Add(A&&... args) {
        auto component = std::make_unique<T>(std::forward<A>(args)...);
        T& ref = *component;
        Attach(std::move(component), TypeOf<T>());
        return ref;
    }
    // Adds a component made by a registered type. Engine and content use.
    Component& AddOfType(const ComponentType& type);

    template <class T>
    T* Find() const {
        for (const auto& c : components) {
            if (auto* match = dynamic_cast<T*>(c.get())) {
                return match;
            }
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindAll() const {
        std::vector<T*> out;
        for (const auto& c : components) {
            if (auto* match = dynamic_cast<T*>(c.get())) {
                out.push_back(match);
            }
        }
        return out;
    }
    template <class T>
    T& FindOrAdd() {
        if (T* found = Find<T>()) {
            return *found;
        }
        return Add<T>();
    }
    // This object first, then its descendants depth first.
    template <class T>
    T* FindInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        VisitSubtree(includeInactive, [&](const SceneObject& o) {
            found = o.Find<T>();
            return found == nullptr;
        });
        return found;
    }
    template <class T>
    std::vector<T*> FindAllInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        VisitSubtree(includeInactive, [&](const SceneObject& o) {
            for (T* c : o.FindAll<T>()) {
                out.push_back(c);
            }
            return true;
        });
        return out;
    }
    // This object first, then its parents up to the root.
    template <class T>
    T* FindInParents(bool includeInactive = false) const;

    const std::vector<std::unique_ptr<Component>>& Components() const { return components; }

    // Its own flag, whatever its parents say.
    bool IsActiveSelf() const { return activeSelf; }
    // Active itself, all its parents active, and part of a loaded scene.
    bool IsActiveInScene() const { return activeInScene; }
    void SetActive(bool value);

    int Layer() const { return layer; }
    void SetLayer(int value);
    const std::string& Tag() const { return tag; }
    void SetTag(std::string value) { tag = std::move(value); }
    bool HasTag(std::string_view value) const { return tag == value; }

    // Carries a component of a sense-mark type (ComponentType.h), destroyed or not yet.
    bool IsSenseMarked() const { return senseMarks > 0; }
    // Bumped whenever any object gains its first sense mark or loses its last, so that the
    // physics world can tell at once that no mark changed.
    static std::uint64_t SenseMarkChanges() { return senseMarkChanges; }

    // A template is an object kept outside every scene (a prefab's objects, a pool's master): it
    // never wakes or updates and is found by no scene search; Clone copies it.
    bool IsTemplate() const { return scene == nullptr; }
    bool IsBeingDestroyed() const { return pendingDestroy || destroyed; }

    // Depth first over this object and its descendants; `visit` returns false to stop.
    template <class F>
    bool VisitSubtree(bool includeInactive, F&& visit) const {
        // Templates are never active in a scene; for them only their own flags count.
        if (!includeInactive && !(scene != nullptr ? activeInScene : activeSelf)) {
            return true;
        }
        if (!visit(*this)) {
            return false;
        }
        for (Transform* child : transform->Children()) {
            if (!child->Object().VisitSubtree(includeInactive, visit)) {
                return false;
            }
        }
        return true;
    }

    ~SceneObject() override;

private:
    friend class World;
    friend class Transform;
    explicit SceneObject(std::string objectName);

    void Attach(std::unique_ptr<Component> component, const ComponentType& type);

    std::string name;
    Transform* transform = nullptr;
    std::vector<std::unique_ptr<Component>> components;
    Scene* scene = nullptr;
    bool activeSelf = true;
    bool activeInScene = false;
    bool pendingDestroy = false;
    bool destroyed = false;
    int layer = 0;
    std::string tag;
    std::size_t storageSlot = 0;
    int senseMarks = 0;
    static inline std::uint64_t senseMarkChanges = 0;
};

template <class T>
T* SceneObject::FindInParents(bool includeInactive) const {
    for (const Transform* t = transform; t != nullptr; t = t->Parent()) {
        const SceneObject& o = t->Object();
        if (!includeInactive && !(o.IsTemplate() ? o.IsActiveSelf() : o.IsActiveInScene())) {
            continue;
        }
        if (T* found = o.Find<T>()) {
            return found;
        }
    }
    return nullptr;
}

} // namespace engine
