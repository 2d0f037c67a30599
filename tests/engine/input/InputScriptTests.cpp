// Reading input scripts: the format as written in the header, and every way a script is refused,
// each naming the step and the member at fault.

#include "engine/input/Input.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <type_traits>

namespace engine {
namespace {

// Feeds JSON text to InputScript::Parse and checks both outcomes: accepted text becomes an ordered
// list of steps, while refused text throws an InputScriptError that carries a step index, a member
// name and a message. The malformed scripts run from one table, so checking another refusal takes
// one more row. No Engine is created here, so parsing has to work without one.
TEST(InputScript, ReadsTheStepsInOrderWithTheirTimesAndActions) {
    InputScript script = InputScript::Parse(R"([
        { "at": 0,    "joystick": [0, 1],      "comment": "walk up the screen" },
        { "at": 1.5,  "joystick": [0.7, -0.7] },
        { "at": 3,    "joystick": [0, 0],      "comment": "let go of the stick" },
        { "comment": "members in any order", "tap": "UpgradeButton", "at": 3 },
        { "at": 4.25, "tap": "CloseButton" }
    ])");
    const std::vector<InputStep>& steps = script.Steps();
    // Stops the test on a wrong count, since the indexing below would otherwise read past the end.
    ASSERT_EQ(steps.size(), 5u);
    EXPECT_EQ(steps[0].kind, InputStep::Kind::Joystick);
    EXPECT_EQ(steps[0].joystick, glm::vec2(0, 1));
    EXPECT_DOUBLE_EQ(steps[1].at, 1.5);
    // Exact comparison holds because 0.7 in the text and the literal 0.7f must end as the same
    // float.
    EXPECT_EQ(steps[1].joystick, glm::vec2(0.7f, -0.7f));
    EXPECT_EQ(steps[2].joystick, glm::vec2(0, 0));
    EXPECT_DOUBLE_EQ(steps[3].at, 3.0); // the same time as the step before it is fine
    EXPECT_EQ(steps[3].kind, InputStep::Kind::Tap);
    EXPECT_EQ(steps[3].tap, "UpgradeButton");
    EXPECT_EQ(steps[4].tap, "CloseButton");

    // An array with no steps is a valid script, unlike the empty text refused below, and blanks
    // around and inside it are accepted.
    EXPECT_TRUE(InputScript::Parse(" [ ] ").Steps().empty());
    // The axes' ends are inside the range.
    EXPECT_EQ(InputScript::Parse(R"([{"at": 0, "joystick": [-1, 1]}])").Steps()[0].joystick,
              glm::vec2(-1, 1));
}

// One bad script and what its error must report. Steps count from 0, so the fourth step is step 3.
struct Refusal {
    const char* name;
    const char* text;
    int step;          // -1: the script as a whole
    const char* field; // "" when the fault is not one member's
    // Searched for anywhere in the message, so a row pins only the wording it gives and the rest
    // may change.
    const char* says;  // a part of the message
};

TEST(InputScript, RefusesAMalformedScriptNamingTheStepAndTheMember) {
    // Checked at compile time: code that catches std::runtime_error also catches a refused script.
    static_assert(std::is_base_of_v<std::runtime_error, InputScriptError>);
    // A fault between two steps is charged to the later one: after times 0, 1 and 2, the time 1.5
    // is the fault of step 3. A step with both actions or with neither has no single member to
    // blame, so its field is empty. In the axis rows, the first value is reported as x and the
    // second as y.
    const Refusal cases[] = {
        {"not JSON", R"([{"at": 0, "tap": "A"})", -1, "", "not JSON: parse error at line 1"},
        {"empty text", "", -1, "", "not JSON"},
        {"not an array", R"({"at": 0, "tap": "A"})", -1, "", "array of steps, found an object"},
        {"a step that is not an object", R"([{"at": 0, "tap": "A"}, 5])", 1, "",
         "a step is a JSON object, found a number"},
        {"no at", R"([{"tap": "A"}])", 0, "at", "`at` is missing"},
        {"at as text", R"([{"at": "1", "tap": "A"}])", 0, "at",
         "`at` must be a number of seconds, found a string"},
        {"negative at", R"([{"at": -0.5, "tap": "A"}])", 0, "at", "`at` -0.5 is negative"},
        {"decreasing at",
         R"([{"at": 0, "tap": "A"}, {"at": 1, "tap": "B"}, {"at": 2, "tap": "C"},
             {"at": 1.5, "tap": "D"}])",
         3, "at", "`at` 1.5 is before the previous step's 2"},
        {"axis above 1", R"([{"at": 0, "joystick": [0, 1.5]}])", 0, "joystick",
         "`joystick` y 1.5 is outside -1 to 1"},
        {"axis below -1", R"([{"at": 0, "joystick": [-1.01, 0]}])", 0, "joystick",
         "`joystick` x -1.01 is outside -1 to 1"},
        {"axis as text", R"([{"at": 0, "joystick": ["0", 1]}])", 0, "joystick",
         "`joystick` x must be a number, found a string"},
        {"axis as true", R"([{"at": 0, "joystick": [0, true]}])", 0, "joystick",
         "`joystick` y must be a number, found true or false"},
        {"one axis", R"([{"at": 0, "joystick": [1]}])", 0, "joystick",
         "`joystick` must be [x, y], found 1 value"},
        {"stick as object", R"([{"at": 0, "joystick": {"x": 1, "y": 0}}])", 0, "joystick",
         "`joystick` must be [x, y], found an object"},
        {"both", R"([{"at": 0, "joystick": [0, 0], "tap": "A"}])", 0, "",
         "has both `joystick` and `tap`"},
        {"neither", R"([{"at": 0, "comment": "nothing"}])", 0, "",
         "has neither `joystick` nor `tap`"},
        {"unknown member", R"([{"at": 0, "tap": "A"}, {"at": 1, "tap": "B", "hold": 2}])", 1,
         "hold", "unknown member \"hold\""},
        {"empty tap", R"([{"at": 0, "tap": ""}])", 0, "tap", "`tap` is an empty button name"},
        {"tap as number", R"([{"at": 0, "tap": 3}])", 0, "tap",
         "`tap` must be a button name, found a number"},
        {"comment as number", R"([{"at": 0, "tap": "A", "comment": 1}])", 0, "comment",
         "`comment` must be a string, found a number"},
    };
    for (const Refusal& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            InputScript::Parse(c.text);
            // Records the failure without leaving the test, so the remaining rows still run.
            ADD_FAILURE() << "accepted";
        } catch (const InputScriptError& error) {
            const std::string message = error.what();
            EXPECT_EQ(error.Step(), c.step);
            EXPECT_EQ(error.Field(), c.field);
            EXPECT_NE(message.find(c.says), std::string::npos) << message;
            if (c.step >= 0) {
                // Searching backwards from position 0 can match only at the very start, which
                // makes this a prefix test: an error in step 3 must begin with "step 3: ". Errors
                // about the whole script skip it.
                EXPECT_EQ(message.rfind("step " + std::to_string(c.step) + ": ", 0), 0u) << message;
            }
        }
    }
}

TEST(InputScript, AnUnknownMembersNameIsShownEscapedAndCutShort) {
    try {
        // In the raw string the \n is a backslash and a letter. The JSON parser turns it into a
        // real line break inside the member's name, which is what the message must not contain.
        InputScript::Parse(
            R"([{"at": 0, "tap": "A", "line\nbreak and a very long name past forty characters": 1}])");
        FAIL() << "accepted";
    } catch (const InputScriptError& error) {
        const std::string message = error.what();
        EXPECT_EQ(message.find('\n'), std::string::npos) << message;
        // The part kept is 40 characters of the decoded name: 4 for "line", 1 for the break and 35
        // up to "for". Escaping makes the break two characters wide in the message, yet it counts
        // as one here.
        EXPECT_NE(message.find(R"("line\nbreak and a very long name past for...")"),
                  std::string::npos)
            << message;
    }
}

} // namespace
} // namespace engine
