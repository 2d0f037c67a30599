#pragma once
// RegisterContentComponent<T>("Name") and RegisterContentAsset<T>("Name"): make a type usable by
// name in content files, with its field list as the fields a file may set. Heavy (JSON): call
// these from a module's registration .cpp.

#include "engine/content/ContentFolder.h"
#include "engine/content/ContentTypes.h"
#include "engine/content/RefJson.h"
#include "engine/serial/Json.h"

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
} // namespace content_detail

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
