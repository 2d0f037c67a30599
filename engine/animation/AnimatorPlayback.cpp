// The animator's frame: clip time, transitions, clip events, the IK pass; and its parameters,
// bones and hand-fired events.

#include "engine/animation/Animator.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Collects every component implementing R, enabled or not, before any is called. Handlers may add
// or destroy components, so the caller walks this list of Refs instead of the object's own.
template <class R>
std::vector<Ref<Component>> ReceiversOn(const SceneObject& object) {
    std::vector<Ref<Component>> found;
    for (const auto& component : object.Components()) {
        if (dynamic_cast<R*>(component.get()) != nullptr) {
            found.emplace_back(component.get());
        }
    }
    return found;
}

// The function name is a copy: a handler may change the controller or an override, which can
// free the clip the event came from while later events of the frame are still to be raised.
struct TimedEvent {
    float at;
    std::string function;
};

} // namespace

void Animator::Step(float seconds) {
    // A step of 0 seconds is accepted: it counts in StepCount, can raise an event at time 0 and
    // runs the IK pass.
    if (Controller() == nullptr || !std::isfinite(seconds) || seconds < 0.0f) {
        return;
    }
    ++steps;
    // Transitions are judged after the clip time has moved, so exit times see this frame's time. A
    // clip event may switch the animator off; the remaining layers and the IK pass are then left
    // out.
    for (int layer = 0; layer < LayerCount() && IsActiveAndEnabled(); ++layer) {
        Advance(layer, seconds);
        TakeTransitions(layer);
    }
    if (!IsActiveAndEnabled()) {
        return;
    }
    for (int layer = 0; layer < LayerCount(); ++layer) {
        // GetLayerWeight checks its index, so a listener that changes the controller during the
        // pass does no harm here.
        if (GetLayerWeight(layer) > 0.0f) {
            OnIkPass.Raise(*this, layer);
        }
    }
}

// Moves one layer forward: first the state fading out, then the current one. Time and the started
// flag are stored before events are raised, so handlers read the new time. Raising comes last
// because a handler can rebuild the layers, after which the reference playing is no longer valid.
void Animator::Advance(int layer, float seconds) {
    Layer& playing = layers[static_cast<std::size_t>(layer)];
    if (playing.previous.state >= 0) {
        const AnimatorState* leaving = StateOf(layer, playing.previous.state);
        // A leaving state with negative speed stands still. The fade itself runs on the plain
        // seconds: a 0.5 second transition stepped by 0.25 ends on the second step.
        playing.previous.time += seconds * std::max(0.0f, Speed(leaving));
        playing.elapsed += seconds;
        if (playing.elapsed >= playing.transition) {
            playing.previous = Playing{};
        }
    }
    const AnimatorState* state = StateOf(layer, playing.current.state);
    const AnimationClip* clip = ClipOf(state);
    if (state == nullptr) {
        return;
    }
    const float length = LengthOf(state);
    const float from = playing.current.time;
    // Played backwards, a clip only winds its time back; its events are raised going forwards.
    float to = from + seconds * Speed(state);
    // Time does not go below 0. A clip that does not loop also stops at its length, which pulls
    // the time back when an override brings in a shorter clip.
    to = std::max(0.0f, to);
    if (clip != nullptr && !clip->loop) {
        to = std::min(to, length);
    }
    // True only for the first step after entry. A layer at weight 0 still uses up this first step,
    // so raising its weight later does not bring back an event at time 0.
    const bool fromIncluded = !playing.current.started;
    playing.current.time = to;
    playing.current.started = true;
    if (clip != nullptr && playing.weight > 0.0f && to > from) {
        // Covers a first step that moves no time, from 0 seconds, speed 0 or a clip without
        // length. An event at time 0 gets its turn here, since later steps leave out their
        // starting point.
        RaiseClipEvents(layer, from, to, fromIncluded);
    } else if (clip != nullptr && playing.weight > 0.0f && fromIncluded && to == from) {
        RaiseClipEvents(layer, from, to, true);
    }
}

// Times count from entry into the state, loops included. The range leaves out from and includes
// to, so an event on a frame boundary is raised once: with steps 0 to 0.5 and 0.5 to 1, an event
// at 0.5 belongs to the first.
void Animator::RaiseClipEvents(int layer, float from, float to, bool fromIncluded) {
    const Layer& playing = layers[static_cast<std::size_t>(layer)];
    const AnimationClip* clip = ClipOf(StateOf(layer, playing.current.state));
    if (clip == nullptr || clip->events.empty()) {
        return;
    }
    const float length = clip->length > 0.0f ? clip->length : 0.0f;
    std::vector<TimedEvent> due;
    // Adds one loop's events. An event time beyond the clip is moved to its end: 2 in a 0.8 second
    // clip counts as 0.8.
    auto collectLoop = [&](double loopStart) {
        for (const AnimationEvent& event : clip->events) {
            const double at = loopStart + std::clamp(event.time, 0.0f, length);
            const bool afterFrom = fromIncluded ? at >= from : at > from;
            if (afterFrom && at <= to) {
                due.push_back({static_cast<float>(at), event.function});
            }
        }
    };
    // For a 1 second clip with an event at 0.25, a step from 0.75 to 2.5 visits loops 0, 1 and 2.
    // The event is due at 1.25 and 2.25; the one at 0.25 is already past.
    if (clip->loop && length > 0.0f) {
        auto first = static_cast<std::int64_t>(std::floor(from / length));
        const auto last = static_cast<std::int64_t>(std::floor(to / length));
        // Keeps the latest loops when a step spans too many: from loop 0 to loop 100, it starts at
        // 37, which leaves 64.
        first = std::max(first, last - MaxLoopsPerStep + 1);
        for (std::int64_t loop = first; loop <= last; ++loop) {
            collectLoop(static_cast<double>(loop) * length);
        }
    } else {
        collectLoop(0.0);
    }
    // Stable, so events at the same time keep the order the clip lists them in.
    std::stable_sort(due.begin(), due.end(),
                     [](const TimedEvent& a, const TimedEvent& b) { return a.at < b.at; });
    // An event that moves the layer to another state (or switches the animator off) ends the
    // old state's events for this frame.
    const std::int64_t entry = playing.current.entry;
    for (const TimedEvent& event : due) {
        // The layer is looked up by index again for each event, because the handler before may
        // have replaced the vector and left playing dangling.
        if (!IsActiveAndEnabled() || layers.size() <= static_cast<std::size_t>(layer) ||
            layers[static_cast<std::size_t>(layer)].current.entry != entry) {
            return;
        }
        FireEvent(event.function);
    }
}

// Tries transitions in listed order and stops at the first that starts a fade, as the rest belong
// to the state just left. Triggers of transitions not reached stay set.
void Animator::TakeTransitions(int layer) {
    const Layer& playing = layers[static_cast<std::size_t>(layer)];
    const AnimatorState* state = StateOf(layer, playing.current.state);
    if (state == nullptr) {
        return;
    }
    for (const AnimatorTransition& transition : state->transitions) {
        bool take = false;
        // A named trigger makes exitTime irrelevant. Without a trigger, a negative exitTime means
        // the transition does not fire by itself.
        if (!transition.trigger.empty()) {
            float* trigger = ParameterValue(transition.trigger, AnimatorParameterKind::Trigger);
            if (trigger != nullptr && *trigger != 0.0f) {
                *trigger = 0.0f;
                take = true;
            }
        } else if (transition.exitTime >= 0.0f) {
            // Normalised time counts loops, so an exitTime of 1.5 on a looping clip is reached
            // halfway through the second loop.
            take = Normalized(layer, playing.current) >= transition.exitTime;
        }
        if (take) {
            const std::string to = transition.to;
            if (StartCrossFade(to, transition.duration, true, layer) > 0) {
                return;
            }
        }
    }
}

// The first parameter of that name decides; if its kind differs the result is null and the name is
// reported. The pointer goes into parameterValues, so it must not be kept across a Rebuild.
float* Animator::ParameterValue(std::string_view name, AnimatorParameterKind kind) {
    const AnimatorController* data = Controller();
    if (data == nullptr) {
        return nullptr;
    }
    // Bounded by both lists, as the controller field can be assigned without a Rebuild that would
    // bring the values into line.
    for (std::size_t i = 0; i < data->parameters.size() && i < parameterValues.size(); ++i) {
        if (data->parameters[i].name == name) {
            if (data->parameters[i].kind != kind) {
                ReportUnknown(name);
                return nullptr;
            }
            return &parameterValues[i];
        }
    }
    ReportUnknown(name);
    return nullptr;
}

// Ignores the kind and reports nothing, so the getters read any parameter as a number and
// HasParameter can ask about unknown names without a warning.
const float* Animator::ParameterValue(std::string_view name) const {
    const AnimatorController* data = Controller();
    if (data == nullptr) {
        return nullptr;
    }
    for (std::size_t i = 0; i < data->parameters.size() && i < parameterValues.size(); ++i) {
        if (data->parameters[i].name == name) {
            return &parameterValues[i];
        }
    }
    return nullptr;
}

// States and parameters share one list of reported names, so a name already reported as one stays
// silent as the other.
void Animator::ReportUnknown(std::string_view name) const {
    if (std::find(reportedUnknown.begin(), reportedUnknown.end(), name) != reportedUnknown.end()) {
        return;
    }
    reportedUnknown.emplace_back(name);
    Log::Warning("animator on '{}': no state or parameter '{}' of that kind in its controller",
                 Object().Name(), name);
}

bool Animator::HasParameter(std::string_view name) const {
    return ParameterValue(name) != nullptr;
}

float Animator::GetFloat(std::string_view name) const {
    const float* value = ParameterValue(name);
    return value != nullptr ? *value : 0.0f;
}

void Animator::SetFloat(std::string_view name, float value) {
    // The lookup comes first, so a wrong name is reported even if the value is then refused as not
    // finite.
    if (float* slot = ParameterValue(name, AnimatorParameterKind::Float);
        slot != nullptr && std::isfinite(value)) {
        *slot = value;
    }
}

int Animator::GetInteger(std::string_view name) const {
    // Truncates towards zero: a float parameter at 2.7 reads as 2.
    return static_cast<int>(GetFloat(name));
}

void Animator::SetInteger(std::string_view name, int value) {
    // Stored as a float, so large values lose precision: 16777217 reads back as 16777216.
    if (float* slot = ParameterValue(name, AnimatorParameterKind::Int)) {
        *slot = static_cast<float>(value);
    }
}

bool Animator::GetBool(std::string_view name) const {
    return GetFloat(name) != 0.0f;
}

void Animator::SetBool(std::string_view name, bool value) {
    if (float* slot = ParameterValue(name, AnimatorParameterKind::Bool)) {
        *slot = value ? 1.0f : 0.0f;
    }
}

void Animator::SetTrigger(std::string_view name) {
    // Stays set until a transition takes it or ResetTrigger clears it. Setting it twice before
    // then still counts as one.
    if (float* slot = ParameterValue(name, AnimatorParameterKind::Trigger)) {
        *slot = 1.0f;
    }
}

void Animator::ResetTrigger(std::string_view name) {
    if (float* slot = ParameterValue(name, AnimatorParameterKind::Trigger)) {
        *slot = 0.0f;
    }
}

// Counts the event even if nobody takes it. The receivers' answers are not used, so one that knows
// the name does not keep it from the others.
void Animator::FireEvent(std::string_view function) {
    ++eventsRaised;
    for (const Ref<Component>& receiver : ReceiversOn<AnimationEventReceiver>(Object())) {
        if (Component* live = receiver.Get()) {
            // The cast cannot give null, since ReceiversOn listed only components of this type.
            dynamic_cast<AnimationEventReceiver*>(live)->ReceiveAnimationEvent(function);
        }
    }
}

// When names repeat, the one nearest the top is found. The match is exact.
Transform* Animator::FindBone(std::string_view bone) const {
    // Breadth first, the object's own transform first. Characters set a bone every frame: the
    // queue is walked by index in a kept buffer, so a search allocates nothing once the buffer
    // has grown to the hierarchy's size.
    std::vector<Transform*>& open = boneSearch;
    open.clear();
    open.push_back(&const_cast<Transform&>(GetTransform()));
    for (std::size_t next = 0; next < open.size(); ++next) {
        // Copied out of the queue, because the insert below may move its storage.
        Transform* at = open[next];
        if (at->Object().Name() == bone) {
            open.clear();
            return at;
        }
        const std::vector<Transform*>& children = at->Children();
        open.insert(open.end(), children.begin(), children.end());
    }
    open.clear();
    return nullptr;
}

bool Animator::SetBoneLocalRotation(std::string_view bone, const glm::quat& rotation) {
    Transform* found = FindBone(bone);
    if (found == nullptr) {
        return false;
    }
    found->SetLocalRotation(rotation);
    return true;
}

} // namespace engine
