#pragma once
// The engine's knowledge of a component type: how to make one, how to copy its serialized fields
// into a clone, and which per-frame callbacks it overrides. TypeOf<T>() is built the first time a
// type is used; RegisterComponentType<T>("Name") also makes it known by name to content files.
//
// Sense marks: a type that declares `static constexpr bool SenseMark = true` (subclasses inherit
// it) marks every object that carries one of its components, from the moment the component is
// added until it is destroyed (SceneObject::IsSenseMarked). Trigger sensing reads the mark: a
// collider set to sense marked objects only pairs with nothing else (Collider.h, Physics.h).

#include "engine/core/Component.h"
#include "engine/core/FieldCopy.h"

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <vector>

namespace engine {

struct ComponentType {
    std::string name;
    std::type_index cppType = typeid(void);
    std::unique_ptr<Component> (*create)() = nullptr;
    // Copies the serialized fields (its field list, and `enabled`), remapping references into
    // the cloned hierarchy.
    void (*copyFields)(Component& source, Component& target, const RefRemap& remap) = nullptr;
    bool hasUpdate = false;
    bool hasPhysicsStep = false;
    bool hasAfterUpdate = false;
    // Overrides OnTriggerEntered or OnTriggerExited (or inherits an override): trigger reports
    // are delivered only to components of such types, the others would run empty handlers.
    bool handlesTriggers = false;
    bool senseMark = false;
};

namespace detail {
void RegisterTypeName(ComponentType& type, std::string name);
std::string ReadableTypeName(const std::type_info& info);

template <class T>
ComponentType MakeComponentType() {
    static_assert(std::is_base_of_v<Component, T>);
    ComponentType type;
    type.name = ReadableTypeName(typeid(T));
    type.cppType = typeid(T);
    if constexpr (std::is_default_constructible_v<T>) {
        type.create = []() -> std::unique_ptr<Component> {
            return std::make_unique<T>();
        };
    }
    type.copyFields = [](Component& source, Component& target, const RefRemap& remap) {
        if constexpr (HasFields<T>) {
            CopyFields(static_cast<T&>(source), static_cast<T&>(target), remap);
        }
    };
    type.hasUpdate = !std::is_same_v<decltype(&T::OnUpdate), void (Component::*)()>;
    type.hasPhysicsStep = !std::is_same_v<decltype(&T::OnPhysicsStep), void (Component::*)()>;
    type.hasAfterUpdate = !std::is_same_v<decltype(&T::OnAfterUpdate), void (Component::*)()>;
    type.handlesTriggers =
        !std::is_same_v<decltype(&T::OnTriggerEntered), void (Component::*)(Collider&)> ||
        !std::is_same_v<decltype(&T::OnTriggerExited), void (Component::*)(Collider&)>;
    if constexpr (requires { T::SenseMark; }) {
        type.senseMark = T::SenseMark;
    }
    return type;
}
} // namespace detail

template <class T>
ComponentType& TypeOf() {
    static ComponentType type = detail::MakeComponentType<T>();
    return type;
}

// A component whose header only declares the types its references name (to keep a widely
// included header light) builds its type in its own source file instead of in every file that
// adds one: COMPONENT_TYPE_IN_SOURCE(T) after the class in the header (at global scope), and
// COMPONENT_TYPE_DEFINITION(T) in the source file that includes every referenced type.
#define COMPONENT_TYPE_IN_SOURCE(T)                                                                \
    template <>                                                                                    \
    engine::ComponentType& engine::TypeOf<T>()
#define COMPONENT_TYPE_DEFINITION(T)                                                               \
    template <>                                                                                    \
    engine::ComponentType& engine::TypeOf<T>() {                                                   \
        static engine::ComponentType type = engine::detail::MakeComponentType<T>();                \
        return type;                                                                               \
    }

// Makes T creatable by name from content files. Registering the same type twice under the same
// name is harmless; two types under one name is a programming error and throws.
template <class T>
void RegisterComponentType(std::string name) {
    detail::RegisterTypeName(TypeOf<T>(), std::move(name));
}

class ComponentTypes {
public:
    static const ComponentType* Find(std::string_view name);
    static std::vector<std::string> Names();
};

} // namespace engine
