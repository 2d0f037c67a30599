#pragma once
// RegisterContentComponent<T>("Name") and RegisterContentAsset<T>("Name"): make a type usable by
// name in content files, with its field list as the fields a file may set.
// RegisterContentOperation<T>("Open", &T::Open): an operation of a registered component type that
// the calls of scene events (SceneEvent.h) may name; register it beside its type, after the
// type. The method takes nothing, or one int, float, bool, std::string (by value or const
// reference), SceneObject* or pointer to a component type; what it returns is dropped. A method
// of a base class serves as T's (register it for every concrete type that offers it).
// Heavy (JSON): call these from a module's registration .cpp.

#include "engine/content/ContentFolder.h"
#include "engine/content/ContentTypes.h"
#include "engine/content/RefJson.h"
#include "engine/content/SceneEventJson.h"
#include "engine/serial/Json.h"

#include <stdexcept>
#include <string>
#include <type_traits>

namespace engine {

namespace content_detail {
struct NameCollector {
    std::vector<std::string>* names;
    template <class F>
    void operator()(const char* name, F& /*field*/) {
        names->emplace_back(name);
    }
};

template <class T>
std::vector<std::string> FieldNamesOf() {
    std::vector<std::string> names;
    if constexpr (HasFields<T>) {
        // A throwaway instance only to walk the list; no field is read.
        T probe{};
        NameCollector collector{&names};
        VisitFields(collector, probe);
    }
    return names;
}
template <class A>
constexpr SceneCallArgument::Kind ArgumentKindOf() {
    using Plain = std::remove_cvref_t<A>;
    if constexpr (std::is_same_v<Plain, int>) {
        return SceneCallArgument::Kind::Int;
    } else if constexpr (std::is_same_v<Plain, float>) {
        return SceneCallArgument::Kind::Float;
    } else if constexpr (std::is_same_v<Plain, bool>) {
        return SceneCallArgument::Kind::Bool;
    } else if constexpr (std::is_same_v<Plain, std::string>) {
        return SceneCallArgument::Kind::String;
    } else {
        static_assert(
            std::is_pointer_v<Plain> &&
                (std::is_same_v<std::remove_cv_t<std::remove_pointer_t<Plain>>, SceneObject> ||
                 std::is_base_of_v<Component, std::remove_pointer_t<Plain>>),
            "a content operation takes nothing, or an int, float, bool, std::string, "
            "SceneObject* or a component pointer");
        return SceneCallArgument::Kind::Object;
    }
}

template <class A>
decltype(auto) ArgumentValue(const SceneCallArgument& argument) {
    using Plain = std::remove_cvref_t<A>;
    if constexpr (std::is_same_v<Plain, int>) {
        return argument.intValue;
    } else if constexpr (std::is_same_v<Plain, float>) {
        return argument.floatValue;
    } else if constexpr (std::is_same_v<Plain, bool>) {
        return argument.boolValue;
    } else if constexpr (std::is_same_v<Plain, std::string>) {
        return (argument.text);
    } else if constexpr (std::is_same_v<std::remove_cv_t<std::remove_pointer_t<Plain>>,
                                        SceneObject>) {
        return static_cast<Plain>(argument.object.Get());
    } else {
        return static_cast<Plain>(
            dynamic_cast<std::remove_pointer_t<Plain>*>(argument.component.Get()));
    }
}

template <class T>
ContentOperation OperationEntry(std::string name) {
    const ContentComponentType* registered = ContentTypes::FindComponent(TypeOf<T>().name);
    if (registered == nullptr || registered->type != &TypeOf<T>()) {
        throw std::logic_error("content operation " + name + " of " + TypeOf<T>().name +
                               ": register the component type for content first");
    }
    ContentOperation entry;
    entry.name = std::move(name);
    entry.owner = &TypeOf<T>();
    return entry;
}

} // namespace content_detail

template <class T, class C, class R>
void RegisterContentOperation(std::string name, R (C::*method)()) {
    static_assert(std::is_base_of_v<C, T>);
    ContentOperation entry = content_detail::OperationEntry<T>(std::move(name));
    entry.invoke = [method](Component& target, const SceneCallArgument& /*argument*/) {
        (dynamic_cast<T&>(target).*method)();
    };
    ContentTypes::AddOperation(std::move(entry));
}

template <class T, class C, class R, class A>
void RegisterContentOperation(std::string name, R (C::*method)(A)) {
    static_assert(std::is_base_of_v<C, T>);
    constexpr SceneCallArgument::Kind kind = content_detail::ArgumentKindOf<A>();
    ContentOperation entry = content_detail::OperationEntry<T>(std::move(name));
    entry.argument = kind;
    if constexpr (kind == SceneCallArgument::Kind::Object) {
        using Pointee = std::remove_cv_t<std::remove_pointer_t<std::remove_cvref_t<A>>>;
        entry.takesComponent = !std::is_same_v<Pointee, SceneObject>;
        entry.bindObject = [](SceneObject& object, std::string_view component,
                              SceneCallArgument& into) {
            into.object = Ref<SceneObject>(&object);
            if constexpr (std::is_same_v<Pointee, SceneObject>) {
                return component.empty();
            } else {
                Ref<Pointee> picked;
                if (!content_detail::AssignRef(picked, object, component)) {
                    return false;
                }
                into.component = Ref<Component>(picked.Get());
                return true;
            }
        };
    }
    entry.invoke = [method](Component& target, const SceneCallArgument& argument) {
        (dynamic_cast<T&>(target).*method)(content_detail::ArgumentValue<A>(argument));
    };
    ContentTypes::AddOperation(std::move(entry));
}

template <class T>
void RegisterContentComponent(std::string name) {
    static_assert(std::is_base_of_v<Component, T>);
    RegisterComponentType<T>(name);
    ContentComponentType entry;
    entry.type = &TypeOf<T>();
    entry.bind = [](const Json& fields, Component& component, ReadContext& context) {
        if constexpr (HasFields<T>) {
            ReadJson(fields, static_cast<T&>(component), context);
        }
    };
    entry.fieldNames = content_detail::FieldNamesOf<T>();
    ContentTypes::AddComponent(std::move(name), std::move(entry));
}

template <class T>
void RegisterContentAsset(std::string name) {
    static_assert(std::is_base_of_v<DataAsset, T>);
    ContentAssetType entry;
    entry.name = name;
    entry.create = []() -> std::shared_ptr<DataAsset> {
        return std::make_shared<T>();
    };
    entry.bind = [](const Json& fields, DataAsset& asset, ReadContext& context) {
        if constexpr (HasFields<T>) {
            ReadJson(fields, static_cast<T&>(asset), context);
        }
    };
    entry.fieldNames = content_detail::FieldNamesOf<T>();
    ContentTypes::AddAsset(std::move(entry));
}

} // namespace engine
