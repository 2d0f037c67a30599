// Overwriting game settings from remote texts: the record rules, all or nothing on a bad text,
// one error line per field name per run, and the SDK's game-settings record as the source.

#include "tests/support/game/GameTestWorld.h"

#include "game/foundation/remote/RemoteSettings.h"
#include "sdk/ZellKitGameConfig.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace game_tests {
namespace {

// Nested record inside TrashSettings. Its defaults are non-trivial (one roll, weights 3 and 1), so
// a member that was reset instead of kept shows up in a comparison.
struct DropTable {
    int rolls = 1;
    std::vector<int> weights{3, 1};
    bool operator==(const DropTable&) const = default;
};
RECORD_FIELDS(DropTable, rolls, weights);

// Editor values of a reader, as a data asset would hold them.
struct TrashSettings {
    float regenerationTime = 30.0f;
    int dropMultiplier = 1;
    std::string label = "editor";
    bool enabled = true;
    DropTable drops;
    // The defaulted comparison covers every field, floats included, so a test can compare the
    // whole record and catch a change to a member it did not mean to touch.
    bool operator==(const TrashSettings&) const = default;
};
RECORD_FIELDS(TrashSettings, regenerationTime, dropMultiplier, label, enabled, drops);

class RemoteSettingsTest : public ::testing::Test {
protected:
    // Reported field names outlive a single test, and several tests use "TrashCanData". Forgetting
    // them before and after each test keeps an earlier report from silencing an error that a later
    // test counts.
    RemoteSettingsTest() { RemoteSettings::ForgetReports(); }
    ~RemoteSettingsTest() override { RemoteSettings::ForgetReports(); }

    GameTestWorld world;
    engine::LogCapture log;
};

struct AcceptedCase {
    std::string name;
    std::string text;
    TrashSettings expected;
};

// Starts from the editor defaults and applies one change, so each expected value names just the
// members that differ. The plain function pointer accepts only lambdas without captures.
TrashSettings Edited(void (*edit)(TrashSettings&)) {
    TrashSettings settings;
    edit(settings);
    return settings;
}

TEST_F(RemoteSettingsTest, MembersPresentReplaceAndAbsentOnesKeepTheEditorValues) {
    // Objects merge member by member while lists do not: {"drops":{"rolls":4}} leaves the weights
    // at 3 and 1, but a weights list of [7] replaces both entries. Empty or blank text counts as
    // success and changes nothing.
    const std::vector<AcceptedCase> table = {
        {"Empty", "", TrashSettings{}},
        {"Whitespace", " \n\t ", TrashSettings{}},
        {"EmptyObject", "{}", TrashSettings{}},
        {"OneMember", R"({"dropMultiplier":3})",
         Edited([](TrashSettings& s) { s.dropMultiplier = 3; })},
        {"UnknownMemberIgnored", R"({"label":"remote","extra":[1,{"x":2}]})",
         Edited([](TrashSettings& s) { s.label = "remote"; })},
        {"NestedMember", R"({"drops":{"rolls":4}})",
         Edited([](TrashSettings& s) { s.drops.rolls = 4; })},
        {"ListReplacedWhole", R"({"drops":{"weights":[7]}})",
         Edited([](TrashSettings& s) { s.drops.weights = {7}; })},
        {"Everything",
         R"({"regenerationTime":2.5,"dropMultiplier":2,"label":"r","enabled":false,)"
         R"("drops":{"rolls":0,"weights":[]}})",
         TrashSettings{2.5f, 2, "r", false, DropTable{0, {}}}},
    };
    for (const AcceptedCase& c : table) {
        SCOPED_TRACE(c.name);
        TrashSettings settings;
        EXPECT_TRUE(RemoteSettings::Overwrite("TrashCanData", c.text, settings));
        EXPECT_EQ(settings, c.expected);
    }
    // None of the accepted texts logs anything, not even the one with an unknown member.
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(RemoteSettingsTest, ABadTextChangesNothingAndIsLoggedWithTheFieldName) {
    // Several rows hold a valid member before the bad one. In {"dropMultiplier":3,"label":7} the 3
    // is readable, yet dropMultiplier must stay 1, so the text has to be accepted as a whole
    // before the target is written.
    const std::vector<std::pair<std::string, std::string>> table = {
        {"NotJson", R"({"dropMultiplier":3,})"},
        {"Truncated", R"({"dropMultiplier":)"},
        {"NotAnObject", "[1,2]"},
        {"PlainText", "fast"},
        {"WrongTypeAfterAGoodMember", R"({"dropMultiplier":3,"label":7})"},
        {"WrongTypeNested", R"({"label":"r","drops":{"weights":["a"]}})"},
        {"FractionForAnInteger", R"({"dropMultiplier":1.5})"},
        {"NullMember", R"({"enabled":null})"},
    };
    for (const auto& [field, text] : table) {
        SCOPED_TRACE(field);
        // The capture is shared by all rows, so it is emptied here to let the size check below
        // count this row's lines alone.
        log.Clear();
        TrashSettings settings;
        // A label that differs from the struct's default tells "left unchanged" apart from "reset
        // to defaults"; with the default label both would look the same.
        settings.label = "set by the editor";
        const TrashSettings before = settings;
        // Each case under its own field name, so each is the first report of its name.
        EXPECT_FALSE(RemoteSettings::Overwrite(field, text, settings));
        EXPECT_EQ(settings, before);
        // This one is an ASSERT because the next lines index the first entry, which must exist.
        ASSERT_EQ(log.Entries().size(), 1u);
        EXPECT_EQ(log.Entries()[0].level, engine::LogLevel::Error);
        EXPECT_NE(log.Entries()[0].message.find("'" + field + "'"), std::string::npos)
            << log.Entries()[0].message;
    }
}

TEST_F(RemoteSettingsTest, EachFieldNameIsReportedOncePerRun) {
    TrashSettings settings;
    EXPECT_FALSE(RemoteSettings::Overwrite("TrashCanData", "{", settings));
    EXPECT_FALSE(RemoteSettings::Overwrite("TrashCanData", R"({"label":1})", settings));
    // A good text in between does not re-arm the report.
    EXPECT_TRUE(RemoteSettings::Overwrite("TrashCanData", R"({"label":"ok"})", settings));
    // Third bad text under the same name: the call still returns false, but the error count stays
    // at 1, since only the log line is limited and not the result.
    EXPECT_FALSE(RemoteSettings::Overwrite("TrashCanData", "{", settings));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);

    EXPECT_FALSE(RemoteSettings::Overwrite("AudioData", "{", settings));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "'AudioData'"));

    // Forgetting the reports makes the next bad text under a known name log again, which takes the
    // count from 2 to 3.
    RemoteSettings::ForgetReports();
    EXPECT_FALSE(RemoteSettings::Overwrite("TrashCanData", "{", settings));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 3u);
    // The label comes from the one good text; none of the failed overwrites before or after it
    // left a trace.
    EXPECT_EQ(settings.label, "ok");
}

TEST_F(RemoteSettingsTest, ReadsTheSdksGameSettingsRecord) {
    // No record held: every reader keeps its editor values, and the map stays disabled.
    TrashSettings untouched;
    EXPECT_TRUE(
        RemoteSettings::Overwrite("TrashCanData", ZellKit::gameConfig().TrashCanData, untouched));
    EXPECT_EQ(untouched, TrashSettings{});
    EXPECT_EQ(ZellKit::gameConfig().IsMapEnabled, 0);

    // A text holding one member changes only that member.
    sdk::SdkSettings settings;
    // The record has to be created before its members can be set through the arrow, and
    // sdk::Configure runs only once both texts are in place.
    settings.remoteSettings = ZellKitGameConfig{};
    // The JSON integer 12 is accepted for a float member and read as 12.0, whereas a fraction for
    // an integer member is refused.
    settings.remoteSettings->TrashCanData = R"({"regenerationTime":12})";
    settings.remoteSettings->AudioData = "{not json";
    sdk::Configure(settings);
    TrashSettings trash;
    EXPECT_TRUE(
        RemoteSettings::Overwrite("TrashCanData", ZellKit::gameConfig().TrashCanData, trash));
    EXPECT_EQ(trash, Edited([](TrashSettings& s) { s.regenerationTime = 12.0f; }));
    TrashSettings audio;
    // The bad audio text fails on its own: the trash text from the same SDK record was already
    // applied, and the audio reader keeps its editor values.
    EXPECT_FALSE(RemoteSettings::Overwrite("AudioData", ZellKit::gameConfig().AudioData, audio));
    EXPECT_EQ(audio, TrashSettings{});
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "'AudioData'"));
}

} // namespace
} // namespace game_tests
