#pragma once
// Copying serialized fields from one instance to another of the same type, as cloning does.
// References to objects and components inside the cloned hierarchy are redirected to their
// copies; references to anything outside stay as they are, also inside vectors, keyed tables
// (OrderedMap values; keys are copied as they are) and field lists. A field type that holds
// references in a shape of its own (not a Ref, a vector or a field list) copies itself through a
// member `void CopyRemapped(const F& source, const RefRemap& remap)`.

#include "engine/core/OrderedMap.h"
#include "engine/core/Ref.h"
#include "engine/serial/Fields.h"

#include <type_traits>
#include <unordered_map>
#include <vector>

namespace engine {

struct RefRemap {
    std::unordered_map<const Identity*, Identity*> map;

    Identity* Find(const Identity* source) const {
        auto found = map.find(source);
        return found == map.end() ? nullptr : found->second;
    }
};

template <class T>
void CopyFields(T& source, T& target, const RefRemap& remap);

namespace detail {

template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {};

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
struct IsOrderedMap : std::false_type {};
template <class K, class V, class H>
struct IsOrderedMap<OrderedMap<K, V, H>> : std::true_type {
    using Value = V;
};

template <class F>
void CopyValue(F& source, F& target, const RefRemap& remap) {
    if constexpr (IsRef<F>::value) {
        auto* sourceTarget = source.Get();
        if (sourceTarget == nullptr) {
            target = F();
            return;
        }
        Identity* mapped = remap.Find(sourceTarget);
        if (mapped == nullptr) {
            target = source;
        } else {
            using Pointee = std::remove_pointer_t<decltype(source.Get())>;
            target = F(dynamic_cast<Pointee*>(mapped));
        }
    } else if constexpr (requires(F & to, const F& from, const RefRemap& map) {
                             to.CopyRemapped(from, map);
                         }) {
        target.CopyRemapped(source, remap);
    } else if constexpr (IsOrderedMap<F>::value) {
        F copy;
        for (auto& [key, item] : source) {
            typename IsOrderedMap<F>::Value value{};
            CopyValue(item, value, remap);
            copy.Set(key, std::move(value));
        }
        target = std::move(copy);
    } else if constexpr (IsVector<F>::value) {
        target.resize(source.size());
        for (std::size_t i = 0; i < source.size(); ++i) {
            CopyValue(source[i], target[i], remap);
        }
    } else if constexpr (HasFields<F>) {
        CopyFields(source, target, remap);
    } else {
        target = source;
    }
}

struct FieldAddressCollector {
    std::vector<void*>* addresses;
    template <class F>
    void operator()(const char* /*name*/, F& field) {
        addresses->push_back(static_cast<void*>(&field));
    }
};

// Visits the source in the same order as the collector visited the target; both are the same
// type, so the i-th field has the same type on both sides.
struct FieldCopier {
    const std::vector<void*>* targets;
    const RefRemap* remap;
    std::size_t next = 0;
    template <class F>
    void operator()(const char* /*name*/, F& field) {
        F& target = *static_cast<F*>((*targets)[next++]);
        CopyValue(field, target, *remap);
    }
};

} // namespace detail

template <class T>
void CopyFields(T& source, T& target, const RefRemap& remap) {
    std::vector<void*> targets;
    detail::FieldAddressCollector collector{&targets};
    VisitFields(collector, target);
    detail::FieldCopier copier{&targets, &remap};
    VisitFields(copier, source);
}

} // namespace engine
