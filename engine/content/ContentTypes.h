#pragma once
// Registration of the types content files may name: components (by the name a scene's
// "components" entries use) and data assets (by the "type" of an asset file), and the operations
// a component type offers to the calls of scene events (SceneEvent.h).
//
// Each type is registered once, at start-up, from the module that defines it (see
// RegisterContent.h for the templates that build the entries).

#include "engine/content/SceneEvent.h"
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

// One operation of a component type that scene-event calls may name.
struct ContentOperation {
    std::string name;
    const ComponentType* owner = nullptr;
    SceneCallArgument::Kind argument = SceneCallArgument::Kind::None;
    // An object argument that is a component (not the object itself).
    bool takesComponent = false;
    // Object arguments: fills the argument from the referenced object (its component of the
    // parameter's type, picked by name when `component` is not empty); false when it has none.
    std::function<bool(SceneObject& object, std::string_view component, SceneCallArgument& into)>
        bindObject;
    // Makes the call on a target of the owner type.
    std::function<void(Component& target, const SceneCallArgument& argument)> invoke;
};

class ContentTypes {
public:
    static void AddComponent(std::string name, ContentComponentType entry);
    static void AddAsset(ContentAssetType entry);
    static const ContentComponentType* FindComponent(std::string_view name);
    static const ContentAssetType* FindAsset(std::string_view name);
    // Registering one name twice for a type replaces the entry in place (pointers to it stay).
    static void AddOperation(ContentOperation entry);
    static const ContentOperation* FindOperation(const ComponentType& type, std::string_view name);
    // Every registered component type by its content name, in name order.
    static std::vector<std::pair<std::string, const ComponentType*>> ComponentTypes();
};

} // namespace engine
