/*
 * Keeps one table of 32 names shared by the whole program and turns names into bits of a 32-bit
 * mask. Define and Reset change the table, while IndexOf, NameOf and LayerMask::Of read it at the
 * moment of the call. A mask stores bit positions, not names, so layers must be defined before
 * masks are built from their names, and renaming a layer later leaves existing masks as they were.
 */
#pragma once
// Layers by name (32 of them, as the project defines them) and layer masks for queries.
// Layer 0 is always "Default". Unknown names have index -1 and are in no mask.

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/core/Log.h"

namespace engine {

class Layers {
public:
    static constexpr int Count = 32;

    // Names a layer (the content's build settings do this at start-up). An empty name frees it.
    static void Define(int index, std::string name);
    static void Reset();
    static int IndexOf(std::string_view name);
    static const std::string& NameOf(int index);
};

struct LayerMask {
    std::uint32_t bits = 0;

    static LayerMask Everything() { return {0xffffffffu}; }
    static LayerMask Nothing() { return {0u}; }
    static LayerMask Of(std::initializer_list<std::string_view> names);
    // The range check also keeps the shift below 32, where it would be undefined. Index 5 gives
    // 0x20; -1 or 32 gives no bits.
    static LayerMask OfIndex(int index) {
        return {index >= 0 && index < Layers::Count ? (1u << index) : 0u};
    }

    bool Contains(int layer) const {
        return layer >= 0 && layer < Layers::Count && (bits & (1u << layer)) != 0;
    }
    LayerMask With(int layer) const { return {bits | OfIndex(layer).bits}; }
    // An out-of-range layer clears nothing, since the complement of 0 keeps every bit.
    LayerMask Without(int layer) const { return {bits & ~OfIndex(layer).bits}; }
    friend bool operator==(LayerMask a, LayerMask b) { return a.bits == b.bits; }
};

namespace layers_detail {
// Built on first use, so it is ready even for calls made during static initialisation.
inline std::array<std::string, Layers::Count>& Names() {
    static std::array<std::string, Layers::Count> names = [] {
        std::array<std::string, Layers::Count> initial;
        initial[0] = "Default";
        return initial;
    }();
    return names;
}
} // namespace layers_detail

inline void Layers::Define(int index, std::string name) {
    if (index <= 0 || index >= Count) {
        Log::Error("layer {} cannot be named '{}': layers 1..31 can be named, 0 is Default", index,
                   name);
        return;
    }
    layers_detail::Names()[static_cast<std::size_t>(index)] = std::move(name);
}

inline void Layers::Reset() {
    for (int i = 1; i < Count; ++i) {
        layers_detail::Names()[static_cast<std::size_t>(i)].clear();
    }
}

inline int Layers::IndexOf(std::string_view name) {
    // Unnamed layers hold empty strings, so an empty name would otherwise match the first free
    // one.
    if (name.empty()) {
        return -1;
    }
    // If two layers share a name, the lower index wins.
    for (int i = 0; i < Count; ++i) {
        if (layers_detail::Names()[static_cast<std::size_t>(i)] == name) {
            return i;
        }
    }
    return -1;
}

inline const std::string& Layers::NameOf(int index) {
    // Static because the function returns a reference, which must outlive the call.
    static const std::string none;
    if (index < 0 || index >= Count) {
        return none;
    }
    return layers_detail::Names()[static_cast<std::size_t>(index)];
}

inline LayerMask LayerMask::Of(std::initializer_list<std::string_view> names) {
    LayerMask mask;
    for (auto name : names) {
        // An unknown name arrives as -1 and adds no bit.
        mask = mask.With(Layers::IndexOf(name));
    }
    return mask;
}

} // namespace engine
