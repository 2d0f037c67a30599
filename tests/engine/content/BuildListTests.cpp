// build.json: the build scene list and the layer names, and how broken lists are refused.

#include "tests/engine/content/ContentTestSupport.h"
#include "tests/support/HostileJson.h"

namespace content_tests {
namespace {

using ContentBuildTest = ContentTest;

TEST_F(ContentBuildTest, ListsScenesByIndexAndNamesLayers) {
    Write("build.json", R"({
        "layers": [ { "index": 8, "name": "Props" }, { "index": 31, "name": "Last" } ],
        "scenes": [
            { "index": 2, "name": "Third", "path": "scenes/C.scene.json" },
            { "index": 0, "name": "First", "path": "scenes/A.scene.json" },
            { "index": 1, "name": "Second", "path": "scenes/B.scene.json" } ] })");

    // UseFolder constructs the ContentFolder, and that is when build.json is read, so the file has
    // to be written before this call.
    engine::ContentFolder& content = UseFolder();

    // The file lists the scenes as 2, 0, 1, and the result must be ordered by index instead.
    // Position i therefore has to hold the scene whose index is i, which the loop checks entry by
    // entry: "First" comes from the second row of the file.
    std::vector<engine::BuildScene> scenes = content.BuildScenes();
    ASSERT_EQ(scenes.size(), 3u);
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"First", "scenes/A.scene.json"},
        {"Second", "scenes/B.scene.json"},
        {"Third", "scenes/C.scene.json"}};
    for (std::size_t i = 0; i < scenes.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(scenes[i].index, static_cast<int>(i));
        EXPECT_EQ(scenes[i].name, expected[i].first);
        EXPECT_EQ(scenes[i].path, expected[i].second);
    }
    EXPECT_EQ(content.Root(), ContentRoot());
    // This lookup goes through the engine's scene manager rather than the folder, so it also shows
    // that UseFolder made the folder the engine's scene source.
    const engine::BuildScene* second = engine.Scenes().FindBuildScene("Second");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->index, 1);
    // Layer names are global state filled in by reading build.json. The fixture resets them before
    // and after each test, so these names cannot come from another one. Index 31 is the highest
    // accepted; the LayerPastTheLast case below shows 32 refused.
    EXPECT_EQ(engine::Layers::IndexOf("Props"), 8);
    EXPECT_EQ(engine::Layers::IndexOf("Last"), 31);
}

// One broken build.json and what its error must say. The strings in mentions are plain substrings,
// and each has to occur in the message; the file name "build.json" is demanded for every case and
// is not repeated here.
struct BuildCase {
    std::string name;
    std::string text; // build.json; empty for no file at all
    std::vector<std::string> mentions;
};

// GoogleTest finds this overload by argument-dependent lookup and uses it to print the parameter,
// so a failing case shows its name instead of a raw dump of the struct.
void PrintTo(const BuildCase& c, std::ostream* out) {
    *out << c.name;
}

class ContentBuildRefusalTest : public ContentTest,
                                public ::testing::WithParamInterface<BuildCase> {};

TEST_P(ContentBuildRefusalTest, RefusesTheFolder) {
    const BuildCase& c = GetParam();
    // The folder is created even when no file is written, so that the Missing case meets an
    // existing folder without build.json and not a missing folder.
    std::filesystem::create_directories(ContentRoot());
    if (!c.text.empty()) {
        Write("build.json", c.text);
    }

    // The folder is constructed directly, without UseFolder, so the refusal has to come from
    // reading the list itself, before the engine or a scene load is involved.
    const std::string error = ContentErrorOf([&] { engine::ContentFolder content(ContentRoot()); });

    EXPECT_NE(error.find("build.json"), std::string::npos) << error;
    for (const std::string& mention : c.mentions) {
        EXPECT_NE(error.find(mention), std::string::npos)
            << "'" << mention << "' is not in: " << error;
    }
}

// A valid entry that the cases build on. The duplicate cases add a second scene that collides with
// it, by index 0 or by the name "A". The layer cases use it to complete the scene list, which
// leaves the layer entry as the one thing wrong in the file.
const char* const SceneA = R"({ "index": 0, "name": "A", "path": "scenes/A.scene.json" })";

// The range cases look for the number as it was written, such as "index 4294967296", so an error
// that reported the narrowed value 0 would not pass. The lambda at the end turns each case name
// into part of the test name, so names must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Broken, ContentBuildRefusalTest,
    ::testing::Values(
        BuildCase{"Missing", "", {}}, BuildCase{"MalformedJson", R"({ "scenes": [ )", {"JSON"}},
        BuildCase{"NoScenes", R"({ "layers": [] })", {"\"scenes\""}},
        BuildCase{"ScenesNotAList", R"({ "scenes": { "A": 0 } })", {"\"scenes\""}},
        BuildCase{
            "SceneWithoutPath", R"({ "scenes": [ { "index": 0, "name": "A" } ] })", {"\"path\""}},
        BuildCase{"SceneIndexNotANumber",
                  R"({ "scenes": [ { "index": "0", "name": "A", "path": "a.json" } ] })",
                  {"\"index\""}},
        BuildCase{"DuplicateIndex",
                  std::string(R"({ "scenes": [ )") + SceneA +
                      R"(, { "index": 0, "name": "B", "path": "scenes/B.scene.json" } ] })",
                  {"'B'"}},
        BuildCase{"DuplicateName",
                  std::string(R"({ "scenes": [ )") + SceneA +
                      R"(, { "index": 1, "name": "A", "path": "scenes/B.scene.json" } ] })",
                  {"'A'"}},
        BuildCase{"LayerZero",
                  std::string(R"({ "layers": [ { "index": 0, "name": "Mine" } ], "scenes": [ )") +
                      SceneA + " ] }",
                  {"0"}},
        BuildCase{"LayerPastTheLast",
                  std::string(R"({ "layers": [ { "index": 32, "name": "Mine" } ], "scenes": [ )") +
                      SceneA + " ] }",
                  {"32"}},
        BuildCase{"NumberPastDoubleRange",
                  std::string(R"({ "scenes": [ { "index": )") + test_support::HugeNumber +
                      R"(, "name": "A", "path": "a.json" } ] })",
                  {"not valid JSON", "beyond the range of a double"}},
        BuildCase{"NestedTooDeep",
                  std::string(R"({ "layers": )") + test_support::DeepArrays() +
                      R"(, "scenes": [ )" + SceneA + " ] }",
                  {"not valid JSON", "nested deeper"}},
        // 2^32 would be scene 0 once narrowed to an int, and 2^32 + 8 layer 8.
        BuildCase{"SceneIndexPastInt",
                  R"({ "scenes": [ { "index": 4294967296, "name": "A", "path": "a.json" } ] })",
                  {"'A'", "index 4294967296"}},
        BuildCase{"SceneIndexNegative",
                  R"({ "scenes": [ { "index": -1, "name": "A", "path": "a.json" } ] })",
                  {"'A'", "index -1"}},
        BuildCase{"LayerIndexPastInt",
                  std::string(R"({ "layers": [ { "index": 4294967304, "name": "Mine" } ], )") +
                      R"("scenes": [ )" + SceneA + " ] }",
                  {"4294967304"}},
        BuildCase{"LayerWithoutName",
                  std::string(R"({ "layers": [ { "index": 3 } ], "scenes": [ )") + SceneA + " ] }",
                  {"\"name\""}}),
    [](const ::testing::TestParamInfo<BuildCase>& info) { return info.param.name; });

// A scene path in build.json may not leave the folder either.
TEST_F(ContentBuildTest, ScenePathOutsideTheFolderIsRefusedOnLoad) {
    // Written through temp and not through Write, so the file lands beside content/ and
    // "../Outside.scene.json" really leads to it. As the file exists and holds a scene, the
    // refusal cannot be blamed on a missing file.
    temp.Write("Outside.scene.json", R"({ "objects": [ { "id": "x", "name": "Outsider" } ] })");
    Write("build.json",
          R"({ "scenes": [ { "index": 0, "name": "Out", "path": "../Outside.scene.json" } ] })");
    // Outside ContentErrorOf on purpose: reading the list accepts this path, and the error is
    // expected from the load that follows. A throw here would fail the test.
    UseFolder();

    const std::string error = ContentErrorOf([&] { LoadScene("Out"); });

    EXPECT_NE(error.find("../Outside.scene.json"), std::string::npos) << error;
    // The refusal must also leave nothing behind: the object "Outsider" may not have reached a
    // scene.
    EXPECT_TRUE(ObjectsInScenes().empty());
}

} // namespace
} // namespace content_tests
