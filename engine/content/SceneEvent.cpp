#include "engine/content/SceneEvent.h"

#include "engine/content/ContentTypes.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <stdexcept>

namespace engine {

namespace {

bool ArgumentGone(const SceneCall& call) {
    const SceneCallArgument& argument = call.argument;
    if (argument.kind != SceneCallArgument::Kind::Object || argument.isNull) {
        return false;
    }
    // An object argument holds its object, and its component when the operation takes one.
    return argument.object.IsNull() ||
           (call.operation->takesComponent && argument.component.IsNull());
}

template <class T>
Ref<T> Remapped(const Ref<T>& source, const RefRemap& remap) {
    T* target = source.Get();
    if (target == nullptr) {
        return {};
    }
    if (Identity* mapped = remap.Find(target)) {
        return Ref<T>(dynamic_cast<T*>(mapped));
    }
    return source;
}

} // namespace

void SceneEvent::Raise() const {
    // The calls as they were when the raise began: a call may destroy the owner of this event.
    const std::vector<SceneCall> snapshot = calls;
    for (const SceneCall& call : snapshot) {
        if (call.operation == nullptr) {
            continue;
        }
        Component* target = call.target.Get();
        if (target == nullptr || ArgumentGone(call)) {
            Log::Debug("scene event: {}.{} skipped, its target or argument is gone",
                       call.operation->owner != nullptr ? call.operation->owner->name : "?",
                       call.operation->name);
            continue;
        }
        call.operation->invoke(*target, call.argument);
    }
}

std::size_t SceneEvent::Size() const {
    return static_cast<std::size_t>(
        std::count_if(calls.begin(), calls.end(),
                      [](const SceneCall& call) { return call.operation != nullptr; }));
}

void SceneEvent::Add(Component& target, const ContentOperation& operation,
                     SceneCallArgument argument) {
    if (operation.owner != &target.Type()) {
        throw std::logic_error("scene event: operation " + operation.name + " is not one of " +
                               target.TypeName() + "'s");
    }
    calls.push_back({Ref<Component>(&target), &operation, std::move(argument)});
}

void SceneEvent::CopyRemapped(const SceneEvent& source, const RefRemap& remap) {
    calls.clear();
    for (const SceneCall& call : source.calls) {
        if (call.operation == nullptr) {
            continue;
        }
        SceneCall copy = call;
        copy.target = Remapped(call.target, remap);
        copy.argument.object = Remapped(call.argument.object, remap);
        copy.argument.component = Remapped(call.argument.component, remap);
        calls.push_back(std::move(copy));
    }
}

} // namespace engine
