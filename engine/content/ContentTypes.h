#pragma once
// Registration of the types content files may name: components (by the name a scene's
// "components" entries use) and data assets (by the "type" of an asset file).
//
// Each type is registered once, at start-up, from the module that defines it (see
// RegisterContent.h for the templates that build the entries).

#include "engine/core/ComponentType.h"
#include "engine/serial/JsonCore.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class DataAsset;

struct ContentComponentType {
    const ComponentType* type = nullptr;
    // Binds a "fields" object onto a new component (record overwrite rules; references deferred
    // through the context).
    std::function<void(const Json& fields, Component& component, ReadContext& context)> bind;
    std::vector<std::string> fieldNames;
};

struct ContentAssetType {
    std::string name;
    std::function<std::shared_ptr<DataAsset>()> create;
    std::function<void(const Json& fields, DataAsset& asset, ReadContext& context)> bind;
    std::vector<std::string> fieldNames;
};

class ContentTypes {
public:
    static void AddComponent(std::string name, ContentComponentType entry);
    static void AddAsset(ContentAssetType entry);
    static const ContentComponentType* FindComponent(std::string_view name);
    static const ContentAssetType* FindAsset(std::string_view name);
    // Every registered component type by its content name, in name order.
    static std::vector<std::pair<std::string, const ComponentType*>> ComponentTypes();
};

} // namespace engine
