// The lifecycle of components that come from content files, at once and through async loads.

#include "tests/engine/content/ContentTestSupport.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "tests/support/HostileJson.h"

#include <algorithm>

namespace content_tests {
namespace {

constexpr double Frame = 1.0 / 60.0;

// Collects the labels of the probes that recorded a given callback. The callback name and the
// colon before it are cut off: for "a1:wake" and "wake" that keeps 7 - 4 - 1 = 2 characters, "a1".
// Repeated lines stay repeated, so a second wake or start of the same probe shows up as an extra
// entry. Sorting drops the order of the callbacks, which the tests check separately.
std::vector<std::string> LinesEndingWith(const Journal& journal, const std::string& what) {
    std::vector<std::string> out;
    for (const std::string& line : journal) {
        // The line must be strictly longer than the callback name. That leaves room for the colon,
        // so the length given to substr cannot wrap below zero.
        if (line.size() > what.size() &&
            line.compare(line.size() - what.size(), what.size(), what) == 0) {
            out.push_back(line.substr(0, line.size() - what.size() - 1));
        }
    }
    std::sort(out.begin(), out.end());
    return out;
}

// Puts an expected list into the same order that LinesEndingWith returns, so the tests can name
// labels in hierarchy order.
std::vector<std::string> Sorted(std::vector<std::string> labels) {
    std::sort(labels.begin(), labels.end());
    return labels;
}

// Probes on a root, a child, a second root, an inactive subtree and a disabled component.
constexpr const char* Yard = R"({ "objects": [
    { "id": "a", "name": "A", "components": [
        { "type": "ContentProbe", "fields": { "label": "a1" } },
        { "type": "ContentProbe", "fields": { "label": "a2" } } ] },
    { "id": "b", "name": "B", "parent": "a", "components": [
        { "type": "ContentProbe", "fields": { "label": "b" } } ] },
    { "id": "c", "name": "C", "components": [
        { "type": "ContentProbe", "fields": { "label": "c" } },
        { "type": "ContentProbe", "enabled": false, "fields": { "label": "off" } } ] },
    { "id": "d", "name": "D", "active": false, "components": [
        { "type": "ContentProbe", "fields": { "label": "d" } } ] },
    { "id": "e", "name": "E", "parent": "d", "components": [
        { "type": "ContentProbe", "fields": { "label": "e" } } ] }
] })";

// Every wake comes before the first enable.
void ExpectWakesBeforeEnables(const Journal& journal) {
    // The colon belongs to the search text, so a label that merely contains the word is not taken
    // for a callback.
    auto isEnable = [](const std::string& line) {
        return line.find(":enabled") != std::string::npos;
    };
    auto firstEnable = std::find_if(journal.begin(), journal.end(), isEnable);
    // Searching from the back finds the last wake, and base() of a reverse iterator points one
    // past its element, hence the - 1 in the comparison. For a:wake, b:wake, a:enabled, base() is
    // at 2, so the last wake is at 1 and the first enable at 2, and 1 < 2 holds.
    auto lastWake = std::find_if(journal.rbegin(), journal.rend(), [](const std::string& line) {
        return line.find(":wake") != std::string::npos;
    });
    // Both kinds of line must be present, or the order would be compared against an end iterator.
    // A failing ASSERT returns from this helper only; the calling test goes on.
    ASSERT_NE(firstEnable, journal.end());
    ASSERT_NE(lastWake, journal.rend());
    EXPECT_LT(std::distance(journal.begin(), lastWake.base()) - 1,
              std::distance(journal.begin(), firstEnable));
}

using ContentLifecycleTest = ContentTest;

TEST_F(ContentLifecycleTest, SceneWakesWholeBeforeEnablingAndStartsNextFrame) {
    WriteScene("Main", Yard);

    LoadScene("Main");

    // "off" wakes although its component is disabled, because its object is active; it is missing
    // from the enabled list below. "d" and "e" do neither: D is inactive and E is its child.
    EXPECT_EQ(LinesEndingWith(journal, "wake"), Sorted({"a1", "a2", "b", "c", "off"}));
    EXPECT_EQ(LinesEndingWith(journal, "enabled"), Sorted({"a1", "a2", "b", "c"}));
    // Loading runs wake and enable at once but leaves the starts to the next step.
    EXPECT_TRUE(LinesEndingWith(journal, "start").empty());
    ExpectWakesBeforeEnables(journal);

    engine.Step(Frame);
    EXPECT_EQ(LinesEndingWith(journal, "start"), Sorted({"a1", "a2", "b", "c"}));
    engine.StepFrames(2, Frame);
    // Two more frames must leave the list unchanged. A repeated start would appear here as a
    // duplicate label.
    EXPECT_EQ(LinesEndingWith(journal, "start"), Sorted({"a1", "a2", "b", "c"}));
    // Five wakes in total: a1, a2, b, c and off.
    EXPECT_EQ(LinesEndingWith(journal, "wake").size(), 5u);
}

TEST_F(ContentLifecycleTest, InactiveObjectsWakeWhenActivated) {
    WriteScene("Main", Yard);
    LoadScene("Main");
    // These frames get the starts of the active probes over with. After the clear below, the
    // journal holds only what activating D causes.
    engine.StepFrames(2, Frame);
    engine::SceneObject* d = Named("D");
    ASSERT_NE(d, nullptr);
    journal.clear();

    // Only D is switched on, but E has been inactive just through its parent, so both probes are
    // expected to wake.
    d->SetActive(true);

    EXPECT_EQ(LinesEndingWith(journal, "wake"), Sorted({"d", "e"}));
    EXPECT_EQ(LinesEndingWith(journal, "enabled"), Sorted({"d", "e"}));
    ExpectWakesBeforeEnables(journal);
    EXPECT_TRUE(LinesEndingWith(journal, "start").empty());
    engine.Step(Frame);
    EXPECT_EQ(LinesEndingWith(journal, "start"), Sorted({"d", "e"}));

    // Off and on again: enabled again, never a second wake or start.
    journal.clear();
    // Off and on happen without a frame between them, and both transitions must still be recorded
    // for D's whole subtree.
    d->SetActive(false);
    d->SetActive(true);
    engine.Step(Frame);
    EXPECT_EQ(LinesEndingWith(journal, "disabled"), Sorted({"d", "e"}));
    EXPECT_EQ(LinesEndingWith(journal, "enabled"), Sorted({"d", "e"}));
    EXPECT_TRUE(LinesEndingWith(journal, "wake").empty());
    EXPECT_TRUE(LinesEndingWith(journal, "start").empty());
}

using ContentAsyncTest = ContentTest;

TEST_F(ContentAsyncTest, ObjectsWakeOnlyWhenActivationIsAllowed) {
    WriteScene("Main", Yard);
    UseFolder();

    // LoadAsync goes straight to the engine, past the fixture's LoadScene that would set the
    // source on first use. That is why UseFolder was called beforehand.
    auto operation = engine.Scenes().LoadAsync("Main");
    operation->SetAllowActivation(false);
    engine.StepFrames(3, Frame);

    // Three frames have passed with activation held back. The operation must stay unfinished, with
    // no probe called and no object visible in a scene.
    EXPECT_FALSE(operation->IsDone());
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(ObjectsInScenes().empty());

    // Releasing the hold takes effect in a step, and a single one must be enough to finish the
    // load.
    operation->SetAllowActivation(true);
    engine.Step(Frame);
    ASSERT_TRUE(operation->IsDone());
    ASSERT_FALSE(operation->Failed()) << operation->Error();
    ASSERT_NE(operation->GetScene(), nullptr);
    EXPECT_EQ(operation->GetScene()->Name(), "Main");
    EXPECT_EQ(LinesEndingWith(journal, "wake"), Sorted({"a1", "a2", "b", "c", "off"}));
    EXPECT_EQ(LinesEndingWith(journal, "enabled"), Sorted({"a1", "a2", "b", "c"}));
    ExpectWakesBeforeEnables(journal);
    // Activation comes before the frame's starts: each enabled component starts once, after
    // every enable of the batch.
    engine.StepFrames(2, Frame);
    // Covers the step that activated the scene as well as the two after it, so a component started
    // twice across them would be listed twice.
    EXPECT_EQ(LinesEndingWith(journal, "start"), Sorted({"a1", "a2", "b", "c"}));
    auto firstStart = std::find_if(journal.begin(), journal.end(), [](const std::string& line) {
        return line.find(":start") != std::string::npos;
    });
    // Searching from the first start to the end shows that no enable came later. Had nothing
    // started, the range would be empty and this would pass, but the comparison above has already
    // demanded four starts.
    EXPECT_TRUE(std::none_of(firstStart, journal.end(), [](const std::string& line) {
        return line.find(":enabled") != std::string::npos;
    }));
}

TEST_F(ContentAsyncTest, BrokenSceneFailsLogsOnceAndLoadsNothing) {
    // Each case fails the operation at a different depth of the read: a reference resolved last,
    // an asset read for a field (whose number no double holds), the scene text itself.
    const struct {
        const char* name;
        std::string scene;
        std::vector<std::string> mentions;
    } cases[] = {
        {"DanglingReference",
         R"({ "objects": [
            { "id": "a", "name": "Alpha", "components": [
                { "type": "ContentProbe", "fields": { "label": "alpha" } },
                { "type": "ContentLinker", "fields": { "target": { "ref": "ghost" } } } ] } ] })",
         {"object 'a' (Alpha)", "'ghost'"}},
        {"AssetPastDoubleRange",
         R"({ "objects": [
            { "id": "a", "name": "Alpha", "components": [
                { "type": "ContentProbe", "fields": { "label": "alpha" } },
                { "type": "ContentLinker",
                  "fields": { "catalog": { "asset": "assets/Huge.asset.json" } } } ] } ] })",
         {"object 'a' (Alpha)", "assets/Huge.asset.json", "beyond the range of a double"}},
        {"NestedTooDeep",
         R"({ "objects": [ { "tag": )" + test_support::DeepArrays() +
             R"(, "id": "a", "name": "Alpha" } ] })",
         {"nested deeper"}},
    };
    // The asset is well formed apart from its number, so the error has to name three things: the
    // object that refers to it, the asset file and the range.
    Write("assets/Huge.asset.json",
          std::string(R"({ "type": "ContentCatalog", "fields": { "size": )") +
              test_support::HugeNumber + " } }");
    WriteScene("Good", R"({ "objects": [ { "id": "g", "name": "Keeper" } ] })");
    for (const auto& c : cases) {
        WriteScene(c.name, c.scene);
    }
    // This scene is the one that must survive the failed loads. The call also builds the folder
    // from build.json, as it is the first LoadScene of the test, so the broken scenes had to be
    // written and listed before it.
    engine::Scene& good = LoadScene("Good");
    const std::size_t objectsBefore = engine.GetWorld().ObjectCount();

    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh capture for each case, so the count of one error below is not mixed with the
        // errors of the cases before.
        engine::LogCapture log;
        int completions = 0;
        const std::string file = std::string("scenes/") + c.name + ".scene.json";

        auto operation = engine.Scenes().LoadAsync(c.name);
        // Subscribed before the first step, so that the completion which stepping brings about is
        // counted.
        operation->OnCompleted.Subscribe([&](engine::LoadOperation&) { ++completions; });
        // The limit of ten frames turns a load that never finishes into a failed assertion instead
        // of an endless loop. The failure has to arrive through the operation: a step that throws
        // fails the test.
        for (int i = 0; i < 10 && !operation->IsDone(); ++i) {
            ASSERT_NO_THROW(engine.Step(Frame));
        }
        // The extra frames give a second completion or a second log line the chance to appear
        // before the counts are checked.
        ASSERT_NO_THROW(engine.StepFrames(3, Frame));

        ASSERT_TRUE(operation->IsDone());
        EXPECT_TRUE(operation->Failed());
        EXPECT_EQ(operation->GetScene(), nullptr);
        EXPECT_EQ(completions, 1);
        EXPECT_NE(operation->Error().find(file), std::string::npos) << operation->Error();
        for (const std::string& mention : c.mentions) {
            EXPECT_NE(operation->Error().find(mention), std::string::npos) << operation->Error();
        }
        std::vector<std::string> errors = log.Messages(engine::LogLevel::Error);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(file), std::string::npos) << errors[0];
        // The replace load never got as far as unloading what was there.
        ASSERT_EQ(engine.Scenes().LoadedScenes().size(), 1u);
        // Compares addresses, so it must be the very same scene and not one loaded again under the
        // same name.
        EXPECT_EQ(engine.Scenes().LoadedScenes()[0], &good);
        EXPECT_EQ(engine.Scenes().SceneByName(c.name), nullptr);
        // Objects created before the read failed must be gone again, even those that never reached
        // a scene.
        EXPECT_EQ(engine.GetWorld().ObjectCount(), objectsBefore);
        // In the first two cases Alpha carries a valid probe, so waking a half-read scene would
        // have left "alpha:wake" here.
        EXPECT_TRUE(journal.empty());
    }
}

} // namespace
} // namespace content_tests
