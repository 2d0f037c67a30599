#pragma once
// Codecs for values made of other values: lists, fixed arrays, optionals and records (any type
// with a field list).
//
// Overwrite rules, shared by saved records, remote settings and content files:
// - a record is read into the existing instance: a missing member keeps the field's value, an
//   unknown member is ignored, and a nested record is read into the existing nested instance,
//   field by field, under the same rules;
// - a list is replaced whole: its elements start from default values, not from the elements
//   that were there before (an old element's leftovers would otherwise leak into a new one);
// - a fixed-size array must have exactly its size in the text.

#include "engine/serial/Fields.h"
#include "engine/serial/JsonCore.h"

#include <array>
#include <cstddef>
#include <optional>
#include <type_traits>
#include <vector>

namespace engine {

namespace serial_detail {

// Writes each field to a member of the same name, in visiting order. A write error is rethrown
// with the member's name prefixed, so it still says where it happened.
class FieldWriter {
public:
    explicit FieldWriter(Json& target) : object(target) {}

    template <class F>
    void operator()(const char* name, const F& field) {
        try {
            JsonCodec<F>::Write(object[name], field);
        } catch (const SerialError& error) {
            throw error.WithinMember(name);
        }
    }

private:
    Json& object;
};

// Reads each field from the member of the same name, when there is one. Lookup is by a linear
// scan of the members, fine for the small objects records are.
class FieldReader {
public:
    FieldReader(const Json& source, ReadContext& readContext)
        : object(source), context(readContext) {}

    template <class F>
    void operator()(const char* name, F& field) {
        const auto member = object.find(name);
        if (member == object.end()) {
            return;
        }
        ScopedPath scope(context, std::string_view(name));
        JsonCodec<F>::Read(*member, field, context);
    }

private:
    const Json& object;
    ReadContext& context;
};

template <class Range>
void WriteElements(Json& out, const Range& elements) {
    using Element = std::remove_cvref_t<decltype(*std::begin(elements))>;
    out = Json::array();
    std::size_t index = 0;
    for (const Element& element : elements) {
        try {
            JsonCodec<Element>::Write(out.emplace_back(), element);
        } catch (const SerialError& error) {
            throw error.WithinIndex(index);
        }
        ++index;
    }
}

// Reads in[index] into `element`, with the index on the path.
template <class Element>
void ReadElement(const Json& in, std::size_t index, Element& element, ReadContext& context) {
    ScopedPath scope(context, index);
    JsonCodec<Element>::Read(in[index], element, context);
}

} // namespace serial_detail

template <HasFields T>
struct JsonCodec<T> {
    static void Write(Json& out, const T& value) {
        out = Json::object();
        serial_detail::FieldWriter writer(out);
        VisitFields(writer, value);
    }
    static void Read(const Json& in, T& value, ReadContext& context) {
        if (!in.is_object()) {
            ThrowTypeMismatch(context, "an object", in);
        }
        serial_detail::FieldReader reader(in, context);
        VisitFields(reader, value);
    }
};

// Elements must be default-constructible. The new list is built in place (cleared, then sized
// once), so element addresses a context records during the read stay valid afterwards.
template <class X, class Allocator>
struct JsonCodec<std::vector<X, Allocator>> {
    static void Write(Json& out, const std::vector<X, Allocator>& value) {
        serial_detail::WriteElements(out, value);
    }
    static void Read(const Json& in, std::vector<X, Allocator>& value, ReadContext& context) {
        if (!in.is_array()) {
            ThrowTypeMismatch(context, "an array", in);
        }
        value.clear();
        value.resize(in.size());
        for (std::size_t i = 0; i < in.size(); ++i) {
            if constexpr (std::is_same_v<X, bool>) {
                // std::vector<bool> hands out proxies, not bool&.
                bool element = false;
                serial_detail::ReadElement(in, i, element, context);
                value[i] = element;
            } else {
                serial_detail::ReadElement(in, i, value[i], context);
            }
        }
    }
};

// Read element by element into the existing array, after checking the length.
template <class X, std::size_t N>
struct JsonCodec<std::array<X, N>> {
    static void Write(Json& out, const std::array<X, N>& value) {
        serial_detail::WriteElements(out, value);
    }
    static void Read(const Json& in, std::array<X, N>& value, ReadContext& context) {
        serial_detail::ExpectArrayOfSize(in, N, context);
        for (std::size_t i = 0; i < N; ++i) {
            serial_detail::ReadElement(in, i, value[i], context);
        }
    }
};

// An empty optional is null. A present value is read into the existing one when there is one
// (so an optional record is overwritten by the record rules), else into a default value.
template <class X>
struct JsonCodec<std::optional<X>> {
    static void Write(Json& out, const std::optional<X>& value) {
        if (value.has_value()) {
            JsonCodec<X>::Write(out, *value);
        } else {
            out = nullptr;
        }
    }
    static void Read(const Json& in, std::optional<X>& value, ReadContext& context) {
        if (in.is_null()) {
            value.reset();
            return;
        }
        if (!value.has_value()) {
            value.emplace();
        }
        JsonCodec<X>::Read(in, *value, context);
    }
};

} // namespace engine
