/*
 * Turns a JSON array of timed steps into joystick and tap input, in two separate stages.
 * InputScript::Parse reads the whole text first: a StepReader checks each element and returns an
 * InputStep, and the first bad one ends the parse with an InputScriptError.
 * InputScriptPlayer::Apply then walks the finished steps by game time and passes those that are
 * due to Input and Joystick. The parser refuses times that go backwards, and the player relies on
 * that, since it stops at the first step not yet due.
 */
#include "engine/input/Input.h"

#include "engine/core/Log.h"
#include "engine/serial/JsonText.h"

#include <fmt/format.h>

#include <cmath>

namespace engine {

namespace {

constexpr std::string_view kAt = "at";
constexpr std::string_view kJoystick = "joystick";
constexpr std::string_view kTap = "tap";
constexpr std::string_view kComment = "comment";

// Words a JSON type so that it reads on after "found" in a refusal. Whatever no test matches ends
// as "null".
std::string KindOf(const Json& value) {
    if (value.is_object()) {
        return "an object";
    }
    if (value.is_array()) {
        return "an array";
    }
    if (value.is_string()) {
        return "a string";
    }
    if (value.is_boolean()) {
        return "true or false";
    }
    if (value.is_number()) {
        return "a number";
    }
    return "null";
}

// A member name from the script, quoted and escaped so that the message stays one line, and cut
// short so that a runaway name does not flood the log.
std::string Quoted(const std::string& name) {
    constexpr std::size_t kLongest = 40;
    std::string shown = name.size() > kLongest ? name.substr(0, kLongest) + "..." : name;
    // The cut above counts bytes and can split a UTF-8 character. The strict handler would throw
    // on the broken half, hiding the real refusal, so replace puts a substitute character there.
    return Json(shown).dump(-1, ' ', false, Json::error_handler_t::replace);
}

// Reads the steps one by one; every refusal names the step and the member.
class StepReader {
public:
    StepReader(int stepIndex, const Json& stepValue) : index(stepIndex), value(stepValue) {}

    // Does not return, so the code after a check may use the value without an else. An empty field
    // means the step as a whole is at fault.
    [[noreturn]] void Refuse(std::string_view field, const std::string& what) const {
        throw InputScriptError(index, std::string(field), fmt::format("step {}: {}", index, what));
    }

    InputStep Read(double previousAt) const {
        if (!value.is_object()) {
            Refuse("", fmt::format("a step is a JSON object, found {}", KindOf(value)));
        }
        // Names are checked before anything else, so a misspelt `joystik` is reported as an
        // unknown member and not as a step that does nothing.
        for (const auto& [name, member] : value.items()) {
            if (name != kAt && name != kJoystick && name != kTap && name != kComment) {
                Refuse(name, fmt::format("unknown member {} (a step has `at`, `joystick` or "
                                         "`tap`, and may have `comment`)",
                                         Quoted(name)));
            }
        }
        InputStep step;
        step.at = ReadAt(previousAt);
        const bool joystick = value.contains(kJoystick);
        const bool tap = value.contains(kTap);
        // Equal flags mean both members or neither; either flag then tells which of the two
        // messages fits.
        if (joystick == tap) {
            Refuse("", joystick ? "has both `joystick` and `tap`; a step does one of them"
                                : "has neither `joystick` nor `tap`");
        }
        if (joystick) {
            step.kind = InputStep::Kind::Joystick;
            step.joystick = ReadStick(value.at(kJoystick));
        } else {
            step.kind = InputStep::Kind::Tap;
            step.tap = ReadTap(value.at(kTap));
        }
        // Only the type is checked. The text is not copied into the step.
        if (value.contains(kComment) && !value.at(kComment).is_string()) {
            Refuse(kComment,
                   fmt::format("`comment` must be a string, found {}", KindOf(value.at(kComment))));
        }
        return step;
    }

private:
    double ReadAt(double previousAt) const {
        if (!value.contains(kAt)) {
            Refuse(kAt, "`at` is missing");
        }
        const Json& at = value.at(kAt);
        if (!at.is_number()) {
            Refuse(kAt, fmt::format("`at` must be a number of seconds, found {}", KindOf(at)));
        }
        const double seconds = at.get<double>();
        // Must come before the comparisons: NaN is neither below zero nor below previousAt, so it
        // would pass both.
        if (!std::isfinite(seconds)) {
            Refuse(kAt, "`at` is not a finite number");
        }
        if (seconds < 0.0) {
            Refuse(kAt, fmt::format("`at` {} is negative", seconds));
        }
        // Equal times are allowed, so two steps at 1.5 both run, in script order.
        if (seconds < previousAt) {
            Refuse(kAt,
                   fmt::format("`at` {} is before the previous step's {}", seconds, previousAt));
        }
        return seconds;
    }

    glm::vec2 ReadStick(const Json& stick) const {
        if (!stick.is_array()) {
            Refuse(kJoystick, fmt::format("`joystick` must be [x, y], found {}", KindOf(stick)));
        }
        if (stick.size() != 2) {
            Refuse(kJoystick, fmt::format("`joystick` must be [x, y], found {} value{}",
                                          stick.size(), stick.size() == 1 ? "" : "s"));
        }
        glm::vec2 out(0.0f);
        const char* const axes[] = {"x", "y"};
        for (int i = 0; i < 2; ++i) {
            const Json& axis = stick.at(static_cast<std::size_t>(i));
            if (!axis.is_number()) {
                Refuse(kJoystick, fmt::format("`joystick` {} must be a number, found {}", axes[i],
                                              KindOf(axis)));
            }
            const double v = axis.get<double>();
            // Written as a negated range so that NaN, for which both comparisons are false, is
            // refused too. The test is made on the double: 1.00000001 is refused here, but would
            // already be 1 after the cast to float.
            if (!(v >= -1.0 && v <= 1.0)) {
                Refuse(kJoystick, fmt::format("`joystick` {} {} is outside -1 to 1", axes[i], v));
            }
            out[i] = static_cast<float>(v);
        }
        return out;
    }

    std::string ReadTap(const Json& tap) const {
        if (!tap.is_string()) {
            Refuse(kTap, fmt::format("`tap` must be a button name, found {}", KindOf(tap)));
        }
        std::string name = tap.get<std::string>();
        // Parsing checks only that there is a name, not that a button answers to it.
        if (name.empty()) {
            Refuse(kTap, "`tap` is an empty button name");
        }
        return name;
    }

    int index;
    // A reference, so the parsed document must outlive the reader. Parse meets this by using each
    // reader within one expression.
    const Json& value;
};

} // namespace

InputScriptError::InputScriptError(int stepIndex, std::string member, const std::string& message)
    : std::runtime_error(message), step(stepIndex), field(std::move(member)) {}

InputScript InputScript::Parse(std::string_view jsonText) {
    Json document;
    // Asks for repeated members to be refused, as a step with two `at` values would leave its time
    // unclear.
    if (ReadResult parsed = ParseJsonText(jsonText, document, RepeatedMembers::Refused); !parsed) {
        // Step -1 with an empty member marks an error of the whole script rather than of one step.
        throw InputScriptError(-1, "", "the input script is not JSON: " + parsed.error);
    }
    if (!document.is_array()) {
        throw InputScriptError(
            -1, "",
            fmt::format("an input script is a JSON array of steps, found {}", KindOf(document)));
    }
    InputScript script;
    script.steps.reserve(document.size());
    double previousAt = 0.0;
    for (std::size_t i = 0; i < document.size(); ++i) {
        InputStep step = StepReader(static_cast<int>(i), document.at(i)).Read(previousAt);
        previousAt = step.at;
        script.steps.push_back(std::move(step));
    }
    return script;
}

// Returns how many steps this call ran itself; a nested call counts its own. With steps at 0.5, 1
// and 3 and `next` at 0, Apply(1.0) runs two, returns 2 and leaves `next` at 2.
std::size_t InputScriptPlayer::Apply(double gameTime) {
    std::size_t ran = 0;
    const std::vector<InputStep>& steps = script.Steps();
    // `next` moves before the step runs: a step runs once even if a tap's click handler calls
    // Apply again.
    while (next < steps.size() && steps[next].at <= gameTime) {
        const InputStep& step = steps[next++];
        ++ran;
        // Each step says what it did, so that a replayed run reads as the player's actions.
        if (step.kind == InputStep::Kind::Tap) {
            // Logged before the tap, because a nested Apply would advance `next` and next - 1
            // would then name a different step.
            Log::Info("input step {}: tap '{}'", next - 1, step.tap);
            Input::Tap(step.tap);
        } else if (step.joystick == glm::vec2(0.0f)) {
            Log::Info("input step {}: joystick released", next - 1);
            Joystick::Release();
        } else {
            Joystick::Set(step.joystick);
            // Read back after Set, since the pad may hold another value than the one asked for.
            const glm::vec2 held = Joystick::Value();
            if (held == step.joystick) {
                Log::Info("input step {}: joystick ({:.2f}, {:.2f})", next - 1, step.joystick.x,
                          step.joystick.y);
            } else {
                // A corner of the square is past the round pad's rim: say where the knob stays.
                Log::Info("input step {}: joystick ({:.2f}, {:.2f}), held at ({:.2f}, {:.2f}) on "
                          "the pad's rim",
                          next - 1, step.joystick.x, step.joystick.y, held.x, held.y);
            }
        }
    }
    return ran;
}

} // namespace engine
