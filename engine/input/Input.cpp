/*
 * Holds the joystick value per running engine and turns a tap on a name into a button click or a
 * simulated touch. Joystick state is created by the first Set, owned by a hook on its engine and
 * found again through a registry of plain pointers. A tap looks among on-screen buttons first and
 * falls back to world buttons only when no live one has the name; the world path goes through the
 * touch system, so whatever covers the button blocks it.
 */
#include "engine/input/Input.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Touches.h"
#include "engine/physics/Collider.h"
#include "engine/render/CameraView.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScreenSpace.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace engine {

namespace {

// The joystick of one engine. The engine's hook owns it, so it goes with that engine and a later
// engine at the same address never reads a stale value.
struct JoystickState {
    explicit JoystickState(const Engine& owner) : engine(&owner) {}
    ~JoystickState();
    const Engine* engine;
    glm::vec2 value{0.0f};
};

// Holds non-owning pointers; each state removes itself in its destructor, so no entry outlives its
// state.
std::vector<JoystickState*>& Registry() {
    static std::vector<JoystickState*> registry;
    return registry;
}

JoystickState::~JoystickState() {
    auto& registry = Registry();
    registry.erase(std::remove(registry.begin(), registry.end(), this), registry.end());
}

// Looks up without creating, so reading or releasing an untouched joystick adds no hook to the
// engine.
JoystickState* Existing() {
    if (!Engine::IsRunning()) {
        return nullptr;
    }
    const Engine* engine = &Engine::Get();
    for (JoystickState* state : Registry()) {
        if (state->engine == engine) {
            return state;
        }
    }
    return nullptr;
}

JoystickState* Current() {
    if (JoystickState* existing = Existing()) {
        return existing;
    }
    if (!Engine::IsRunning()) {
        return nullptr;
    }
    Engine& engine = Engine::Get();
    auto state = std::make_shared<JoystickState>(engine);
    Registry().push_back(state.get());
    // Nothing to do per frame: the hook is only the state's owner.
    engine.AddHook(
        FramePhase::AfterRoutines, [state] {}, "joystick");
    // The raw pointer stays valid after the local shared pointer goes, because the hook's lambda
    // holds a copy.
    return state.get();
}

// A live world-tap target on an object of that name, with an enabled collider on the same object.
Collider* FindWorldButton(std::string_view name) {
    for (WorldTapTarget* target : FindAllOfType<WorldTapTarget>()) {
        // The target type is searched for by its own interface, so the cast is needed to reach the
        // component's active state and object.
        auto* component = dynamic_cast<Component*>(target);
        if (component == nullptr || !component->IsActiveAndEnabled() ||
            component->Object().Name() != name) {
            continue;
        }
        // A disabled collider is passed over, and a target with no enabled one lets the search go
        // on to the next object of that name.
        for (Collider* collider : component->Object().FindAll<Collider>()) {
            if (collider->IsActiveAndEnabled()) {
                return collider;
            }
        }
    }
    return nullptr;
}

// Presses a world button where it is drawn and releases it in the same frame.
bool TapWorldButton(std::string_view name, Collider& collider) {
    const CameraView* camera = CameraView::Main();
    if (camera == nullptr) {
        Log::Warning("Tap on '{}': no main camera shows the world button", name);
        return false;
    }
    const glm::vec3 point = ScreenSpace::WorldToScreenPoint(*camera, collider.Bounds().center);
    // Written as a negation so that a NaN depth is refused along with points at or behind the
    // camera. Points exactly on the screen's edge are accepted.
    if (!(point.z > 0.0f) || point.x < 0.0f || point.y < 0.0f || point.x > ScreenSpace::Width() ||
        point.y > ScreenSpace::Height()) {
        Log::Warning("Tap on '{}': the world button is off screen", name);
        return false;
    }
    const glm::vec2 screenPoint(point.x, point.y);
    Collider* under = WorldTaps::ColliderAt(screenPoint);
    // The touch goes to whatever lies at the point, so the check comes before the press; otherwise
    // a covering collider would take the tap.
    if (under != &collider) {
        if (under == nullptr) {
            Log::Warning("Tap on '{}': the world button is not drawn at its screen point", name);
        } else {
            Log::Warning("Tap on '{}': the world button is covered by '{}'", name,
                         under->Object().Name());
        }
        return false;
    }
    const int finger = Touches::FreeFingerId();
    // The count is read before the press and compared after the release, so the result is true
    // only if a tap was delivered in between.
    const int before = WorldTaps::Delivered();
    Touches::Press(finger, screenPoint);
    Touches::Release(finger);
    return WorldTaps::Delivered() > before;
}

// NaN would pass through std::clamp and then spoil the length as well, so it becomes 0 first.
float Axis(float value) {
    return std::isnan(value) ? 0.0f : std::clamp(value, -1.0f, 1.0f);
}

} // namespace

glm::vec2 Joystick::Value() {
    const JoystickState* state = Existing();
    return state != nullptr ? state->value : glm::vec2(0.0f);
}

void Joystick::Set(glm::vec2 value) {
    if (JoystickState* state = Current()) {
        glm::vec2 held{Axis(value.x), Axis(value.y)};
        // The pad is round: past its rim the knob stays on it, in the pushed direction.
        const float length = std::sqrt(held.x * held.x + held.y * held.y);
        // The axes are clamped before this, which affects direction: (3, 1) becomes (1, 1) and
        // then (0.71, 0.71), not (0.95, 0.32). The test also keeps a zero vector from being
        // divided by its length.
        if (length > 1.0f) {
            held /= length;
        }
        state->value = held;
    }
}

void Joystick::Release() {
    if (JoystickState* state = Existing()) {
        state->value = glm::vec2(0.0f);
    }
}

bool Input::Tap(std::string_view buttonName) {
    if (!Engine::IsRunning()) {
        Log::Warning("Tap on '{}': no engine is running", buttonName);
        return false;
    }
    Button* found = nullptr;
    for (Button* button : FindAllOfType<Button>()) {
        // Inactive buttons are skipped, so a hidden one does not hide a live one of the same name
        // further on.
        if (button->IsActiveAndEnabled() && button->Object().Name() == buttonName) {
            found = button;
            break;
        }
    }
    if (found == nullptr) {
        if (Collider* world = FindWorldButton(buttonName)) {
            return TapWorldButton(buttonName, *world);
        }
        Log::Warning("Tap on '{}': no live button of that name", buttonName);
        return false;
    }
    // A refusal ends the tap here, without trying a world button of the same name.
    if (!found->IsInteractable()) {
        Log::Warning("Tap on '{}': the button is not interactable now", buttonName);
        return false;
    }
    return found->Click();
}

} // namespace engine
