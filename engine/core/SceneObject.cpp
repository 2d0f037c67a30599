// Scene objects, components and the component type registry.

#include "engine/core/SceneObject.h"
#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/routine/RoutineScheduler.h"

#include <cstdlib>
#include <cxxabi.h>
#include <map>
#include <stdexcept>

namespace engine {

SceneObject::SceneObject(std::string objectName) : name(std::move(objectName)) {}

SceneObject::~SceneObject() {
    // Last added first, so the Transform (always first) outlives every component whose
    // destructor still reaches it.
    while (!components.empty()) {
        // The vector's own destructor promises no such order, hence the loop.
        components.pop_back();
    }
}

SceneObject& SceneObject::Create(std::string name, Transform* parent) {
    World& world = World::Current();
    if (parent != nullptr) {
        return world.CreateObject(std::move(name), parent, nullptr);
    }
    // Only a root is given a scene here; with a parent, none is passed.
    return world.CreateObject(std::move(name), nullptr, Engine::Get().Scenes().ActiveScene());
}

Scene* SceneObject::GetScene() const {
    return scene;
}

void SceneObject::SetActive(bool value) {
    World::Current().SetActive(*this, value);
}

void SceneObject::SetLayer(int value) {
    if (value < 0 || value > 31) {
        Log::Error("layer {} of '{}' is outside 0..31; kept {}", value, name, layer);
        return;
    }
    layer = value;
}

Component& SceneObject::AddOfType(const ComponentType& type) {
    // Only types that carry a `create` function can be built here; the others throw before
    // anything is attached.
    if (type.create == nullptr) {
        throw std::logic_error("component type " + type.name + " cannot be made by name");
    }
    auto component = type.create();
    // Taken before the move. Moving the unique_ptr leaves the component at the same address, so
    // the reference still fits afterwards.
    Component& ref = *component;
    Attach(std::move(component), type);
    return ref;
}

void SceneObject::Attach(std::unique_ptr<Component> component, const ComponentType& type) {
    World::Current().AttachComponent(*this, std::move(component), type);
}

Transform& Component::GetTransform() const {
    return object->GetTransform();
}

const std::string& Component::Name() const {
    return object->Name();
}

const std::string& Component::TypeName() const {
    return type->name;
}

void Component::SetEnabled(bool value) {
    World::Current().SetEnabled(*this, value);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    // The component's own enabled state is not tested, so a disabled component on an active object
    // can start routines.
    if (!object->IsActiveInScene() || !IsAlive() || pendingDestroy) {
        Log::Error("routine not started: '{}' ({}) is not active in the scene", object->Name(),
                   TypeName());
        return {};
    }
    RoutineScheduler* scheduler = RoutineScheduler::Current();
    if (scheduler == nullptr) {
        Log::Error("routine not started: no engine is running");
        return {};
    }
    // `this` goes along as the owner, which is what StopAllRoutines passes to stop them together.
    return scheduler->Start(std::move(routine), this);
}

void Component::StopRoutine(const RoutineHandle& handle) {
    if (RoutineScheduler* scheduler = RoutineScheduler::Current()) {
        scheduler->Stop(handle);
    }
}

void Component::StopAllRoutines() {
    if (RoutineScheduler* scheduler = RoutineScheduler::Current()) {
        scheduler->StopAll(this);
    }
}

namespace {
std::map<std::string, ComponentType*, std::less<>>& ByName() {
    // Made on first use, so a type registered during static initialisation finds the map ready
    // whatever order the source files start in. `std::less<>` lets Find search with a string_view
    // without building a string.
    static std::map<std::string, ComponentType*, std::less<>> types;
    return types;
}
} // namespace

namespace detail {

std::string ReadableTypeName(const std::type_info& info) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(info.name(), nullptr, nullptr, &status);
    std::string name = (status == 0 && demangled != nullptr) ? demangled : info.name();
    // The demangler allocates its result with malloc, so it is released with free once copied. On
    // failure the pointer is null, which free accepts, and the raw name is used.
    std::free(demangled);
    // Drop namespaces: content files name types without them.
    auto colon = name.rfind("::");
    // "game::Door" becomes "Door"; the 2 skips both colons.
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

void RegisterTypeName(ComponentType& type, std::string name) {
    auto& types = ByName();
    auto found = types.find(name);
    if (found != types.end()) {
        // Registering the same type twice under one name changes nothing, but a name can stand for
        // one type only.
        if (found->second != &type) {
            throw std::logic_error("two component types registered as " + name);
        }
        return;
    }
    type.name = name;
    // The map stores a plain pointer, so a registered type must live as long as lookups are made.
    // `type.name` is set first because `name` is moved from here.
    types.emplace(std::move(name), &type);
}

} // namespace detail

const ComponentType* ComponentTypes::Find(std::string_view name) {
    auto& types = ByName();
    auto found = types.find(name);
    return found == types.end() ? nullptr : found->second;
}

// The names come out sorted, since the map is ordered by them.
std::vector<std::string> ComponentTypes::Names() {
    std::vector<std::string> names;
    for (const auto& [name, type] : ByName()) {
        names.push_back(name);
    }
    return names;
}

} // namespace engine
