// The pressure plate: the summed weights against the target, its wired events in their order,
// the panel, the record that keeps it open over a restart, and weights that leave the world on
// it without a leave.

#include "tests/game/interaction/switches/SwitchWorld.h"
#include "tests/support/game/FadeProbe.h"
#include "tests/support/game/GameTestWorld.h"

#include "engine/core/Engine.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/PreferenceStore.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace switch_tests {
namespace {

using game_tests::GameTestWorld;
constexpr engine::Color White{1.0f, 1.0f, 1.0f, 1.0f};

// The plate's record as the file holds it now (a second, read-only connection).
std::optional<nlohmann::json> OnDisk(const GameTestWorld& world, const std::string& key) {
    auto store = engine::PreferenceStore::OpenReadOnly(world.Folder().Path());
    if (!store->HasKey(key)) {
        return std::nullopt;
    }
    return nlohmann::json::parse(store->GetString(key));
}

// One world serves a whole test, so a test that builds several plates in a loop destroys its
// objects and gives each plate an id of its own; a shared id would open the next plate from the
// last one's record.
class PressurePlateTest : public ::testing::Test {
protected:
    void Step(double seconds = 0.2) { world.StepSeconds(seconds); }
    GameTestWorld world;
};

TEST_F(PressurePlateTest, TheSummedWeightsAgainstTheTargetOpenAndCloseIt) {
    struct Move {
        const char* weight;
        bool enters;
    };
    struct Case {
        const char* name;
        float target;
        std::vector<Move> moves;
        bool open;
        // Distinct weights left on the plate after the moves; a marker that carries no weight is
        // not among them.
        std::size_t weights;
        std::string text;
        // The wired indicators: +2 -1 per opening, -1 per closing; +1 per closing.
        int opened;
        int closed;
        int crossFades;
    };
    // Take the second case: 2 + 2 reaches 4 and opens the plate, which puts the first indicator at
    // 0 + 2 - 1 = 1. With one weight off, 2 is below 4, so closing takes that indicator back to 0,
    // raises the second to 1 and adds the second cross-fade.
    const std::vector<Case> cases = {
        {"two of 2 on 4", 4.0f, {{"a", true}, {"b", true}}, true, 2, "4/4", 1, 0, 1},
        {"two of 2 on 4, one taken off",
         4.0f,
         {{"a", true}, {"b", true}, {"a", false}},
         false,
         1,
         "2/4",
         0,
         1,
         2},
        {"exactly the target", 2.0f, {{"a", true}}, true, 1, "2/2", 1, 0, 1},
        {"one weight twice counts once",
         4.0f,
         {{"a", true}, {"a", true}},
         false,
         1,
         "2/4",
         0,
         0,
         0},
        {"a marker without a weight", 2.0f, {{"none", true}}, false, 0, "", 0, 0, 0},
        {"half weights", 2.5f, {{"half", true}, {"a", true}}, true, 2, "2.5/2.5", 1, 0, 1},
        {"below the target never closes what never opened",
         4.0f,
         {{"a", true}, {"a", false}},
         false,
         0,
         "0/4",
         0,
         0,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlateRig rig(std::string("plate_") + c.name, c.target);
        // The keys are the names the moves use, and at() throws on a name that is not here. The
        // last marker is made without a weight component, so its 0.0 is not used.
        std::map<std::string, InteractableObjectMarkerBase*> weights = {
            {"a", &Weight("A", 2.0f)},
            {"b", &Weight("B", 2.0f)},
            {"half", &Weight("Half", 0.5f)},
            {"none", &Weight("None", 0.0f, false)}};
        Step();
        for (const Move& move : c.moves) {
            if (move.enters) {
                rig.Enter(*weights.at(move.weight));
            } else {
                rig.Leave(*weights.at(move.weight));
            }
        }
        // 1.2 s outlasts the 0.5 s cross-fade, so the animator reports the state it settled in.
        Step(1.2);
        EXPECT_EQ(rig.plate->IsEnabled(), c.open);
        EXPECT_EQ(rig.plate->WeightCount(), c.weights);
        EXPECT_EQ(rig.text->Text(), c.text);
        EXPECT_EQ(rig.opened.CurActivateCount(), c.opened);
        EXPECT_EQ(rig.closed.CurActivateCount(), c.closed);
        EXPECT_EQ(rig.animator->CurrentStateName(0), c.open ? "On" : "Off");
        EXPECT_EQ(rig.animator->CrossFadeCount(), c.crossFades)
            << "one cross-fade per opening and per closing";
        // The rig sets the alpha to 1 beforehand, so a 0 here shows that the panel was really
        // hidden and not just left alone.
        EXPECT_FLOAT_EQ(rig.content->Alpha(), c.weights > 0 ? 1.0f : 0.0f)
            << "the panel shows while a weight is on the plate";
        if (!c.text.empty()) {
            // The done colour exactly when the weights reach the target.
            EXPECT_EQ(rig.text->GetColor(), c.open ? PlateRig::Done : White);
            EXPECT_EQ(rig.image->GetColor(), rig.text->GetColor());
        }
        engine::Destroy(rig.plate->Object());
        // The weights have to go too: their objects are not children of the plate.
        for (auto& [name, weight] : weights) {
            engine::Destroy(weight->Object());
        }
        Step();
    }
}

// The rig's clips last 0.5 s: a fade measured in shares of the clip would end after 0.25 s.
TEST_F(PressurePlateTest, OpeningAndClosingCrossFadeOverHalfASecond) {
    PlateRig rig("plate_fades", 2.0f);
    InteractableObjectMarkerBase& weight = Weight("A", 2.0f);
    Step();
    auto frame = [this] {
        world.StepFrames(1);
    };
    // Unlike the lever, the plate opens within the report itself. The assertion before the first
    // frame makes sure the fade is measured from its start.
    rig.Enter(weight);
    ASSERT_TRUE(rig.plate->IsEnabled());
    EXPECT_NEAR(game_tests::FadeSeconds(*rig.animator, 0, frame), 0.5, 0.04) << "open";
    EXPECT_EQ(rig.animator->CurrentStateName(0), "On");
    rig.Leave(weight);
    ASSERT_FALSE(rig.plate->IsEnabled());
    EXPECT_NEAR(game_tests::FadeSeconds(*rig.animator, 0, frame), 0.5, 0.04) << "closed";
    EXPECT_EQ(rig.animator->CurrentStateName(0), "Off");
}

TEST_F(PressurePlateTest, AnOpeningReachesTheDiskInItsFrameAndAReloadedPlateStaysOpenAndDeaf) {
    {
        PlateRig rig("slums_test_plate", 4.0f);
        InteractableObjectMarkerBase& a = Weight("A", 2.0f);
        InteractableObjectMarkerBase& b = Weight("B", 2.0f);
        Step();
        EXPECT_FALSE(OnDisk(world, "slums_test_plate")) << "nothing stored before it opens";
        rig.Enter(a);
        rig.Enter(b);
        // A single frame is the limit as well as enough: the record has to be in the file by the
        // end of the frame in which the plate opened.
        world.StepFrames(1);
        const auto stored = OnDisk(world, "slums_test_plate");
        ASSERT_TRUE(stored) << "the opening's save forces the flush at its frame's end";
        EXPECT_EQ(*stored, nlohmann::json::parse(R"({"isOpened":true})"));
        rig.Leave(a);
        Step();
        EXPECT_FALSE(rig.plate->IsEnabled());
        EXPECT_EQ(rig.closed.CurActivateCount(), 1);
        EXPECT_EQ(*OnDisk(world, "slums_test_plate"), *stored) << "closing keeps ever opened";
        // The old plate and its weights are cleared away, so the plate built after the reopening
        // has just the stored record to open it.
        engine::Destroy(rig.plate->Object());
        engine::Destroy(a.Object());
        engine::Destroy(b.Object());
        Step();
    }
    world.ReopenStore();
    PlateRig again("slums_test_plate", 4.0f);
    world.StepFrames(1);
    EXPECT_FALSE(again.plate->IsEnabled()) << "the replay waits 0.1 s";
    Step(0.15);
    EXPECT_TRUE(again.plate->IsEnabled()) << "open with no crate on it";
    EXPECT_EQ(again.opened.CurActivateCount(), 1) << "its opening actions replayed";
    EXPECT_FALSE(again.area->isWork) << "it senses nothing for the rest of the visit";
    Step(1.0);
    EXPECT_EQ(again.animator->CurrentStateName(0), "On");
    InteractableObjectMarkerBase& c = Weight("C", 2.0f);
    // Raised by hand, these reports do not depend on the area's isWork. A plate that still
    // listened would weigh 2 against 4 and close, and the second indicator would show 1.
    again.Enter(c);
    again.Leave(c);
    Step();
    EXPECT_TRUE(again.plate->IsEnabled()) << "it never closes again this visit";
    EXPECT_EQ(again.closed.CurActivateCount(), 0);
}

TEST_F(PressurePlateTest, AWeightDestroyedOrSwitchedOffOnThePlateIsDroppedAndNotCounted) {
    // The two ways to vanish differ: a destroyed object is gone, while a switched-off one still
    // exists, which is why b is destroyed at the end of that round alone.
    for (bool destroy : {true, false}) {
        SCOPED_TRACE(destroy ? "destroyed" : "switched off");
        PlateRig rig(destroy ? "plate_destroyed" : "plate_off", 4.0f);
        InteractableObjectMarkerBase& a = Weight("A", 2.0f);
        InteractableObjectMarkerBase& b = Weight("B", 2.0f);
        Step();
        rig.Enter(a);
        rig.Enter(b);
        Step();
        ASSERT_TRUE(rig.plate->IsEnabled());
        if (destroy) {
            engine::Destroy(b.Object());
        } else {
            b.Object().SetActive(false);
        }
        // No leave is reported: its collider left the world.
        Step();
        // The plate has to find the loss by itself within the 0.2 s step: the sum falls from 4 to
        // 2, below the target, and the closing actions run once.
        EXPECT_FALSE(rig.plate->IsEnabled());
        EXPECT_EQ(rig.plate->WeightCount(), 1u);
        EXPECT_EQ(rig.text->Text(), "2/4");
        EXPECT_EQ(rig.closed.CurActivateCount(), 1);
        engine::Destroy(rig.plate->Object());
        engine::Destroy(a.Object());
        if (!destroy) {
            engine::Destroy(b.Object());
        }
        Step();
    }
}

// ShortestWeight is called without an object, so no world is built. 0.1f is the case to watch:
// widened to double and written with more digits it would read 0.10000000149.
TEST(PressurePlateUI, WeightsAreWrittenInTheirShortestForm) {
    struct Case {
        float weight;
        const char* shown;
    };
    for (const Case& c : {Case{2.0f, "2"}, Case{2.5f, "2.5"}, Case{0.1f, "0.1"}, Case{0.0f, "0"},
                          Case{12.25f, "12.25"}}) {
        EXPECT_EQ(PressurePlateUI::ShortestWeight(c.weight), c.shown);
    }
}

TEST_F(PressurePlateTest, APanelFormatThatCannotTakeTwoWeightsFallsBackAndSaysSoOnce) {
    engine::LogCapture log;
    PlateRig rig("plate_format", 2.0f);
    // Two weights fill the indices 0 and 1, so {2} has nothing to show. The panel then writes the
    // plain form, 2/2, and the second call adds no further warning.
    rig.panel->weightTextFormat = "{0} of {2}";
    Step();
    rig.panel->UpdateWeight(1.5f, 2.0f);
    rig.panel->UpdateWeight(2.0f, 2.0f);
    EXPECT_EQ(rig.text->Text(), "2/2");
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "cannot show two weights"), 1u);
}

TEST_F(PressurePlateTest, TheAreaTesterLogsEveryMarkerInAndOutAsAnErrorLine) {
    engine::LogCapture log;
    engine::SceneObject& areaObject = engine::SceneObject::Create("Area");
    areaObject.Add<engine::Rigidbody>();
    auto& area = areaObject.Add<InteractableAreaHelper>();
    engine::SceneObject& object = engine::SceneObject::Create("Tester");
    // The tester is switched on after its area is set, so the area is there when it starts.
    object.SetActive(false);
    object.Add<TESTInteractablearea>().interactableAreaHelper = &area;
    object.SetActive(true);
    Step(0.1);
    InteractableObjectMarkerBase& crate = Weight("Crate", 2.0f);
    area.OnObjectAdd.Raise(crate);
    area.OnObjectRemove.Raise(crate);
    // The whole list is compared, so an extra error line from elsewhere, a swapped order or a
    // changed gap between word and name fails as well.
    EXPECT_EQ(log.Messages(engine::LogLevel::Error),
              (std::vector<std::string>{"In  Crate", "Out  Crate"}));
    engine::Destroy(object);
    Step(0.1);
    // The area and the crate outlive the tester; a subscription left behind would add a third line
    // or reach into a destroyed object.
    area.OnObjectAdd.Raise(crate);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2u) << "nothing once the tester is gone";
}

} // namespace
} // namespace switch_tests
