#pragma once
// The JSON form of an OrderedMap: a list of { "key": K, "value": V } rows in the map's order, the
// way editor dictionaries are written in content:
//
//   "needResourcesToUpgrade": [ { "key": 1, "value": 40 }, { "key": 2, "value": 10 } ]
//
// Reading replaces the whole map. A row without "key" or "value" takes that member's default; a
// key written twice keeps its first place and its last value (OrderedMap::Set).
//
// Values are read in place, into the element that keeps them: the keys are read first and the
// map is filled to its final size before any value is read. A value that holds a reference to an
// object of the file (a Ref, or a record with one) is only resolved once the whole file has been
// read, into the place it was read into, so that place must not move or die in between (a value
// read into a local and moved into the map afterwards would be resolved into the dead local).
// Hazard of the same rule: when a key is written twice and only its first row's value holds a
// reference, that reference still lands over the later row's value when the file resolves.
//
// Include this header before the first read or write of a record holding an OrderedMap (a codec
// seen too late is an ODR violation, not an error).

#include "engine/core/OrderedMap.h"
#include "engine/serial/Json.h"

#include <vector>

namespace engine {

template <class K, class V, class Hash>
struct JsonCodec<OrderedMap<K, V, Hash>> {
    static void Write(Json& out, const OrderedMap<K, V, Hash>& value) {
        out = Json::array();
        for (const auto& [key, item] : value) {
            Json& row = out.emplace_back(Json::object());
            JsonCodec<K>::Write(row["key"], key);
            JsonCodec<V>::Write(row["value"], item);
        }
    }
    static void Read(const Json& in, OrderedMap<K, V, Hash>& value, ReadContext& context) {
        if (!in.is_array()) {
            ThrowTypeMismatch(context, "an array of {key, value} rows", in);
        }
        std::vector<K> keys(in.size());
        for (std::size_t i = 0; i < in.size(); ++i) {
            ScopedPath scope(context, i);
            const Json& row = in[i];
            if (!row.is_object()) {
                ThrowTypeMismatch(context, "a {key, value} row", row);
            }
            if (const auto found = row.find("key"); found != row.end()) {
                ScopedPath member(context, std::string_view("key"));
                JsonCodec<K>::Read(*found, keys[i], context);
            }
        }
        value.Clear();
        for (const K& key : keys) {
            if (value.Find(key) == nullptr) {
                value.Set(key, V{});
            }
        }
        for (std::size_t i = 0; i < in.size(); ++i) {
            ScopedPath scope(context, i);
            V& item = *value.Find(keys[i]);
            if (const auto found = in[i].find("value"); found != in[i].end()) {
                ScopedPath member(context, std::string_view("value"));
                JsonCodec<V>::Read(*found, item, context);
            } else {
                item = V{};
            }
        }
    }
};

} // namespace engine
