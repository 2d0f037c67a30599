#pragma once
// The JSON codec of SceneEvent (the rules are in SceneEvent.h). In content files a call's
// operation is looked up as it is read and its target resolved after the whole file, through
// the content reader; a call that cannot be made is left out there with one line. Saved-record
// JSON writes { "instanceID", "component", "operation", "argument" } per call and reads nothing.
//
// Heavy header (JSON): included by RegisterContent.h; include from .cpp files only.

#include "engine/content/ContentTypes.h"
#include "engine/content/RefJson.h"
#include "engine/content/SceneEvent.h"
#include "engine/serial/Json.h"

#include <string>

namespace engine {

namespace content_detail {

// Call `index` of the event from its entry; left out (through the resolver) when it cannot be
// made, the file refused (SerialError) when the entry is malformed.
void ReadSceneCall(const Json& entry, SceneEvent& event, std::size_t index, RefResolver& resolver,
                   ReadContext& context);

void WriteSceneEvent(Json& out, const SceneEvent& value);

} // namespace content_detail

template <>
struct JsonCodec<SceneEvent> {
    static void Write(Json& out, const SceneEvent& value) {
        content_detail::WriteSceneEvent(out, value);
    }
    static void Read(const Json& in, SceneEvent& value, ReadContext& context) {
        auto* resolver = dynamic_cast<RefResolver*>(&context);
        if (resolver == nullptr) {
            return;
        }
        if (in.is_null()) {
            value = SceneEvent();
            return;
        }
        if (!in.is_array()) {
            ThrowTypeMismatch(context, "an array of calls", in);
        }
        value = SceneEvent();
        // Every call is in place before any target is deferred: the deferred assignments hold
        // the event and an index into its list, which must not move any more.
        value.MutableCalls().resize(in.size());
        for (std::size_t i = 0; i < in.size(); ++i) {
            ScopedPath at(context, i);
            content_detail::ReadSceneCall(in[i], value, i, *resolver, context);
        }
    }
};

} // namespace engine
