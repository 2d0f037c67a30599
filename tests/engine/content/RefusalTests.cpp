// Broken content is refused whole: one ContentError that names the file and the object, and
// nothing of the file left behind.

#include "tests/engine/content/ContentTestSupport.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "tests/support/HostileJson.h"

#include <utility>

namespace content_tests {
namespace {

// Feeds a table of broken scenes to the content loader and checks that each is refused with one
// error and leaves the world as it was. Cases builds the table, with TwoObjects and LinkerFields
// writing the repeated JSON, and the parameterised test runs once per row. Each run writes the
// outside files, the scene and its extra files, then calls UseFolder, then loads. A last test on
// the plain ContentTest fixture loads a good scene after a refusal in the same folder.
struct RefusalCase {
    // Becomes the last part of the test's name, so it has to be unique in the table and made of
    // letters, digits or underscores, as GoogleTest demands.
    std::string name;
    std::string scene;                                      // scenes/Main.scene.json
    std::vector<std::pair<std::string, std::string>> files; // more files inside content/
    std::vector<std::string> mentions;                      // all of these are in the error
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// RefusalCase. A failing row is then printed by its name and not as a dump of the struct's bytes.
void PrintTo(const RefusalCase& c, std::ostream* out) {
    *out << c.name;
}

// A scene of two objects whose first one carries `components` (JSON text of an array).
std::string TwoObjects(const std::string& components) {
    // The components are spliced in as raw text without any check, so a case can pass contents of
    // a wrong shape. Beta always carries a ContentProbe and nothing else: a reference to 'b' finds
    // an object, but one that wants a ContentMover on it does not.
    return R"({ "objects": [
        { "id": "a", "name": "Alpha", "components": )" +
           components + R"( },
        { "id": "b", "name": "Beta", "components": [
            { "type": "ContentProbe", "fields": { "label": "beta" } } ] } ] })";
}

// Gives Alpha a ContentProbe and a ContentLinker. `fields` is a whole JSON object with its own
// braces, for example { "target": { "ref": "ghost" } }, because it is pasted in directly as the
// value of "fields".
std::string LinkerFields(const std::string& fields) {
    return TwoObjects(R"([ { "type": "ContentProbe", "fields": { "label": "alpha" } },
                           { "type": "ContentLinker", "fields": )" +
                      fields + " } ]");
}

// Written relative to content/. It is searched for as a part of the error, so the test does not
// depend on where the temporary folder lies.
const char* const MainFile = "scenes/Main.scene.json";
// The form in which errors name an object: the id in single quotes, then the name in brackets. Id
// and name must match those in TwoObjects and in the cases that write out their own scene.
const char* const Alpha = "object 'a' (Alpha)";
const char* const Beta = "object 'b' (Beta)";
// A valid prefab with a single root. Inside content/ it is a file that resolves, and outside it a
// file that must not be reached.
const char* const GoodPrefab =
    R"({ "objects": [ { "id": "p", "name": "Good", "components": [
         { "type": "ContentProbe", "fields": { "label": "good" } } ] } ] })";

// Each row names the place and cause its error has to show. The float rows use numbers that a
// double holds but a float does not: 3.5e38 lies just above the float limit of about 3.4e38. In
// ParentCycle a hangs under c, c under b and b under a, and the row asks only for "object '", so
// any of the three may be named. PrefabsReferringToEachOther goes Ping, Pong, Ping, and the error
// has to name Ping, the file met twice.
std::vector<RefusalCase> Cases() {
    return {
        {"MalformedJson", R"({ "objects": [ { "id": "a", } ] )", {}, {MainFile, "JSON"}},
        {"NotAnObject", "[1, 2]", {}, {MainFile, "\"objects\""}},
        {"MissingObjects", R"({ "things": [] })", {}, {MainFile, "\"objects\""}},
        {"ObjectsNotAList", R"({ "objects": { "a": {} } })", {}, {MainFile, "\"objects\""}},
        {"UnknownComponentType",
         TwoObjects(R"([ { "type": "NoSuchBehaviour" } ])"),
         {},
         {MainFile, Alpha, "NoSuchBehaviour"}},
        {"ComponentWithoutType", TwoObjects(R"([ { "fields": {} } ])"), {}, {MainFile, Alpha}},
        {"FieldOfWrongType",
         TwoObjects(R"([ { "type": "ContentMover", "fields": { "laps": "many" } } ])"),
         {},
         {MainFile, Alpha, "ContentMover", "laps"}},
        {"ListElementOfWrongType",
         TwoObjects(R"([ { "type": "ContentMover", "fields": { "stops": [1, "x"] } } ])"),
         {},
         {MainFile, Alpha, "stops[1]"}},
        {"EnabledNotABoolean",
         TwoObjects(R"([ { "type": "ContentMover", "enabled": 1 } ])"),
         {},
         {MainFile, Alpha, "enabled"}},
        {"ReferenceNotAnObject",
         LinkerFields(R"({ "target": "b" })"),
         {},
         {MainFile, Alpha, "target"}},
        {"DanglingReference",
         LinkerFields(R"({ "target": { "ref": "ghost" } })"),
         {},
         {MainFile, Alpha, "target", "'ghost'"}},
        {"DanglingReferenceInList",
         LinkerFields(R"({ "path": [ { "ref": "b" }, { "ref": "x" } ] })"),
         {},
         {MainFile, Alpha, "path[1]", "'x'"}},
        {"TargetWithoutTheComponent",
         LinkerFields(R"({ "mover": { "ref": "b" } })"),
         {},
         {MainFile, Alpha, "mover"}},
        {"NamedComponentMissing",
         LinkerFields(R"({ "picked": { "ref": "b", "component": "ContentMover" } })"),
         {},
         {MainFile, Alpha, "picked", "ContentMover"}},
        // The prefab resolves before the dangling reference is met.
        {"DanglingReferenceAfterAPrefab",
         TwoObjects(R"([ { "type": "ContentLinker",
                           "fields": { "prefab": { "prefab": "prefabs/Good.prefab.json" } } },
                         { "type": "ContentLinker",
                           "fields": { "target": { "ref": "ghost" } } } ])"),
         {{"prefabs/Good.prefab.json", GoodPrefab}},
         {MainFile, Alpha, "'ghost'"}},
        {"MissingParent",
         R"({ "objects": [ { "id": "a", "name": "Alpha" },
            { "id": "b", "name": "Beta", "parent": "nowhere" } ] })",
         {},
         {MainFile, Beta, "'nowhere'"}},
        {"OwnParent",
         R"({ "objects": [ { "id": "a", "name": "Alpha", "parent": "a" } ] })",
         {},
         {MainFile, Alpha}},
        {"ParentCycle",
         R"({ "objects": [ { "id": "a", "name": "Alpha", "parent": "c" },
            { "id": "b", "name": "Beta", "parent": "a" },
            { "id": "c", "name": "Gamma", "parent": "b" } ] })",
         {},
         {MainFile, "cycle", "object '"}},
        {"DuplicateId",
         R"({ "objects": [ { "id": "a", "name": "Alpha" },
            { "id": "a", "name": "Again" } ] })",
         {},
         {MainFile, "'a'"}},
        {"UnknownLayerName",
         R"({ "objects": [ { "id": "a", "name": "Alpha", "layer": "Nope" } ] })",
         {},
         {MainFile, Alpha, "Nope"}},
        {"LayerIndexOutOfRange",
         R"({ "objects": [ { "id": "a", "name": "Alpha", "layer": 32 } ] })",
         {},
         {MainFile, Alpha, "32"}},
        {"LayerIndexPastInt",
         // 2^32 + 8 would read as layer 8 if it were narrowed to an int.
         R"({ "objects": [ { "id": "a", "name": "Alpha", "layer": 4294967304 } ] })",
         {},
         {MainFile, Alpha, "4294967304"}},
        {"NumberPastDoubleRange",
         std::string(R"({ "objects": [ { "id": "a", "name": "Alpha", "position": [)") +
             test_support::HugeNumber + ", 0, 0] } ] }",
         {},
         {MainFile, "not valid JSON", "line 1", "beyond the range of a double"}},
        // A member after the deep one: the object's members move when it grows, which copies
        // (and so recurses through) everything before.
        {"NestedTooDeep",
         TwoObjects(R"([ { "type": "ContentMover", "fields": { "stops": )" +
                    test_support::DeepArrays() + R"(, "laps": 2 } } ])"),
         {},
         {MainFile, "not valid JSON", "nested deeper"}},
        {"PositionPastFloatRange",
         R"({ "objects": [ { "id": "a", "name": "Alpha", "position": [0, -1e39, 0] } ] })",
         {},
         {MainFile, Alpha, "position", "[1]", "float range"}},
        {"QuaternionPastFloatRange",
         R"({ "objects": [ { "id": "a", "name": "Alpha", "rotation": [0, 0, 0, 3.5e38] } ] })",
         {},
         {MainFile, Alpha, "rotation", "[3]", "float range"}},
        {"ScalePastFloatRange",
         R"({ "objects": [ { "id": "a", "name": "Alpha", "scale": [1, 1, 1e300] } ] })",
         {},
         {MainFile, Alpha, "scale", "[2]", "float range"}},
        {"AssetNumberPastDoubleRange",
         LinkerFields(R"({ "catalog": { "asset": "assets/Huge.asset.json" } })"),
         {{"assets/Huge.asset.json",
           std::string(R"({ "type": "ContentCatalog", "fields": { "size": )") +
               test_support::HugeNumber + " } }"}},
         {MainFile, Alpha, "assets/Huge.asset.json", "beyond the range of a double"}},
        {"PrefabNestedTooDeep",
         LinkerFields(R"({ "prefab": { "prefab": "prefabs/Deep.prefab.json" } })"),
         {{"prefabs/Deep.prefab.json", R"({ "objects": [ { "tag": )" + test_support::DeepArrays() +
                                           R"(, "id": "x", "name": "X" } ] })"}},
         {MainFile, Alpha, "prefabs/Deep.prefab.json", "nested deeper"}},
        {"PositionOfTwoNumbers",
         R"({ "objects": [ { "id": "a", "name": "Alpha", "position": [1, 2] } ] })",
         {},
         {MainFile, Alpha, "position"}},
        {"PrefabWithTwoRoots",
         LinkerFields(R"({ "prefab": { "prefab": "prefabs/Two.prefab.json" } })"),
         {{"prefabs/Two.prefab.json", R"({ "objects": [ { "id": "x", "name": "X" },
                                                         { "id": "y", "name": "Y" } ] })"}},
         {MainFile, Alpha, "prefabs/Two.prefab.json", "one root"}},
        {"PrefabReferringToItself",
         LinkerFields(R"({ "prefab": { "prefab": "prefabs/Loop.prefab.json" } })"),
         {{"prefabs/Loop.prefab.json", R"({ "objects": [ { "id": "l", "name": "Loop",
             "components": [ { "type": "ContentLinker", "fields": {
                 "prefab": { "prefab": "prefabs/Loop.prefab.json" } } } ] } ] })"}},
         {MainFile, Alpha, "prefabs/Loop.prefab.json", "itself"}},
        {"PrefabsReferringToEachOther",
         LinkerFields(R"({ "prefab": { "prefab": "prefabs/Ping.prefab.json" } })"),
         {{"prefabs/Ping.prefab.json", R"({ "objects": [ { "id": "i", "name": "Ping",
             "components": [ { "type": "ContentLinker", "fields": {
                 "prefab": { "prefab": "prefabs/Pong.prefab.json" } } } ] } ] })"},
          {"prefabs/Pong.prefab.json", R"({ "objects": [ { "id": "o", "name": "Pong",
             "components": [ { "type": "ContentLinker", "fields": {
                 "prefab": { "prefab": "prefabs/Ping.prefab.json" } } } ] } ] })"}},
         {MainFile, Alpha, "prefabs/Ping.prefab.json", "itself"}},
        {"MissingPrefabFile",
         LinkerFields(R"({ "prefab": { "prefab": "prefabs/Missing.prefab.json" } })"),
         {},
         {MainFile, Alpha, "prefabs/Missing.prefab.json"}},
        {"BrokenPrefab",
         LinkerFields(R"({ "prefab": { "prefab": "prefabs/Bad.prefab.json" } })"),
         {{"prefabs/Bad.prefab.json", R"({ "objects": [ { "id": "x", "name": "X",
             "components": [ { "type": "NoSuchBehaviour" } ] } ] })"}},
         {MainFile, Alpha, "prefabs/Bad.prefab.json", "object 'x' (X)", "NoSuchBehaviour"}},
        {"AssetOfWrongType",
         LinkerFields(R"({ "catalog": { "asset": "assets/Colours.asset.json" } })"),
         {{"assets/Colours.asset.json",
           R"({ "type": "ContentPalette", "fields": { "colours": 3 } })"}},
         {MainFile, Alpha, "catalog", "ContentPalette"}},
        {"UnknownAssetType",
         LinkerFields(R"({ "catalog": { "asset": "assets/Odd.asset.json" } })"),
         {{"assets/Odd.asset.json", R"({ "type": "NoSuchAsset", "fields": {} })"}},
         {MainFile, Alpha, "assets/Odd.asset.json", "NoSuchAsset"}},
        {"AssetReferringToAnObject",
         LinkerFields(R"({ "catalog": { "asset": "assets/Shop.asset.json" } })"),
         {{"assets/Shop.asset.json",
           R"({ "type": "ContentCatalog", "fields": { "sample": { "ref": "a" } } })"}},
         {MainFile, Alpha, "assets/Shop.asset.json", "sample"}},
        {"AssetsReferringToEachOther",
         LinkerFields(R"({ "catalog": { "asset": "assets/A.asset.json" } })"),
         {{"assets/A.asset.json",
           R"({ "type": "ContentCatalog", "fields": { "parent": { "asset": "assets/B.asset.json" } } })"},
          {"assets/B.asset.json",
           R"({ "type": "ContentCatalog", "fields": { "parent": { "asset": "assets/A.asset.json" } } })"}},
         {MainFile, Alpha, "assets/A.asset.json", "itself"}},
        {"PrefabPathGoingUp",
         LinkerFields(R"({ "prefab": { "prefab": "../outside.prefab.json" } })"),
         {},
         {MainFile, Alpha, "../outside.prefab.json"}},
        {"PrefabPathGoingUpMidway",
         LinkerFields(R"({ "prefab": { "prefab": "prefabs/../../outside.prefab.json" } })"),
         {},
         {MainFile, Alpha, "outside.prefab.json"}},
        {"PrefabPathAbsolute",
         LinkerFields(R"({ "prefab": { "prefab": "$OUTSIDE_PREFAB" } })"),
         {},
         {MainFile, Alpha, "outside.prefab.json"}},
        {"AssetPathGoingUp",
         LinkerFields(R"({ "catalog": { "asset": "../outside.asset.json" } })"),
         {},
         {MainFile, Alpha, "../outside.asset.json"}},
        {"AssetPathAbsolute",
         LinkerFields(R"({ "catalog": { "asset": "$OUTSIDE_ASSET" } })"),
         {},
         {MainFile, Alpha, "outside.asset.json"}},
    };
}

// Joins the ContentTest fixture with one row of Cases per test and adds what the path rows need:
// real files beside content/ and their absolute paths.
class ContentRefusalTest : public ContentTest, public ::testing::WithParamInterface<RefusalCase> {
protected:
    // Valid files outside content/: reading them would make the load succeed.
    void WriteOutsideFiles() {
        // The prefab rows that leave content/ lead here. prefabs/../../outside.prefab.json steps
        // into prefabs/, back out and then above content/, so it ends at the same file as
        // ../outside.prefab.json. As the file exists and is valid, only its place is a reason to
        // refuse it.
        temp.Write("outside.prefab.json", GoodPrefab);
        // The same for assets. The type is ContentCatalog, which other rows also put in the
        // `catalog` field, so the type gives no reason to refuse it either.
        temp.Write("outside.asset.json", R"({ "type": "ContentCatalog", "fields": {} })");
    }
    // Works on its own copy, and text without a placeholder comes back unchanged. The absolute
    // paths depend on the temporary folder of the running test, so the table can hold only
    // placeholders for them.
    std::string Expand(std::string text) const {
        Replace(text, "$OUTSIDE_PREFAB", (temp.Path() / "outside.prefab.json").string());
        Replace(text, "$OUTSIDE_ASSET", (temp.Path() / "outside.asset.json").string());
        return text;
    }
    // Replaces every occurrence in place. The search starts again from the front after each
    // replacement, so `to` must not contain `from` and `from` must not be empty, or the loop would
    // not end.
    static void Replace(std::string& text, const std::string& from, const std::string& to) {
        for (auto at = text.find(from); at != std::string::npos; at = text.find(from)) {
            text.replace(at, from.size(), to);
        }
    }
};

// The error text is to be the only trace of the load. The state is checked right after the
// refusal, then two frames run and the load is repeated to bring out anything that was left
// waiting.
TEST_P(ContentRefusalTest, RefusesTheWholeFileWithOneNamedError) {
    const RefusalCase& c = GetParam();
    WriteOutsideFiles();
    // Expand goes over the scene, the extra files and the mentions alike, so a row may use a
    // placeholder in any of them.
    WriteScene("Main", Expand(c.scene));
    for (const auto& [path, text] : c.files) {
        Write(path, Expand(text));
    }
    // Comes last in the preparation: by now the scene and the files that go with it are on disk.
    UseFolder();
    // Taken as a baseline instead of expecting zero, so objects that exist before the load do not
    // disturb the check.
    const std::size_t objectsBefore = engine.GetWorld().ObjectCount();
    // Capture starts just before the load. The count of zero errors below shows that the refusal
    // reaches the caller as an exception and is not logged as well.
    engine::LogCapture log;

    // ContentErrorOf runs the load itself and hands back the text of the error, which is kept to
    // compare with the second try.
    const std::string error = ContentErrorOf([&] { LoadScene("Main"); });

    for (const std::string& mention : c.mentions) {
        // Each mention is looked for on its own, at any position. EXPECT lets the loop go on, so
        // one run lists all the missing ones.
        EXPECT_NE(error.find(Expand(mention)), std::string::npos)
            << "'" << mention << "' is not in: " << error;
    }
    // In DanglingReferenceAfterAPrefab a good prefab is resolved before the error is met, so an
    // equal count also speaks for what that earlier step may have created.
    EXPECT_EQ(engine.GetWorld().ObjectCount(), objectsBefore);
    EXPECT_TRUE(ObjectsInScenes().empty());
    // The scene itself must be gone too, not only its objects.
    EXPECT_EQ(engine.Scenes().SceneByName("Main"), nullptr);
    // ASSERT stops here on a wrong count, so the active scene is not dereferenced when no scene is
    // loaded.
    ASSERT_EQ(engine.Scenes().LoadedScenes().size(), 1u);
    EXPECT_EQ(engine.Scenes().ActiveScene()->Name(), "Untitled");
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);

    // Nothing of the refused file wakes later, and a second try is refused the same way.
    engine.StepFrames(2, 1.0 / 60);
    // The streamed part is evaluated only when the check fails, so front() is called only on a
    // journal that has an entry.
    EXPECT_TRUE(journal.empty()) << journal.front();
    // The whole text is compared, not just the mentions: a partial result kept from the first try
    // could change where or how the second one fails.
    EXPECT_EQ(ContentErrorOf([&] { LoadScene("Main"); }), error);
    // Covers the two frames and the second refusal together, against the count from before the
    // first load.
    EXPECT_EQ(engine.GetWorld().ObjectCount(), objectsBefore);
}

// Prefix and row name give test names such as
// Broken/ContentRefusalTest.RefusesTheWholeFileWithOneNamedError/MalformedJson, which can be used
// as a filter.
INSTANTIATE_TEST_SUITE_P(Broken, ContentRefusalTest, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<RefusalCase>& info) {
                             // Without this the rows would be named by their index, and a row
                             // added in the middle would shift the names after it.
                             return info.param.name;
                         });

// After a refusal the folder still serves good files, also ones sharing a prefab with it.
TEST_F(ContentTest, GoodFilesLoadAfterARefusal) {
    // Both scenes use this prefab, so the good load meets a file that the refused load has already
    // resolved.
    Write("prefabs/Good.prefab.json", GoodPrefab);
    // The prefab reference stands first and the dangling one second. The other way round, the
    // refusal could come before the prefab is read at all.
    WriteScene("Broken", TwoObjects(R"([
        { "type": "ContentLinker", "fields": { "prefab": { "prefab": "prefabs/Good.prefab.json" } } },
        { "type": "ContentLinker", "fields": { "target": { "ref": "ghost" } } } ])"));
    // Uses the ids 'a' and 'b' again, as the refused scene did, so a leftover of that scene could
    // clash with these objects or be picked as the target.
    WriteScene("Fine", LinkerFields(R"({ "prefab": { "prefab": "prefabs/Good.prefab.json" },
                                         "target": { "ref": "b" } })"));
    UseFolder();
    EXPECT_THROW(LoadScene("Broken"), engine::ContentError);

    engine::Scene& fine = LoadScene("Fine");

    // Alpha and Beta are the two roots. The prefab's object is not a third one, although the scene
    // refers to it.
    EXPECT_EQ(fine.RootCount(), 2u);
    ContentLinker* linker = Named("Alpha")->Find<ContentLinker>();
    ASSERT_NE(linker, nullptr);
    // Pointers are compared, so the reference has to lead to the very object that is found as
    // Beta.
    EXPECT_EQ(linker->target.Get(), Named("Beta"));
    ASSERT_NE(linker->prefab.Get(), nullptr);
    EXPECT_EQ(linker->prefab->Name(), "Good");
    // The field leads to a template and not to an ordinary object of the scene, which fits the
    // root count above.
    EXPECT_TRUE(linker->prefab->IsTemplate());
}

} // namespace
} // namespace content_tests
