#pragma once
// JSON for references to objects, components and data assets.
//
// In content files a reference is written { "ref": "<object id>" }, with "component": "<Type>"
// to pick one component among several; a prefab's root is { "prefab": "<path>" }; a data asset is
// { "asset": "<path>" }. The content reader resolves them after the whole file is read.
//
// In saved records an object or component reference is written as { "instanceID": N } (0 when
// null) and ignored when read back: a scene reference means nothing in another run. A data asset
// is written as { "asset": "<path>" } and, read outside the content reader, ignored too.
//
// Heavy header (JSON): include from .cpp files.

#include "engine/content/ContentFolder.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/serial/Json.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

// Implemented by the content reader's context.
class RefResolver {
public:
    virtual ~RefResolver() = default;
    // `assign` is called once the target object is known; it returns false when the object has
    // no fitting component, which the reader reports as an error.
    using Assign = std::function<bool(SceneObject& target, std::string_view component)>;
    virtual void DeferObjectRef(const Json& spec, Assign assign) = 0;
    // For the calls of scene events: a reference that does not resolve (no such object, or
    // `assign` returns false) does not refuse the file: it is logged as one error line naming
    // the place, and `leftOut` is called.
    virtual void DeferCallRef(const Json& spec, Assign assign, std::function<void()> leftOut) = 0;
    // Logs one error line naming the place being read and the problem: the call is left out.
    virtual void LeaveOutCall(const std::string& problem) = 0;
    virtual std::shared_ptr<DataAsset> LoadAssetRef(const Json& spec) = 0;
};

namespace content_detail {
template <class T>
bool AssignRef(Ref<T>& ref, SceneObject& target, std::string_view component) {
    if constexpr (std::is_same_v<T, SceneObject>) {
        ref = Ref<SceneObject>(&target);
        return component.empty();
    } else {
        for (const auto& c : target.Components()) {
            if (!component.empty() && c->TypeName() != component) {
                continue;
            }
            if (auto* match = dynamic_cast<T*>(c.get())) {
                ref = Ref<T>(match);
                return true;
            }
        }
        return false;
    }
}
} // namespace content_detail

template <class T>
struct JsonCodec<Ref<T>> {
    static void Write(Json& out, const Ref<T>& value) {
        out = Json::object();
        const T* target = value.Get();
        out["instanceID"] =
            target != nullptr ? static_cast<const Identity*>(target)->InstanceId() : 0;
    }
    static void Read(const Json& in, Ref<T>& value, ReadContext& context) {
        auto* resolver = dynamic_cast<RefResolver*>(&context);
        if (resolver == nullptr) {
            return;
        }
        if (in.is_null()) {
            value = Ref<T>();
            return;
        }
        if (!in.is_object()) {
            ThrowTypeMismatch(context, "a reference object", in);
        }
        resolver->DeferObjectRef(in, [&value](SceneObject& target, std::string_view component) {
            return content_detail::AssignRef(value, target, component);
        });
    }
};

template <class T>
struct JsonCodec<std::shared_ptr<T>, std::enable_if_t<std::is_base_of_v<DataAsset, T>>> {
    static void Write(Json& out, const std::shared_ptr<T>& value) {
        out = Json::object();
        out["asset"] = value ? value->AssetPath() : std::string();
    }
    static void Read(const Json& in, std::shared_ptr<T>& value, ReadContext& context) {
        auto* resolver = dynamic_cast<RefResolver*>(&context);
        if (resolver == nullptr) {
            return;
        }
        if (in.is_null()) {
            value.reset();
            return;
        }
        if (!in.is_object()) {
            ThrowTypeMismatch(context, "an asset reference object", in);
        }
        std::shared_ptr<DataAsset> asset = resolver->LoadAssetRef(in);
        auto typed = std::dynamic_pointer_cast<T>(asset);
        if (asset && !typed) {
            ThrowReadError(context, "asset '" + asset->AssetPath() + "' is a " +
                                        asset->AssetType() + ", not the type this field holds");
        }
        value = std::move(typed);
    }
};

} // namespace engine
