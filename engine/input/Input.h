#pragma once
// Input: what the player does, as the engine receives it headless: the on-screen joystick's
// value, taps on named on-screen buttons, and input scripts that drive both by game time.
//
// Joystick. One on-screen joystick per running engine, its value a 2D vector (x to the right, y up
// the screen) no longer than 1; (0, 0) when released. Game code reads Value() whenever it wants;
// Set and Release change it at once, and it stays until changed. Set reads NaN as 0, clamps each
// axis to -1..1 and then, as the round pad of a real on-screen stick does, shortens a vector
// longer than 1 to length 1 along its own direction: [1, 1] holds (0.71, 0.71), so a corner of the
// square walks no faster than a full push straight up. A new engine starts released. With no
// engine running, Value() is (0, 0) and Set and Release do nothing.
//
// Taps. Tap(name) presses and releases the first live (active and enabled) Button whose object
// is named `name`, searching the loaded scenes in order (the kept-across-loads scene last), each in
// hierarchy order. When that button is interactable right now (Button::IsInteractable: its own
// flag and the canvas groups above it) it is clicked once (Button::Click) and Tap returns true.
// A tap on a name that no live button has, or on a button that is not interactable at that
// moment, logs one warning naming the button and changes nothing (false). Only the first such
// button is tried: a second button of the same name does not take a tap the first refused.
// A name no live Button has may name a world button: a live WorldTapTarget (Touches.h) on an
// object of that name with an enabled collider. That collider's box centre is put on the screen
// through the main camera and a finger is pressed and released there before the call returns,
// which taps whatever a touch at that point takes (Touches.h); true when the button got the tap.
// A world button off screen (or behind the camera), covered by another collider at its point, or
// not drawn there (scaled to nothing) logs one warning saying which and is not pressed (false).
//
// Input scripts. The joystick and the taps of a whole run, timed in game seconds, so that a run
// can be replayed exactly (the same script, content and seed give the same run).
//
// The format is a JSON array of steps in order of time:
//
//     [
//       { "at": 0,    "joystick": [0, 1],      "comment": "walk up the screen" },
//       { "at": 1.5,  "joystick": [0.7, -0.7] },
//       { "at": 3,    "joystick": [0, 0],      "comment": "let go of the stick" },
//       { "at": 3,    "tap": "UpgradeButton" },
//       { "at": 4.25, "tap": "CloseButton" }
//     ]
//
//   at        game seconds since the run began: a finite number, at least 0, never less than the
//             previous step's (steps at the same time run in the order written);
//   joystick  [x, y], each a number in -1 to 1: the stick's value from then until the next
//             joystick step (Joystick::Set: a vector longer than 1 is held at length 1);
//             [0, 0] releases it;
//   tap       a non-empty button name: that button (an on-screen one, else a world button)
//             is pressed and released in that frame (Input::Tap);
//   comment   any string, ignored.
// Each step has `at` and exactly one of `joystick` and `tap`, and no other member.
//
// Parse refuses a script that breaks any of these rules (text that is not JSON, a value that is
// not an array, a step that is not an object, a step without `at`, an `at` before the previous
// one, an axis outside -1 to 1 or not a number, both or neither of `joystick` and `tap`, an
// unknown member) with one InputScriptError naming the step's index (from 0, as in the array)
// and the member, for example "step 3: `at` 1.5 is before the previous step's 2".
//
// InputScriptPlayer plays a parsed script: called once per frame with the game time before the
// frame steps, Apply runs every step whose `at` has been reached and that has not run yet, in
// order, each exactly once, writing one info line per step ("input step 2: joystick (1.00,
// 0.00)"; a stick step longer than 1 adds where the stick holds it: "input step 3: joystick (1.00,
// 1.00), held at (0.71, 0.71) on the pad's rim"). A tap that finds no interactable button is logged
// by Input::Tap and the script goes on.

#include <glm/vec2.hpp>

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class Joystick {
public:
    static glm::vec2 Value();
    static void Set(glm::vec2 value);
    static void Release();
};

class Input {
public:
    static bool Tap(std::string_view buttonName);
};

class InputScriptError : public std::runtime_error {
public:
    // `step` is -1 for a fault of the script as a whole; `field` is empty when the fault is not
    // one member's (a step that is not an object, or has both or neither of joystick and tap).
    InputScriptError(int step, std::string field, const std::string& message);

    int Step() const { return step; }
    const std::string& Field() const { return field; }

private:
    int step;
    std::string field;
};

struct InputStep {
    enum class Kind { Joystick, Tap };

    double at = 0.0;
    Kind kind = Kind::Joystick;
    glm::vec2 joystick{0.0f}; // for Joystick
    std::string tap;          // for Tap
};

class InputScript {
public:
    InputScript() = default;

    // Throws InputScriptError for a script that breaks the rules above.
    static InputScript Parse(std::string_view jsonText);

    const std::vector<InputStep>& Steps() const { return steps; }

private:
    std::vector<InputStep> steps;
};

class InputScriptPlayer {
public:
    explicit InputScriptPlayer(InputScript played) : script(std::move(played)) {}

    // Runs the steps due by `gameTime` (NaN runs none); returns how many it ran.
    std::size_t Apply(double gameTime);

    // Steps run so far; the script is finished when that is all of them.
    std::size_t AppliedCount() const { return next; }
    bool Finished() const { return next >= script.Steps().size(); }
    const InputScript& Script() const { return script; }

private:
    InputScript script;
    std::size_t next = 0;
};

} // namespace engine
