// The drifters command line: help, refused arguments and refused content, each with its exit code
// and the one line a person reads.

#include "tests/app/AppTestSupport.h"

#include "app/Runner.h"
#include "engine/core/Log.h"
#include "tests/support/HostileJson.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace app_tests {
namespace {

// One row of the help table. The arguments reach CallMain exactly as listed, and each text in
// mentions has to occur somewhere in the standard output. The name becomes the last part of the
// generated test's name, so it must be unique within the table and made of letters, digits or
// underscores.
struct HelpCase {
    std::string name;
    std::vector<std::string> arguments;
    std::vector<std::string> mentions;
};

// GoogleTest finds this overload through the namespace of HelpCase, so the two must stay in the
// same one. Without it a failing row would be printed as raw bytes instead of its name.
void PrintTo(const HelpCase& c, std::ostream* out) {
    *out << c.name;
}

class AppHelpTest : public ::testing::TestWithParam<HelpCase> {};

TEST_P(AppHelpTest, PrintsTheOptionsAndExitsZero) {
    const HelpCase& c = GetParam();

    MainResult result = CallMain(c.arguments);

    EXPECT_EQ(result.code, drifters::ExitOk);
    EXPECT_EQ(result.errors, "");
    for (const std::string& mention : c.mentions) {
        EXPECT_NE(result.out.find(mention), std::string::npos) << "'" << mention << "' is not in:\n"
                                                               << result.out;
    }
    // Help does not run the game.
    EXPECT_EQ(result.out.find("frames: "), std::string::npos) << result.out;
}

// Both rows that ask for the help of run expect this one list, so an option added here is checked
// for each of them.
const std::vector<std::string> RunOptionNames = {"--content", "--data", "--frames",
                                                 "--seconds", "--fps",  "--seed"};

// RunAfterOptions puts --help behind a valid --frames 5: help has to win even when the options
// before it would be enough to start a run.
INSTANTIATE_TEST_SUITE_P(
    Help, AppHelpTest,
    ::testing::Values(
        HelpCase{"Top",
                 {"--help"},
                 {"drifters run", "drifters prefs", "--help", "--version", "--report", "clear"}},
        HelpCase{"TopShort", {"-h"}, {"run"}}, HelpCase{"Run", {"run", "--help"}, RunOptionNames},
        HelpCase{"RunAfterOptions", {"run", "--frames", "5", "--help"}, RunOptionNames}),
    [](const ::testing::TestParamInfo<HelpCase>& info) { return info.param.name; });

// One row of refused arguments. The list is the complete command line, subcommand included, and an
// element that is exactly "$DATA" stands for a data folder known only once the test has its
// temporary folder.
struct RefusalCase {
    std::string name;
    std::vector<std::string> arguments; // after --data <temp>
    std::string mention;                // in the one error line
};

void PrintTo(const RefusalCase& c, std::ostream* out) {
    *out << c.name;
}

class AppArgumentsTest : public ::testing::TestWithParam<RefusalCase> {};

// Refused arguments exit 2 with exactly one line on the error stream, before anything runs.
TEST_P(AppArgumentsTest, RefusesWithOneLine) {
    const RefusalCase& c = GetParam();
    TempFolder temp;
    // The test itself never creates this folder, so finding it at the end would mean that the
    // refused command had already touched its data path.
    const std::string data = temp.Sub("never-made");
    // GetParam gives a const row, so the placeholder is filled in on a copy.
    std::vector<std::string> arguments = c.arguments;
    for (std::string& argument : arguments) {
        if (argument == "$DATA") {
            argument = data;
        }
    }

    MainResult result = CallMain(arguments);

    EXPECT_EQ(result.code, drifters::ExitUsage);
    std::vector<std::string> lines = Lines(result.errors);
    // This has to be an ASSERT: the checks below read lines[0] and the last character of the error
    // text, and neither exists when nothing was printed.
    ASSERT_EQ(lines.size(), 1u) << result.errors;
    EXPECT_FALSE(lines[0].empty());
    EXPECT_EQ(result.errors.back(), '\n');
    EXPECT_NE(lines[0].find(c.mention), std::string::npos) << lines[0];
    EXPECT_EQ(result.out, "");
    // The NoSubcommand row passes no data path, so for that row this holds trivially.
    EXPECT_FALSE(std::filesystem::exists(data));
}

// In FramesAndSeconds both values are acceptable alone; it is the pair that is refused, and the
// message must name --seconds. MissingValue ends the command line right after --frames, so no
// value is left to read.
INSTANTIATE_TEST_SUITE_P(
    Bad, AppArgumentsTest,
    ::testing::Values(
        RefusalCase{"NoSubcommand", {}, "drifters"},
        RefusalCase{"UnknownSubcommand", {"walk", "--data", "$DATA"}, "walk"},
        RefusalCase{"UnknownOption", {"run", "--data", "$DATA", "--speed", "3"}, "--speed"},
        RefusalCase{"ZeroFrames", {"run", "--data", "$DATA", "--frames", "0"}, "--frames"},
        RefusalCase{"NegativeFrames", {"run", "--data", "$DATA", "--frames", "-5"}, "--frames"},
        RefusalCase{"FramesNotANumber", {"run", "--data", "$DATA", "--frames", "ten"}, "--frames"},
        RefusalCase{"FramesAndSeconds",
                    {"run", "--data", "$DATA", "--frames", "10", "--seconds", "1"},
                    "--seconds"},
        RefusalCase{"NegativeFps", {"run", "--data", "$DATA", "--fps", "-1"}, "--fps"},
        RefusalCase{"ZeroFps", {"run", "--data", "$DATA", "--fps", "0"}, "--fps"},
        RefusalCase{"ZeroSeconds", {"run", "--data", "$DATA", "--seconds", "0"}, "--seconds"},
        RefusalCase{"SeedNotANumber", {"run", "--data", "$DATA", "--seed", "abc"}, "--seed"},
        RefusalCase{"MissingValue", {"run", "--data", "$DATA", "--frames"}, "--frames"}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) { return info.param.name; });

// One broken content folder: each pair is a path relative to that folder and the text written
// there. All the mentions must appear in the same single error line.
struct ContentCase {
    std::string name;
    std::vector<std::pair<std::string, std::string>> files; // inside the content folder
    std::vector<std::string> mentions;
};

void PrintTo(const ContentCase& c, std::ostream* out) {
    *out << c.name;
}

class AppBrokenContentTest : public ::testing::TestWithParam<ContentCase> {};

// A valid build list for the rows whose fault lies further on: they get past build.json and fail
// at the scene it names. Used with no scene file, it is the MissingScene case.
const char* const OneScene =
    R"({ "scenes": [ { "index": 0, "name": "Main", "path": "scenes/Main.scene.json" } ] })";

// Broken content exits 2 with one line that names the broken file.
TEST_P(AppBrokenContentTest, RefusesWithOneLineNamingTheFile) {
    const ContentCase& c = GetParam();
    TempFolder temp;
    // Created even when the row has no files, so that NoBuildList tests a folder lacking
    // build.json and not a missing folder.
    std::filesystem::create_directories(temp.Path() / "content");
    for (const auto& [path, text] : c.files) {
        temp.Write("content/" + path, text);
    }

    // The frame limit ends the run should the content be accepted by mistake, so the test then
    // fails instead of running on.
    MainResult result = CallMain(
        {"run", "--content", temp.Sub("content"), "--data", temp.Sub("data"), "--frames", "10"});

    EXPECT_EQ(result.code, drifters::ExitUsage);
    std::vector<std::string> lines = Lines(result.errors);
    ASSERT_EQ(lines.size(), 1u) << result.errors;
    for (const std::string& mention : c.mentions) {
        EXPECT_NE(lines[0].find(mention), std::string::npos)
            << "'" << mention << "' is not in: " << lines[0];
    }
    EXPECT_EQ(result.out.find("frames: "), std::string::npos) << result.out;
}

// In DuplicateSceneName the indexes and paths differ and only the name clashes. Neither scene file
// is written, yet the line must name build.json and 'Main', so the clash has to be reported ahead
// of the missing files.
INSTANTIATE_TEST_SUITE_P(
    Broken, AppBrokenContentTest,
    ::testing::Values(
        ContentCase{"NoBuildList", {}, {"build.json"}},
        ContentCase{"MalformedBuildList", {{"build.json", R"({ "scenes": [ { )"}}, {"build.json"}},
        ContentCase{"EmptyBuildList", {{"build.json", R"({ "scenes": [] })"}}, {"build.json"}},
        ContentCase{"DuplicateSceneName",
                    {{"build.json", R"({ "scenes": [
                        { "index": 0, "name": "Main", "path": "scenes/Main.scene.json" },
                        { "index": 1, "name": "Main", "path": "scenes/Other.scene.json" } ] })"}},
                    {"build.json", "'Main'"}},
        ContentCase{"MissingScene", {{"build.json", OneScene}}, {"scenes/Main.scene.json"}},
        ContentCase{"UnknownComponentType",
                    {{"build.json", OneScene},
                     {"scenes/Main.scene.json", R"({ "objects": [ { "id": "a", "name": "Alpha",
                         "components": [ { "type": "NoSuchBehaviour" } ] } ] })"}},
                    {"scenes/Main.scene.json", "object 'a' (Alpha)", "NoSuchBehaviour"}},
        ContentCase{"FieldOfWrongType",
                    {{"build.json", OneScene},
                     {"scenes/Main.scene.json", R"({ "objects": [ { "id": "s", "name": "Spot",
                         "components": [ { "type": "NavMeshAgent",
                                           "fields": { "speed": "fast" } } ] } ] })"}},
                    {"scenes/Main.scene.json", "object 's' (Spot)", "speed"}}),
    [](const ::testing::TestParamInfo<ContentCase>& info) { return info.param.name; });

// A content file the game needs only after start-up (the main scene, loaded by the loading scene;
// the location's scene, loaded by the scene controller's loading routine; an asset or prefab of
// a location) that is broken ends the run with exit 2 and one line naming it, instead of a run
// that stays on the loading scene or a failed load and exits 0. The game itself logs it.
TEST(AppBrokenContentAfterStartUp, RefusesWithOneLineNamingTheFile) {
    enum class Break { Truncate, Remove, HugeNumber };
    // The file is relative to the content folder and is also the text looked for in the error line
    // and the log. The number member is searched for literally, so its spacing must match the
    // content file's formatting; the other kinds of break leave it empty.
    struct Case {
        std::string name;
        std::string file;
        Break how;
        std::string number; // HugeNumber: the member whose number becomes one past double range
    };
    const std::vector<Case> cases = {
        {"a truncated main scene", "scenes/MainScene.scene.json", Break::Truncate, ""},
        {"a missing asset of the main scene", "data/RegionData.asset.json", Break::Remove, ""},
        {"a missing prefab of the location", "prefabs/DropItem.prefab.json", Break::Remove, ""},
        {"a number past double range in the location's scene", "scenes/Location_Slums.scene.json",
         Break::HugeNumber, R"("locationKey": )"},
        {"a number past double range in the scene controller's data asset",
         "data/SceneControllerData.asset.json", Break::HugeNumber, R"("value": )"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder temp;
        // Each case damages its own full copy, so faults do not add up from case to case and the
        // demo content stays intact.
        std::filesystem::copy(DemoContent(), temp.Path() / "content",
                              std::filesystem::copy_options::recursive);
        const std::filesystem::path broken = temp.Path() / "content" / c.file;
        switch (c.how) {
        case Break::Truncate:
            // Half of a JSON document has lost its closing brace, so it cannot parse although the
            // file still exists.
            std::filesystem::resize_file(broken, std::filesystem::file_size(broken) / 2);
            break;
        case Break::Remove:
            std::filesystem::remove(broken);
            break;
        case Break::HugeNumber: {
            // The temporary stream lives until the end of this declaration, long enough for the
            // iterators to read its buffer to the end.
            std::string text{std::istreambuf_iterator<char>(std::ifstream(broken).rdbuf()), {}};
            const std::size_t at = text.find(c.number);
            ASSERT_NE(at, std::string::npos) << c.number;
            const std::size_t value = at + c.number.size();
            // Replaces only the value, up to the next comma or closing brace. In {"value": 12, the
            // match is at 1 and 9 characters long, so the value starts at 10, the comma is at 12
            // and two characters are replaced. Only the first match in the file changes.
            text.replace(value, text.find_first_of(",}", value) - value, test_support::HugeNumber);
            // The temporary stream closes at the end of this statement, so the text is on disk
            // before the game reads it.
            std::ofstream(broken, std::ios::trunc) << text;
            break;
        }
        }

        // Has to exist before CallMain, or the error logged during the run would not be captured.
        engine::LogCapture log;
        // The run needs enough game time to get beyond the loading scene, since these files are
        // read only after start-up.
        MainResult result = CallMain({"run", "--content", temp.Sub("content"), "--data",
                                      temp.Sub("data"), "--seconds", "3"});

        EXPECT_EQ(result.code, drifters::ExitUsage);
        std::vector<std::string> lines = Lines(result.errors);
        // A failure here leaves the whole test, so the remaining cases are not tried.
        ASSERT_EQ(lines.size(), 1u) << result.errors;
        EXPECT_NE(lines[0].find(c.file), std::string::npos) << lines[0];
        EXPECT_EQ(result.out.find("frames: "), std::string::npos) << result.out;
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.file));
    }
}

} // namespace
} // namespace app_tests
