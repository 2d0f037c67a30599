#pragma once
// Codecs for glm vectors and quaternions.
//
// Written as objects with named components ({"x":1.0,"y":2.0,"z":3.0}) so that content files
// and remote settings read naturally, and so that a quaternion can never be mistaken for a
// vector of four. Read from that object form, where a missing component keeps its value like a
// missing record member, or from an array of exactly the right length ([x, y, z], and
// [x, y, z, w] for a quaternion: w last in both forms, whatever glm's own constructor order).

#include "engine/serial/JsonCore.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <array>
#include <cstddef>
#include <string_view>

namespace engine {

namespace serial_detail {

inline constexpr std::array<const char*, 4> componentNames = {"x", "y", "z", "w"};

// Component i (0 to Count - 1) in x, y, z, w order. Access goes through the named members
// because glm's operator[] on a quaternion follows its storage order, which a build flag changes.
template <std::size_t Count, class Value>
auto& Component(Value& value, std::size_t i) {
    if constexpr (Count >= 4) {
        if (i == 3) {
            return value.w;
        }
    }
    if constexpr (Count >= 3) {
        if (i == 2) {
            return value.z;
        }
    }
    return i == 1 ? value.y : value.x;
}

template <class Scalar, std::size_t Count, class Value>
void WriteComponents(Json& out, const Value& value) {
    out = Json::object();
    for (std::size_t i = 0; i < Count; ++i) {
        try {
            JsonCodec<Scalar>::Write(out[componentNames[i]], Component<Count>(value, i));
        } catch (const SerialError& error) {
            throw error.WithinMember(componentNames[i]);
        }
    }
}

template <class Scalar, std::size_t Count, class Value>
void ReadComponents(const Json& in, Value& value, ReadContext& context) {
    if (in.is_array()) {
        ExpectArrayOfSize(in, Count, context);
        for (std::size_t i = 0; i < Count; ++i) {
            ScopedPath scope(context, i);
            JsonCodec<Scalar>::Read(in[i], Component<Count>(value, i), context);
        }
        return;
    }
    if (!in.is_object()) {
        ThrowTypeMismatch(context, "an object or an array", in);
    }
    for (std::size_t i = 0; i < Count; ++i) {
        const auto member = in.find(componentNames[i]);
        if (member != in.end()) {
            ScopedPath scope(context, std::string_view(componentNames[i]));
            JsonCodec<Scalar>::Read(*member, Component<Count>(value, i), context);
        }
    }
}

} // namespace serial_detail

template <glm::length_t L, class T, glm::qualifier Q>
struct JsonCodec<glm::vec<L, T, Q>> {
    static_assert(L >= 2 && L <= 4, "vectors of 2, 3 or 4 components have a codec");
    static constexpr std::size_t count = static_cast<std::size_t>(L);

    static void Write(Json& out, const glm::vec<L, T, Q>& value) {
        serial_detail::WriteComponents<T, count>(out, value);
    }
    static void Read(const Json& in, glm::vec<L, T, Q>& value, ReadContext& context) {
        serial_detail::ReadComponents<T, count>(in, value, context);
    }
};

template <class T, glm::qualifier Q>
struct JsonCodec<glm::qua<T, Q>> {
    static void Write(Json& out, const glm::qua<T, Q>& value) {
        serial_detail::WriteComponents<T, 4>(out, value);
    }
    static void Read(const Json& in, glm::qua<T, Q>& value, ReadContext& context) {
        serial_detail::ReadComponents<T, 4>(in, value, context);
    }
};

} // namespace engine
