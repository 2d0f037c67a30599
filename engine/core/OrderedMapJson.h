#pragma once
// The JSON form of an OrderedMap: a list of { "key": K, "value": V } rows in the map's order, the
// way editor dictionaries are written in content:
//
//   "needResourcesToUpgrade": [ { "key": 1, "value": 40 }, { "key": 2, "value": 10 } ]
//
// Reading replaces the whole map. A row without "key" or "value" takes that member's default; a
// key written twice keeps its first place and its last value (OrderedMap::Set).
//
// Include this header before the first read or write of a record holding an OrderedMap (a codec
// seen too late is an ODR violation, not an error).

#include "engine/core/OrderedMap.h"
#include "engine/serial/Json.h"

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
        OrderedMap<K, V, Hash> read;
        for (std::size_t i = 0; i < in.size(); ++i) {
            ScopedPath scope(context, i);
            const Json& row = in[i];
            if (!row.is_object()) {
                ThrowTypeMismatch(context, "a {key, value} row", row);
            }
            K key{};
            V item{};
            if (const auto found = row.find("key"); found != row.end()) {
                ScopedPath member(context, std::string_view("key"));
                JsonCodec<K>::Read(*found, key, context);
            }
            if (const auto found = row.find("value"); found != row.end()) {
                ScopedPath member(context, std::string_view("value"));
                JsonCodec<V>::Read(*found, item, context);
            }
            read.Set(key, std::move(item));
        }
        value = std::move(read);
    }
};

} // namespace engine
