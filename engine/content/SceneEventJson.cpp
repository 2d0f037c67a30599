#include "engine/content/SceneEventJson.h"

#include "engine/serial/JsonText.h"

#include <cfloat>
#include <climits>
#include <cmath>

namespace engine::content_detail {

namespace {

using Kind = SceneCallArgument::Kind;

std::string KindName(Kind kind) {
    switch (kind) {
    case Kind::None:
        return "no argument";
    case Kind::Int:
        return "an integer";
    case Kind::Float:
        return "a number";
    case Kind::String:
        return "a string";
    case Kind::Bool:
        return "true or false";
    case Kind::Object:
        return "an object reference or null";
    }
    return "?";
}

// Fills the argument for the operation's kind; returns the problem, "" when it fits.
std::string ReadArgument(const Json& entry, const ContentOperation& operation,
                         SceneCallArgument& into) {
    into = SceneCallArgument();
    into.kind = operation.argument;
    const bool given = entry.contains("argument");
    if (operation.argument == Kind::None) {
        return given ? "takes no argument" : "";
    }
    if (!given) {
        return "needs an argument (" + KindName(operation.argument) + ")";
    }
    const Json& value = entry["argument"];
    const std::string mismatch =
        "expects " + KindName(operation.argument) + ", found " + DescribeJsonKind(value);
    switch (operation.argument) {
    case Kind::None:
        break;
    case Kind::Int: {
        const std::optional<std::int64_t> number = IntegerIn(value, INT_MIN, INT_MAX);
        if (!number) {
            return value.is_number() ? "expects an integer within int range, found " + value.dump()
                                     : mismatch;
        }
        into.intValue = static_cast<int>(*number);
        return "";
    }
    case Kind::Float: {
        if (!value.is_number()) {
            return mismatch;
        }
        const double number = value.get<double>();
        if (!std::isfinite(number) || std::fabs(number) > FLT_MAX) {
            return "expects a number within float range, found " + value.dump();
        }
        into.floatValue = static_cast<float>(number);
        return "";
    }
    case Kind::String:
        if (!value.is_string()) {
            return mismatch;
        }
        into.text = value.get<std::string>();
        return "";
    case Kind::Bool:
        if (!value.is_boolean()) {
            return mismatch;
        }
        into.boolValue = value.get<bool>();
        return "";
    case Kind::Object:
        if (value.is_null()) {
            into.isNull = true;
            return "";
        }
        if (!value.is_object() || !value.contains("ref") || !value["ref"].is_string()) {
            return "expects an object reference { \"ref\": \"<object id>\" } or null";
        }
        return "";
    }
    return "";
}

bool PickTarget(SceneObject& object, std::string_view component, const ComponentType& type,
                Ref<Component>& into) {
    for (const auto& candidate : object.Components()) {
        if (&candidate->Type() == &type &&
            (component.empty() || candidate->TypeName() == component)) {
            into = Ref<Component>(candidate.get());
            return true;
        }
    }
    return false;
}

} // namespace

void ReadSceneCall(const Json& entry, SceneEvent& event, std::size_t index, RefResolver& resolver,
                   ReadContext& context) {
    if (!entry.is_object()) {
        ThrowTypeMismatch(context, "a call object", entry);
    }
    for (const char* member : {"ref", "component", "operation"}) {
        if (!entry.contains(member) || !entry[member].is_string()) {
            ThrowReadError(context, std::string("a call needs \"") + member + "\" as a string");
        }
    }
    for (const auto& [member, value] : entry.items()) {
        if (member != "ref" && member != "component" && member != "operation" &&
            member != "argument") {
            ThrowReadError(context, "a call has no member \"" + member + "\"");
        }
    }
    const std::string componentName = entry["component"].get<std::string>();
    const std::string operationName = entry["operation"].get<std::string>();
    const ContentComponentType* type = ContentTypes::FindComponent(componentName);
    if (type == nullptr) {
        resolver.LeaveOutCall("unknown component type '" + componentName + "'");
        return;
    }
    const ContentOperation* operation = ContentTypes::FindOperation(*type->type, operationName);
    if (operation == nullptr) {
        resolver.LeaveOutCall(componentName + " has no operation '" + operationName + "'");
        return;
    }
    SceneCall& call = event.MutableCalls()[index];
    if (const std::string problem = ReadArgument(entry, *operation, call.argument);
        !problem.empty()) {
        resolver.LeaveOutCall(componentName + "." + operationName + " " + problem);
        return;
    }
    call.operation = operation;

    SceneEvent* owner = &event;
    auto leftOut = [owner, index] {
        owner->MutableCalls()[index].operation = nullptr;
    };
    Json target = Json::object();
    target["ref"] = entry["ref"];
    target["component"] = componentName;
    const ComponentType* targetType = type->type;
    resolver.DeferCallRef(
        target,
        [owner, index, targetType](SceneObject& object, std::string_view component) {
            return PickTarget(object, component, *targetType, owner->MutableCalls()[index].target);
        },
        leftOut);
    if (operation->argument == Kind::Object && !call.argument.isNull) {
        resolver.DeferCallRef(
            entry["argument"],
            [owner, index, operation](SceneObject& object, std::string_view component) {
                return operation->bindObject(object, component,
                                             owner->MutableCalls()[index].argument);
            },
            leftOut);
    }
}

void WriteSceneEvent(Json& out, const SceneEvent& value) {
    out = Json::array();
    for (const SceneCall& call : value.Calls()) {
        if (call.operation == nullptr) {
            continue;
        }
        Json entry = Json::object();
        const Component* target = call.target.Get();
        entry["instanceID"] = target != nullptr ? target->InstanceId() : 0;
        entry["component"] = call.operation->owner != nullptr ? call.operation->owner->name : "";
        entry["operation"] = call.operation->name;
        const SceneCallArgument& argument = call.argument;
        switch (argument.kind) {
        case Kind::None:
            break;
        case Kind::Int:
            entry["argument"] = argument.intValue;
            break;
        case Kind::Float:
            JsonCodec<float>::Write(entry["argument"], argument.floatValue);
            break;
        case Kind::String:
            entry["argument"] = argument.text;
            break;
        case Kind::Bool:
            entry["argument"] = argument.boolValue;
            break;
        case Kind::Object: {
            const Identity* object = argument.component.Get() != nullptr
                                         ? static_cast<const Identity*>(argument.component.Get())
                                         : static_cast<const Identity*>(argument.object.Get());
            entry["argument"] = Json{{"instanceID", object != nullptr ? object->InstanceId() : 0}};
            break;
        }
        }
        out.push_back(std::move(entry));
    }
}

} // namespace engine::content_detail
