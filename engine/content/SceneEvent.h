#pragma once
// SceneEvent: an event that content wires, a list of calls raised in order. A component that
// offers a wired event holds a SceneEvent field and calls Raise(); each call names a target
// object, one of its components by type and an operation that type registered for content
// (RegisterContentOperation in RegisterContent.h), with an argument when the operation takes one.
//
//   "OnBlockerOpened": [
//       { "ref": "gate", "component": "GateBlocker", "operation": "OpenGate" },
//       { "ref": "lamps", "component": "ButtonActivateGate", "operation": "Activate",
//         "argument": 2 } ]
//
// Rules:
// - "ref" is an object id of the same file and "component" the content name of a component on
//   it; both are resolved after the whole file is read, like every reference. An operation is
//   looked up by the component's type and its own name: an operation registered on a base type
//   serves only the types it was registered for.
// - The argument is none, an int, a float, a string, a bool or an object reference
//   ({ "ref": "id" }, with "component" to pick one component; null for none), as the operation
//   declares. An operation that takes an argument needs one; one that takes none refuses one.
// - A call that cannot be made (no object with that id, no such component on it, an unknown
//   component type or operation, an argument of the wrong kind or missing) is left out with one
//   error line naming the file, the object, the component and the field; the rest of the event
//   and of the file loads. A list or call that is not shaped like the above (not an array, a
//   call without "ref", "component" or "operation" as strings) refuses the file like any
//   malformed field.
// - Raise() makes each call in list order on the calls as they were when it began (a call that
//   destroys the event's owner does not cut the rest short). A call whose target or object
//   argument has been destroyed since is skipped; the target's enabled and active flags are not
//   looked at (an operation works on a switched-off object, as a scene's wiring expects). An
//   exception from an operation goes to the raiser like any call's.
// - Cloning copies the calls; targets inside the cloned hierarchy become their copies, targets
//   outside stay. Saved-record JSON writes the calls with instance ids and reads nothing back.
//
// Light header: the codec is in SceneEventJson.h (included by RegisterContent.h).

#include "engine/core/Component.h"
#include "engine/core/FieldCopy.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

#include <cstddef>
#include <string>
#include <vector>

namespace engine {

struct ContentOperation;

// The argument a call passes to its operation.
struct SceneCallArgument {
    enum class Kind { None, Int, Float, String, Bool, Object };

    Kind kind = Kind::None;
    int intValue = 0;
    float floatValue = 0.0f;
    bool boolValue = false;
    std::string text;
    // An object argument: the object, and its component when the operation takes one.
    Ref<SceneObject> object;
    Ref<Component> component;
    // An object argument written as null: the operation gets a null pointer on purpose.
    bool isNull = false;
};

struct SceneCall {
    Ref<Component> target;
    // Null for a call that was left out at load.
    const ContentOperation* operation = nullptr;
    SceneCallArgument argument;
};

class SceneEvent {
public:
    // Makes every wired call, in order (see the rules above).
    void Raise() const;

    // The calls that load wired (left-out calls not counted).
    std::size_t Size() const;
    bool Empty() const { return Size() == 0; }
    const std::vector<SceneCall>& Calls() const { return calls; }

    // Wires a call from code (tests, tools); the operation must belong to the target's type.
    void Add(Component& target, const ContentOperation& operation, SceneCallArgument argument = {});

    // Cloning: the source's calls, with references into the cloned hierarchy remapped.
    void CopyRemapped(const SceneEvent& source, const RefRemap& remap);

    // The codec's access while reading.
    std::vector<SceneCall>& MutableCalls() { return calls; }

private:
    std::vector<SceneCall> calls;
};

} // namespace engine
