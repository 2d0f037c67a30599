#pragma once
// A registry of the components of the loaded location that belong to a region, keyed by region
// type and then by drifter type (the hire spots and the defence bosses of RegionDataController).
//
// Entries are weak: a component of an unloaded location reads as destroyed and is dropped lazily,
// by ClearNull, which runs before every registration and listing. Both levels keep the order in
// which their keys were first added.

#include "engine/core/Log.h"
#include "engine/core/OrderedMap.h"
#include "engine/core/Ref.h"

#include <string_view>
#include <utility>
#include <vector>

template <class T>
class RegionRegistry {
public:
    using Inner = engine::OrderedMap<int, engine::Ref<T>>;
    using Entry = std::pair<int, T*>;

    // False when the (region, drifter type) pair is already bound to a live component: the pair
    // keeps its first component and the caller announces nothing. One log line names the pair.
    bool Register(std::string_view what, int region, int drifterType, T& component) {
        ClearNull();
        Inner* inner = registry.Find(region);
        if (inner == nullptr) {
            inner = &registry.Set(region, Inner{});
        }
        if (inner->Contains(drifterType)) {
            engine::Log::Error("a second {} for region {} and drifter type {} is ignored; the "
                               "first one stays registered",
                               what, region, drifterType);
            return false;
        }
        inner->Set(drifterType, engine::Ref<T>(component));
        return true;
    }

    // The live entries of the region type, in registration order; empty when it has none.
    std::vector<Entry> List(int region) {
        ClearNull();
        std::vector<Entry> found;
        if (const Inner* inner = registry.Find(region)) {
            for (const auto& [drifterType, component] : *inner) {
                found.emplace_back(drifterType, component.Get());
            }
        }
        return found;
    }

    // Rebuilds both levels without destroyed components and without emptied region types.
    void ClearNull() {
        engine::OrderedMap<int, Inner> kept;
        for (const auto& [region, inner] : registry) {
            Inner live;
            for (const auto& [drifterType, component] : inner) {
                if (component.Get() != nullptr) {
                    live.Set(drifterType, component);
                }
            }
            if (!live.Empty()) {
                kept.Set(region, std::move(live));
            }
        }
        registry = std::move(kept);
    }

    bool HasRegion(int region) const { return registry.Contains(region); }

private:
    engine::OrderedMap<int, Inner> registry;
};
