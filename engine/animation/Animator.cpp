/*
 * Keeps an engine's animators stepping and manages what each layer plays. An animator's first
 * enabling puts it on a list that the engine's hook walks once per frame, handing each live,
 * active one its delta time. Rebuild turns the controller's data into runtime layers and parameter
 * values, matched to that data by index, so a change of playing controller has to go through it.
 * Play and both cross-fades meet in StartCrossFade, which picks layers and durations, and Enter,
 * which alone swaps a layer's state. The small lookups below them turn bad indices and absent data
 * into null, 0 or an empty name.
 */
#include "engine/animation/Animator.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace engine {

namespace {

// The animators of one engine, stepped by its after-routine hook. The hook owns the list, so the
// list goes with the engine; the registry entry goes with the list, before another engine could
// reuse the address.
class AnimatorSystem {
public:
    explicit AnimatorSystem(Engine& owner) : engine(&owner) {}
    ~AnimatorSystem();

    static AnimatorSystem& Of(Engine& engine);
    void Add(Animator& animator) { animators.push_back(Ref<Animator>(&animator)); }
    void Step();

    // Serves only as a key for Of to compare.
    const Engine* engine;

private:
    // Refs rather than pointers, so a destroyed animator reads as null and Step can drop it.
    std::vector<Ref<Animator>> animators;
};

std::vector<AnimatorSystem*>& Registry() {
    static std::vector<AnimatorSystem*> registry;
    return registry;
}

AnimatorSystem::~AnimatorSystem() {
    auto& registry = Registry();
    registry.erase(std::remove(registry.begin(), registry.end(), this), registry.end());
}

// Finds the engine's system or makes it on first use. The local shared_ptr ends with this call, so
// it is the copy captured by the hook that keeps the returned reference valid; the registry holds
// a bare pointer and owns nothing.
AnimatorSystem& AnimatorSystem::Of(Engine& engine) {
    for (AnimatorSystem* system : Registry()) {
        if (system->engine == &engine) {
            return *system;
        }
    }
    auto system = std::make_shared<AnimatorSystem>(engine);
    Registry().push_back(system.get());
    engine.AddHook(
        FramePhase::AfterRoutines, [system] { system->Step(); }, "animators");
    return *system;
}

void AnimatorSystem::Step() {
    animators.erase(std::remove_if(animators.begin(), animators.end(),
                                   [](const Ref<Animator>& a) { return a.Get() == nullptr; }),
                    animators.end());
    const Clock& clock = Engine::Get().GetClock();
    // A snapshot: clip events may enable animators or make new ones, which start next frame.
    const std::vector<Ref<Animator>> now = animators;
    for (const Ref<Animator>& ref : now) {
        // Looked up again here because an event raised by an earlier animator in this same pass
        // may have destroyed or disabled this one.
        Animator* animator = ref.Get();
        if (animator != nullptr && animator->IsActiveAndEnabled()) {
            animator->Step(animator->unscaledTime ? clock.UnscaledDeltaTime() : clock.DeltaTime());
        }
    }
}

} // namespace

void Animator::OnWake() {
    Rebuild();
}

// The flag is not cleared on disabling. The animator stays listed and Step passes over it, so
// switching it off and on does not list it twice, which would advance it twice per frame.
void Animator::OnEnabled() {
    if (!registered) {
        registered = true;
        AnimatorSystem::Of(Engine::Get()).Add(*this);
    }
}

void Animator::OnDisabled() {}

// An override set without a base controller does not hide the animator's own controller.
const AnimatorController* Animator::Controller() const {
    if (overrideSet && overrideSet->controller) {
        return overrideSet->controller.get();
    }
    return controller.get();
}

void Animator::SetController(AssetRef<AnimatorController> value) {
    controller = std::move(value);
    // Cleared before Rebuild, because Controller() prefers the override's base and the layers
    // would otherwise be built from the old one. The event comes last, so a listener that calls
    // SetOverride finds the new layers in place.
    overrideSet = nullptr;
    Rebuild();
    OnControllerChanged.Raise(*this);
}

void Animator::SetOverride(std::shared_ptr<AnimatorOverrideController> value) {
    const AnimatorController* before = Controller();
    overrideSet = std::move(value);
    // With the same controller underneath, layers, clip times and parameters carry on and only
    // clip lookup changes. With another one the state indices no longer apply, so everything is
    // rebuilt, without raising OnControllerChanged.
    if (Controller() != before) {
        Rebuild();
    }
}

// Throws away weights and parameter values set at run time and starts from the controller's
// defaults. The entry counter is not reset, so entry numbers from before a rebuild cannot match
// those after it. A null controller leaves no layers.
void Animator::Rebuild() {
    layers.clear();
    parameterValues.clear();
    const AnimatorController* data = Controller();
    if (data == nullptr) {
        return;
    }
    for (const AnimatorLayer& layer : data->layers) {
        Layer made;
        made.weight = std::clamp(layer.weight, 0.0f, 1.0f);
        // -1 marks a layer with no states; StateOf turns it into null.
        made.current.state = layer.states.empty() ? -1 : 0;
        // A fresh entry: a clip event being raised when the controller changes sees that its
        // layer moved on, even though the new layer is in state 0 as the old one may have been.
        made.current.entry = ++entries;
        layers.push_back(made);
    }
    for (const AnimatorParameter& parameter : data->parameters) {
        parameterValues.push_back(parameter.defaultValue);
    }
}

// Checks against the controller's data rather than the runtime layers, since the public controller
// field can be assigned without a Rebuild and the two may then differ in size.
const AnimatorState* Animator::StateOf(int layer, int index) const {
    const AnimatorController* data = Controller();
    if (data == nullptr || layer < 0 || layer >= static_cast<int>(data->layers.size())) {
        return nullptr;
    }
    const auto& states = data->layers[static_cast<std::size_t>(layer)].states;
    if (index < 0 || index >= static_cast<int>(states.size())) {
        return nullptr;
    }
    return &states[static_cast<std::size_t>(index)];
}

// Overrides are looked up by the base clip's name, so a state that has no clip cannot be given one
// by an override.
const AnimationClip* Animator::ClipOf(const AnimatorState* state) const {
    if (state == nullptr || !state->clip) {
        return nullptr;
    }
    return overrideSet ? overrideSet->Resolve(state->clip.get()) : state->clip.get();
}

// Speed 2 with a parameter at 0.5 gives 1. A parameter the controller lacks counts as 1, and a
// result that is not finite becomes 0 so it cannot spoil the clip time. The result may be
// negative.
float Animator::Speed(const AnimatorState* state) const {
    if (state == nullptr) {
        return 0.0f;
    }
    float speed = state->speed;
    if (!state->speedParameter.empty()) {
        const float* factor = ParameterValue(state->speedParameter);
        speed *= factor != nullptr ? *factor : 1.0f;
    }
    return std::isfinite(speed) ? speed : 0.0f;
}

float Animator::LengthOf(const AnimatorState* state) const {
    const AnimationClip* clip = ClipOf(state);
    return clip != nullptr && clip->length > 0.0f ? clip->length : 0.0f;
}

// 1.5 seconds into a 0.5 second clip gives 3. With no clip or no length it stays 0 however long
// the state has played.
float Animator::Normalized(int layer, const Playing& playing) const {
    const float length = LengthOf(StateOf(layer, playing.state));
    return length > 0.0f ? playing.time / length : 0.0f;
}

float Animator::GetLayerWeight(int layer) const {
    return layer >= 0 && layer < LayerCount() ? layers[static_cast<std::size_t>(layer)].weight
                                              : 0.0f;
}

void Animator::SetLayerWeight(int layer, float weight) {
    // The finite test is needed because clamp would let a NaN through.
    if (layer >= 0 && layer < LayerCount() && std::isfinite(weight)) {
        layers[static_cast<std::size_t>(layer)].weight = std::clamp(weight, 0.0f, 1.0f);
    }
}

int Animator::CrossFade(std::string_view state, float normalisedDuration, int layer) {
    return StartCrossFade(state, normalisedDuration, true, layer);
}

int Animator::CrossFadeInFixedTime(std::string_view state, float seconds, int layer) {
    return StartCrossFade(state, seconds, false, layer);
}

int Animator::Play(std::string_view state, int layer) {
    return StartCrossFade(state, 0.0f, false, layer);
}

// Returns the number of layers that changed state. A negative layer means all of them; a layer
// index out of range matches none and ends in the unknown-name report.
int Animator::StartCrossFade(std::string_view state, float duration, bool normalised, int layer) {
    const AnimatorController* data = Controller();
    if (data == nullptr) {
        return 0;
    }
    int started = 0;
    bool known = false;
    for (int l = 0; l < LayerCount(); ++l) {
        if (layer >= 0 && l != layer) {
            continue;
        }
        const int index = data->FindState(l, state);
        if (index < 0) {
            continue;
        }
        known = true;
        Layer& playing = layers[static_cast<std::size_t>(l)];
        // Already there and not fading: nothing starts, for Play too, but the name counts as known
        // and is not reported. During a fade the same request does go through and begins the state
        // again from time 0.
        if (playing.current.state == index && playing.previous.state < 0) {
            continue;
        }
        float seconds = std::isfinite(duration) ? std::max(0.0f, duration) : 0.0f;
        if (normalised) {
            // A share of 0.25 when leaving a 0.8 second clip lasts 0.2 seconds. Leaving a state
            // without a clip gives 0, which is an immediate jump.
            seconds *= LengthOf(StateOf(l, playing.current.state));
        }
        Enter(l, index, seconds);
        ++started;
    }
    if (!known) {
        ReportUnknown(state);
    }
    return started;
}

// Only one state can be fading out: if A is fading to B when C is entered, B becomes the previous
// state and A is dropped. With no duration, or no state to leave, previous is emptied and the
// layer is not in transition.
void Animator::Enter(int layer, int index, float seconds) {
    Layer& playing = layers[static_cast<std::size_t>(layer)];
    if (seconds > 0.0f && playing.current.state >= 0) {
        playing.previous = playing.current;
    } else {
        playing.previous = Playing{};
    }
    // The new entry number stops any clip events still pending for the old state, and started =
    // false lets an event at time 0 be raised on the next step.
    playing.current = Playing{index, 0.0f, false, ++entries};
    playing.transition = seconds;
    playing.elapsed = 0.0f;
    ++crossFades;
}

std::string Animator::CurrentStateName(int layer) const {
    if (layer < 0 || layer >= LayerCount()) {
        return {};
    }
    const AnimatorState* state =
        StateOf(layer, layers[static_cast<std::size_t>(layer)].current.state);
    return state != nullptr ? state->name : std::string();
}

std::string Animator::PreviousStateName(int layer) const {
    if (layer < 0 || layer >= LayerCount()) {
        return {};
    }
    const AnimatorState* state =
        StateOf(layer, layers[static_cast<std::size_t>(layer)].previous.state);
    return state != nullptr ? state->name : std::string();
}

bool Animator::IsInTransition(int layer) const {
    return layer >= 0 && layer < LayerCount() &&
           layers[static_cast<std::size_t>(layer)].previous.state >= 0;
}

float Animator::NormalizedTime(int layer) const {
    if (layer < 0 || layer >= LayerCount()) {
        return 0.0f;
    }
    return Normalized(layer, layers[static_cast<std::size_t>(layer)].current);
}

const AnimationClip* Animator::CurrentClip(int layer) const {
    if (layer < 0 || layer >= LayerCount()) {
        return nullptr;
    }
    return ClipOf(StateOf(layer, layers[static_cast<std::size_t>(layer)].current.state));
}

} // namespace engine
