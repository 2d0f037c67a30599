/*
 * Keeps the touches and mouse of the running engine, and turns a press and release over one
 * collider into world taps. The state sits in one PointerState per engine, found through a
 * registry; an end-of-frame hook owns it and resets its per-frame values. Calls that begin input,
 * such as Touches::Press, create the state on demand, while readers use what exists and report
 * empty values without it. A press remembers what WorldTaps::ColliderAt finds, the release asks
 * again, and Deliver calls the handlers if both agree. Touch support stands apart as one flag for
 * the whole process.
 */
#include "engine/input/Touches.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/CameraView.h"
#include "engine/ui/ScreenSpace.h"

#include <algorithm>
#include <array>
#include <limits>
#include <memory>
#include <stdexcept>

namespace engine {

namespace {

struct Finger {
    Touch touch;
    // Where the finger was at its press or at the last frame's end; deltas are measured from here.
    glm::vec2 frameStart{0.0f};
    // A Ref rather than a plain pointer, because the collider may be destroyed before the finger
    // lifts.
    Ref<Collider> pressed;
};

// The touches and mouse of one engine, owned by that engine's end-of-frame hook (as the joystick
// is), so a later engine never reads a stale finger.
struct PointerState {
    explicit PointerState(const Engine& owner) : engine(&owner) {}
    ~PointerState();
    void EndFrame();

    // Only compared with the running engine's address, never followed.
    const Engine* engine;
    std::vector<Finger> fingers;
    glm::vec2 mousePosition{0.0f};
    // Lasts from press to release, while `down` and `up` last until EndFrame. A button pressed and
    // released within one frame therefore reads down and up, but not held.
    std::array<bool, Mouse::ButtonCount> held{};
    std::array<bool, Mouse::ButtonCount> down{};
    std::array<bool, Mouse::ButtonCount> up{};
    float scroll = 0.0f;
    Ref<Collider> mousePressed;
    int delivered = 0;
};

// Holds plain pointers and owns nothing: each state is kept alive by its hook and takes itself out
// when destroyed.
std::vector<PointerState*>& Registry() {
    static std::vector<PointerState*> registry;
    return registry;
}

// Kept outside PointerState, so the setting needs no running engine and carries over to the next
// one.
bool& Supported() {
    static bool supported = true;
    return supported;
}

PointerState::~PointerState() {
    auto& registry = Registry();
    // Without this, Existing would read a destroyed state through the pointer left behind.
    registry.erase(std::remove(registry.begin(), registry.end(), this), registry.end());
}

void PointerState::EndFrame() {
    // Lifted fingers go first: the loop below marks every finger Stationary, after which they
    // could not be told apart and would stay down.
    fingers.erase(
        std::remove_if(fingers.begin(), fingers.end(),
                       [](const Finger& f) { return f.touch.phase == TouchPhase::Ended; }),
        fingers.end());
    for (Finger& finger : fingers) {
        finger.touch.phase = TouchPhase::Stationary;
        finger.touch.deltaPosition = glm::vec2(0.0f);
        finger.frameStart = finger.touch.position;
    }
    down.fill(false);
    up.fill(false);
    scroll = 0.0f;
}

// Looks up without creating, so reading input adds no hook to an engine that has had none.
PointerState* Existing() {
    if (!Engine::IsRunning()) {
        return nullptr;
    }
    const Engine* engine = &Engine::Get();
    for (PointerState* state : Registry()) {
        if (state->engine == engine) {
            return state;
        }
    }
    return nullptr;
}

PointerState* Current() {
    if (PointerState* existing = Existing()) {
        return existing;
    }
    if (!Engine::IsRunning()) {
        return nullptr;
    }
    Engine& engine = Engine::Get();
    // The hook's lambda captures this shared pointer. Once Current returns, that capture is what
    // keeps the state alive, so the state ends with the hook.
    auto state = std::make_shared<PointerState>(engine);
    Registry().push_back(state.get());
    engine.AddHook(
        FramePhase::EndOfFrame, [state] { state->EndFrame(); }, "touches");
    return state.get();
}

// Also finds a finger lifted this frame, since it stays listed until EndFrame. The pointer goes
// into the vector and is good only until a finger is added or removed.
Finger* FindFinger(PointerState& state, int fingerId) {
    for (Finger& finger : state.fingers) {
        if (finger.touch.fingerId == fingerId) {
            return &finger;
        }
    }
    return nullptr;
}

// A scale of (1, 0, 1) fails. Only an exact zero counts, so a very thin object can still be
// tapped.
bool DrawnOnEveryAxis(const Collider& collider) {
    const glm::vec3 scale = collider.Object().GetTransform().WorldScale();
    return scale.x != 0.0f && scale.y != 0.0f && scale.z != 0.0f;
}

// Every world-tap target of the collider's object, at the release.
void Deliver(PointerState& state, Collider& collider) {
    SceneObject& object = collider.Object();
    if (!object.IsActiveInScene()) {
        return;
    }
    // Watches the collider while handlers run. Once it is gone, the remaining target pointers may
    // be gone too.
    Ref<Collider> alive(collider);
    for (WorldTapTarget* target : object.FindAll<WorldTapTarget>()) {
        // WorldTapTarget is not a Component itself, so a cross-cast is needed to ask whether it is
        // enabled. This is asked just before each call, so a handler can switch off a later one.
        auto* component = dynamic_cast<Component*>(target);
        if (component == nullptr || !component->IsActiveAndEnabled()) {
            continue;
        }
        // Counts handlers, not taps: one tap on an object with two enabled targets adds 2. It is
        // raised before the call, so the handler already sees itself counted.
        ++state.delivered;
        target->OnWorldTapped();
        if (alive.Get() == nullptr) {
            return; // a handler destroyed the object it sat on
        }
    }
}

// For the calls that change buttons; the readers make the same range check silently and answer
// false.
bool ValidButton(int button, const char* operation) {
    if (button >= 0 && button < Mouse::ButtonCount) {
        return true;
    }
    Log::Warning("mouse: {} of button {} refused: buttons are 0 to {}", operation, button,
                 Mouse::ButtonCount - 1);
    return false;
}

} // namespace

// Fingers lifted this frame still count, so that game code can see their Ended phase.
int Touches::Count() {
    const PointerState* state = Existing();
    return state != nullptr ? static_cast<int>(state->fingers.size()) : 0;
}

Touch Touches::Get(int index) {
    const PointerState* state = Existing();
    if (state == nullptr || index < 0 || index >= static_cast<int>(state->fingers.size())) {
        // Without a running engine or any input so far, every index ends here, 0 included.
        throw std::out_of_range("no touch at that index");
    }
    return state->fingers[static_cast<std::size_t>(index)].touch;
}

std::vector<Touch> Touches::All() {
    std::vector<Touch> out;
    if (const PointerState* state = Existing()) {
        for (const Finger& finger : state->fingers) {
            out.push_back(finger.touch);
        }
    }
    return out;
}

bool Touches::IsSupported() {
    return Supported();
}

void Touches::SetSupported(bool supported) {
    Supported() = supported;
}

void Touches::Press(int fingerId, glm::vec2 position) {
    PointerState* state = Current();
    if (state == nullptr) {
        return;
    }
    if (FindFinger(*state, fingerId) != nullptr) {
        Log::Warning("touch: finger {} is already down; the press is ignored", fingerId);
        return;
    }
    Finger finger;
    finger.touch = Touch{fingerId, TouchPhase::Began, position, glm::vec2(0.0f)};
    finger.frameStart = position;
    // The target is fixed at the press. Moving the finger does not change it, so sliding onto
    // another collider and lifting there taps nothing.
    finger.pressed = Ref<Collider>(WorldTaps::ColliderAt(position));
    state->fingers.push_back(finger);
}

void Touches::MoveTo(int fingerId, glm::vec2 position) {
    PointerState* state = Existing();
    Finger* finger = state != nullptr ? FindFinger(*state, fingerId) : nullptr;
    if (finger == nullptr || finger->touch.phase == TouchPhase::Ended) {
        Log::Warning("touch: finger {} is not down; the move is ignored", fingerId);
        return;
    }
    finger->touch.position = position;
    // Measured from the frame's start, not from the last move. From (10, 10), moves to (15, 10)
    // and then (30, 10) give (20, 0).
    finger->touch.deltaPosition = position - finger->frameStart;
    if (finger->touch.phase != TouchPhase::Began) {
        finger->touch.phase = TouchPhase::Moved;
    }
}

void Touches::Release(int fingerId) {
    PointerState* state = Existing();
    Finger* finger = state != nullptr ? FindFinger(*state, fingerId) : nullptr;
    if (finger == nullptr || finger->touch.phase == TouchPhase::Ended) {
        Log::Warning("touch: finger {} is not down; the release is ignored", fingerId);
        return;
    }
    // Set before any handler runs, so a handler reading the touches sees Ended and a second
    // release of this finger is refused.
    finger->touch.phase = TouchPhase::Ended;
    Collider* pressed = finger->pressed.Get();
    finger->pressed = {};
    // Both rays must find the same collider, so one that has come in front since the press voids
    // the tap. From here on `finger` is not used again, because a handler may press another finger
    // and make the vector move.
    if (pressed != nullptr && WorldTaps::ColliderAt(finger->touch.position) == pressed) {
        Deliver(*state, *pressed);
    }
}

int Touches::FreeFingerId() {
    int id = 0;
    if (PointerState* state = Existing()) {
        // A finger lifted this frame still holds its id: with 0 just lifted and 1 down, the answer
        // is 2.
        while (FindFinger(*state, id) != nullptr) {
            ++id;
        }
    }
    return id;
}

glm::vec2 Mouse::Position() {
    const PointerState* state = Existing();
    return state != nullptr ? state->mousePosition : glm::vec2(0.0f);
}

void Mouse::SetPosition(glm::vec2 position) {
    if (PointerState* state = Current()) {
        state->mousePosition = position;
    }
}

bool Mouse::IsButtonDown(int button) {
    const PointerState* state = Existing();
    return state != nullptr && button >= 0 && button < ButtonCount &&
           state->down[static_cast<std::size_t>(button)];
}

bool Mouse::IsButtonHeld(int button) {
    const PointerState* state = Existing();
    return state != nullptr && button >= 0 && button < ButtonCount &&
           state->held[static_cast<std::size_t>(button)];
}

bool Mouse::IsButtonUp(int button) {
    const PointerState* state = Existing();
    return state != nullptr && button >= 0 && button < ButtonCount &&
           state->up[static_cast<std::size_t>(button)];
}

void Mouse::PressButton(int button) {
    PointerState* state = Current();
    if (state == nullptr || !ValidButton(button, "the press")) {
        return;
    }
    const auto index = static_cast<std::size_t>(button);
    // A repeated press changes nothing, so the collider of the first press stays the target.
    if (state->held[index]) {
        return;
    }
    state->held[index] = true;
    state->down[index] = true;
    if (button == 0) {
        // Uses the last position set, so SetPosition has to come before the press, and likewise
        // before the release.
        state->mousePressed = Ref<Collider>(WorldTaps::ColliderAt(state->mousePosition));
    }
}

void Mouse::ReleaseButton(int button) {
    PointerState* state = Existing();
    if (state == nullptr || !ValidButton(button, "the release")) {
        return;
    }
    const auto index = static_cast<std::size_t>(button);
    if (!state->held[index]) {
        return;
    }
    state->held[index] = false;
    state->up[index] = true;
    if (button != 0) {
        return;
    }
    Collider* pressed = state->mousePressed.Get();
    // Cleared before the handlers run, so one that presses the button again can store a new target
    // without losing it here.
    state->mousePressed = {};
    if (pressed != nullptr && WorldTaps::ColliderAt(state->mousePosition) == pressed) {
        Deliver(*state, *pressed);
    }
}

float Mouse::Scroll() {
    const PointerState* state = Existing();
    return state != nullptr ? state->scroll : 0.0f;
}

void Mouse::AddScroll(float amount) {
    if (PointerState* state = Current()) {
        // Adds up within the frame: 1 and then -0.25 read as 0.75.
        state->scroll += amount;
    }
}

Collider* WorldTaps::ColliderAt(glm::vec2 screenPoint) {
    if (!Engine::IsRunning()) {
        return nullptr;
    }
    const CameraView* camera = CameraView::Main();
    if (camera == nullptr) {
        return nullptr;
    }
    const ScreenRay ray = ScreenSpace::ScreenPointToRay(*camera, screenPoint);
    // All hits are needed, not just one, because an object that is not drawn must let the ray
    // through to what lies behind it. The first drawn hit wins, so the result rests on the order
    // in which RaycastAll lists them.
    for (const RaycastHit& hit :
         Physics::RaycastAll(ray.origin, ray.direction, std::numeric_limits<float>::infinity(),
                             camera->CullingMask(), QueryTriggers::Collide)) {
        if (hit.collider != nullptr && DrawnOnEveryAxis(*hit.collider)) {
            return hit.collider;
        }
    }
    return nullptr;
}

int WorldTaps::Delivered() {
    // The count lives in the engine's state, so a new engine starts again from 0.
    const PointerState* state = Existing();
    return state != nullptr ? state->delivered : 0;
}

} // namespace engine
