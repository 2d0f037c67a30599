// Raw fingers and the mouse as tests set them, world taps through the main camera, the ray through
// a screen point, and Input::Tap on a world button.

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/input/Touches.h"
#include "engine/physics/Collider.h"
#include "engine/render/CameraView.h"
#include "engine/ui/ScreenSpace.h"

#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <stdexcept>
#include <string>
#include <vector>

namespace engine {
namespace {

// Counts the world taps its object takes, and says which object took them.
class TapCounter final : public Component, public WorldTapTarget {
public:
    // The name comes from the object that holds this component. When `log` is null only the count
    // is kept.
    void OnWorldTapped() override {
        ++taps;
        if (log != nullptr) {
            log->push_back(Object().Name());
        }
    }
    int taps = 0;
    // Not owned: the fixture points it at its own list, which has to exist whenever a tap can
    // arrive.
    std::vector<std::string>* log = nullptr;
};

// Takes two fingers through their phases. The end of a frame turns Began into Stationary, clears
// the movement and drops the fingers that read Ended.
TEST(Touches, PhasesFollowPressMoveReleaseAndTheFrameEnd) {
    Engine engine;
    EXPECT_EQ(Touches::Count(), 0);

    Touches::Press(3, {100, 200});
    Touches::Press(1, {500, 600});
    ASSERT_EQ(Touches::Count(), 2);
    EXPECT_EQ(Touches::Get(0).fingerId, 3) << "listed in press order";
    EXPECT_EQ(Touches::Get(0).phase, TouchPhase::Began);
    // A move in the frame of the press changes the position and the movement but keeps the phase
    // at Began, so code that looks for new fingers still sees this one.
    Touches::MoveTo(1, {510, 590});
    EXPECT_EQ(Touches::Get(1).phase, TouchPhase::Began) << "moved before its first frame";
    // From (500, 600) to (510, 590).
    EXPECT_EQ(Touches::Get(1).deltaPosition, glm::vec2(10, -10));

    engine.StepFrames(1, 0.02);
    ASSERT_EQ(Touches::Count(), 2);
    for (const Touch& touch : Touches::All()) {
        EXPECT_EQ(touch.phase, TouchPhase::Stationary);
        EXPECT_EQ(touch.deltaPosition, glm::vec2(0.0f));
    }

    Touches::MoveTo(3, {130, 240});
    Touches::Release(1);
    EXPECT_EQ(Touches::Get(0).phase, TouchPhase::Moved);
    // From (100, 200) to (130, 240), counted from where the finger stood when this frame began.
    EXPECT_EQ(Touches::Get(0).deltaPosition, glm::vec2(30, 40));
    EXPECT_EQ(Touches::Get(1).phase, TouchPhase::Ended);
    // A release gives no position of its own; the finger keeps the last one it was moved to.
    EXPECT_EQ(Touches::Get(1).position, glm::vec2(510, 590));

    engine.StepFrames(1, 0.02);
    ASSERT_EQ(Touches::Count(), 1) << "a lifted finger is gone after its frame";
    EXPECT_EQ(Touches::Get(0).fingerId, 3);
    EXPECT_EQ(Touches::Get(0).phase, TouchPhase::Stationary);
    // Finger 3 is still down and 1 is gone, so the answer is 0; once 0 is pressed it becomes 1.
    EXPECT_EQ(Touches::FreeFingerId(), 0);
    Touches::Press(0, {1, 1});
    EXPECT_EQ(Touches::FreeFingerId(), 1);

    // Pressed and lifted before the same frame: it reads Ended in that frame, then is gone.
    Touches::Press(7, {5, 5});
    Touches::Release(7);
    // Index 2, because fingers 3 and 0 were pressed earlier and are still listed.
    EXPECT_EQ(Touches::Get(2).phase, TouchPhase::Ended);
    engine.StepFrames(1, 0.02);
    EXPECT_EQ(Touches::Count(), 2);
    // Two fingers remain, so 2 is the first index past the end.
    EXPECT_THROW(Touches::Get(2), std::out_of_range);
    EXPECT_THROW(Touches::Get(-1), std::out_of_range);
}

TEST(Touches, AFingerUsedWronglyIsLoggedAndChangesNothing) {
    Engine engine;
    LogCapture capture;
    // Pressed and lifted with no frame in between, so finger 0 stays listed as Ended for the rows
    // about a finger lifted this frame. The loop below must not step a frame, or those rows would
    // test a finger that is gone.
    Touches::Press(0, {10, 10});
    Touches::Release(0);
    struct Case {
        const char* what;
        void (*act)();
        const char* warning;
    };
    const Case cases[] = {
        {"press of a finger that is down",
         [] {
             Touches::Press(2, {50, 50});
         },
         "finger 2 is already down"},
        {"move of a finger never pressed",
         [] {
             Touches::MoveTo(9, {1, 1});
         },
         "finger 9 is not down"},
        {"release of a finger never pressed", [] { Touches::Release(9); }, "finger 9 is not down"},
        {"move of a finger lifted this frame",
         [] {
             Touches::MoveTo(0, {1, 1});
         },
         "finger 0 is not down"},
        {"release of a finger lifted this frame", [] { Touches::Release(0); },
         "finger 0 is not down"},
    };
    // Down before the loop starts. The row that presses it again uses (50, 50), so a wrongly
    // accepted press would show as a changed position.
    Touches::Press(2, {20, 20});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A copy, so that it still holds the old state after the row has acted.
        const std::vector<Touch> before = Touches::All();
        capture.Clear();
        c.act();
        EXPECT_EQ(capture.Count(LogLevel::Warning), 1u);
        EXPECT_TRUE(capture.Contains(LogLevel::Warning, c.warning));
        const std::vector<Touch> after = Touches::All();
        // Checked before the loop, which indexes both lists by the same number.
        ASSERT_EQ(after.size(), before.size());
        for (std::size_t i = 0; i < after.size(); ++i) {
            EXPECT_EQ(after[i].fingerId, before[i].fingerId);
            EXPECT_EQ(after[i].phase, before[i].phase);
            EXPECT_EQ(after[i].position, before[i].position);
        }
    }
}

TEST(Touches, FingersBelongToTheRunningEngine) {
    {
        Engine first;
        Touches::Press(0, {10, 10});
        // The mouse is left pressed as well, so that a button still held in the second engine
        // would show.
        Mouse::PressButton(0);
        EXPECT_EQ(Touches::Count(), 1);
    }
    // Read between the two engines, when none is running.
    EXPECT_EQ(Touches::Count(), 0);
    Engine second;
    EXPECT_EQ(Touches::Count(), 0) << "a new engine starts with no finger down";
    EXPECT_FALSE(Mouse::IsButtonHeld(0));
}

TEST(Mouse, ButtonsReadDownHeldAndUpByFrameAndScrollAddsUpForOneFrame) {
    Engine engine;
    LogCapture capture;
    Mouse::SetPosition({300, 400});
    EXPECT_EQ(Mouse::Position(), glm::vec2(300, 400));

    Mouse::PressButton(1);
    // In the frame of the press a button reads both down and held. In the frame of the release it
    // reads up and is no longer held.
    EXPECT_TRUE(Mouse::IsButtonDown(1));
    EXPECT_TRUE(Mouse::IsButtonHeld(1));
    EXPECT_FALSE(Mouse::IsButtonUp(1));
    EXPECT_FALSE(Mouse::IsButtonHeld(0));
    Mouse::AddScroll(1.5f);
    Mouse::AddScroll(-0.25f);
    // The two amounts add up: 1.5 - 0.25 = 1.25.
    EXPECT_FLOAT_EQ(Mouse::Scroll(), 1.25f);

    // The end of the frame clears the down state and the scroll, while the held state lasts until
    // the release.
    engine.StepFrames(1, 0.02);
    EXPECT_FALSE(Mouse::IsButtonDown(1));
    EXPECT_TRUE(Mouse::IsButtonHeld(1));
    EXPECT_FLOAT_EQ(Mouse::Scroll(), 0.0f);

    Mouse::ReleaseButton(1);
    EXPECT_TRUE(Mouse::IsButtonUp(1));
    EXPECT_FALSE(Mouse::IsButtonHeld(1));
    engine.StepFrames(1, 0.02);
    EXPECT_FALSE(Mouse::IsButtonUp(1));
    EXPECT_EQ(Mouse::Position(), glm::vec2(300, 400)) << "the pointer stays where it was put";

    // Checked before the loop, which clears the captured log.
    EXPECT_EQ(capture.Count(LogLevel::Warning), 0u);
    // The two values just outside the valid range of 0 to ButtonCount - 1. Each press and each
    // release warns once, which makes the 2 expected below.
    for (int button : {-1, Mouse::ButtonCount}) {
        SCOPED_TRACE(button);
        capture.Clear();
        Mouse::PressButton(button);
        Mouse::ReleaseButton(button);
        EXPECT_EQ(capture.Count(LogLevel::Warning), 2u);
        EXPECT_FALSE(Mouse::IsButtonHeld(button));
        EXPECT_FALSE(Mouse::IsButtonDown(button));
    }
}

TEST(Touches, SupportIsADeviceSettingTestsCanTurnOff) {
    EXPECT_TRUE(Touches::IsSupported());
    Touches::SetSupported(false);
    EXPECT_FALSE(Touches::IsSupported());
    // The setting is put back by hand because no engine is involved here: left off, it would carry
    // over to later tests in the same process.
    Touches::SetSupported(true);
}

// Every world point on a screen point's ray projects back to that point, for a turned camera too.
TEST(ScreenSpaceRay, PointsOnTheRayProjectBackToTheScreenPoint) {
    Engine engine;
    CameraView& camera = SceneObject::Create("Camera").Add<CameraView>();
    // The right factor acts first: the camera turns -20 degrees around Y, then 35 around X. With
    // both angles in play, a ray that ignored either would miss its point.
    const glm::quat turned = glm::angleAxis(glm::radians(35.0f), glm::vec3(1, 0, 0)) *
                             glm::angleAxis(glm::radians(-20.0f), glm::vec3(0, 1, 0));
    camera.SetPositionAndRotation({3, 12, -7}, turned);
    // The centre, two opposite corners, a point inside and one outside a 1080 by 1920 screen. A
    // point off the screen must still give a usable ray.
    const glm::vec2 points[] = {{540, 960}, {0, 0}, {1080, 1920}, {100, 1700}, {-200, 2500}};
    for (const glm::vec2 point : points) {
        SCOPED_TRACE(testing::Message() << point.x << ", " << point.y);
        const ScreenRay ray = ScreenSpace::ScreenPointToRay(camera, point);
        // The ray starts at the camera's own position, not at some distance in front of it.
        EXPECT_EQ(ray.origin, glm::vec3(3, 12, -7));
        EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
        // Near, middle and far points on one ray must all land on the same screen point, within
        // 0.05 of a pixel. A positive z confirms that they lie in front of the camera.
        for (float distance : {0.5f, 10.0f, 200.0f}) {
            const glm::vec3 back =
                ScreenSpace::WorldToScreenPoint(camera, ray.origin + ray.direction * distance);
            EXPECT_NEAR(back.x, point.x, 0.05f);
            EXPECT_NEAR(back.y, point.y, 0.05f);
            EXPECT_GT(back.z, 0.0f);
        }
    }
    const ScreenRay centre = ScreenSpace::ScreenPointToRay(camera, {540, 960});
    // The camera looks along its own +Z, so turning that axis gives its view direction. The dot
    // product of two unit vectors is 1 only when they point the same way.
    const glm::vec3 forward = turned * glm::vec3(0, 0, 1);
    EXPECT_NEAR(glm::dot(centre.direction, forward), 1.0f, 1e-5f);
}

// A camera at the origin looking along +Z, and world buttons in front of it.
class WorldTapTest : public ::testing::Test {
public: // the case tables' lambdas place objects through it
    WorldTapTest() {
        camera = &SceneObject::Create("Camera").Add<CameraView>();
        // The quaternion's first value is w, so this is no rotation. The camera is not added to
        // `made`, so UndoAfter resets it but never destroys it.
        camera->SetPositionAndRotation({0, 0, 0}, glm::quat(1, 0, 0, 0));
    }

    // Makes an object that a touch can hit: a collider for the ray to find and a counter to be
    // told about the tap. The object is recorded in `made`, so the order of calls decides what
    // UndoAfter keeps.
    TapCounter& MakeButton(const std::string& name, glm::vec3 position, int layer = 0) {
        SceneObject& object = SceneObject::Create(name);
        object.SetLayer(layer);
        object.GetTransform().SetWorldPosition(position);
        object.Add<Collider>();
        made.push_back(&object);
        TapCounter& counter = object.Add<TapCounter>();
        counter.log = &tapped;
        return counter;
    }

    // Destroys the buttons made after the first `keep`, puts the camera back as it was and ends
    // the frame (destroys land at the frame's end).
    void UndoAfter(std::size_t keep) {
        for (std::size_t i = keep; i < made.size(); ++i) {
            Destroy(*made[i]);
        }
        // Drops the pointers at once, as their objects go at the end of the coming frame. `keep`
        // must not exceed the number made, or this would add null pointers that a later call would
        // follow.
        made.resize(keep);
        camera->SetCullingMask(LayerMask::Everything());
        camera->SetMain(true);
        engine.StepFrames(1, 0.02);
    }

    // Leaves out the depth, so a caller that means to touch the result should pass a position in
    // front of the camera.
    glm::vec2 ScreenPointOf(glm::vec3 world) const {
        const glm::vec3 p = ScreenSpace::WorldToScreenPoint(*camera, world);
        return {p.x, p.y};
    }

    Engine engine;
    LogCapture capture;
    CameraView* camera = nullptr;
    std::vector<std::string> tapped;
    // Pointers to objects that the scene owns, in the order they were made.
    std::vector<SceneObject*> made;
};

TEST_F(WorldTapTest, APressAndReleaseOverTheSameColliderTapsItsTargets) {
    TapCounter& front = MakeButton("Front", {0, 0, 10});
    TapCounter& side = MakeButton("Side", {2, 0, 10});
    const glm::vec2 onFront = ScreenPointOf({0, 0, 10});
    const glm::vec2 onSide = ScreenPointOf({2, 0, 10});
    // A direction that meets neither button, so a press there starts on no collider.
    const glm::vec2 onNothing = ScreenPointOf({-2, 3, 10});
    struct Case {
        const char* what;
        glm::vec2 press, release;
        std::vector<std::string> taps;
    };
    // A tap needs the same collider under the press and under the release. Only the first and last
    // rows meet that; in the other three the two differ or one of them is empty.
    const std::vector<Case> cases = {
        {"press and release on one button", onFront, onFront, {"Front"}},
        {"pressed on one, released on another", onFront, onSide, {}},
        {"pressed on nothing, released on a button", onNothing, onSide, {}},
        {"pressed on a button, dragged off", onSide, onNothing, {}},
        {"the other button", onSide, onSide, {"Side"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        tapped.clear();
        Touches::Press(0, c.press);
        EXPECT_TRUE(tapped.empty()) << "nothing is tapped at the press";
        Touches::MoveTo(0, c.release);
        Touches::Release(0);
        // Read straight after the release, with no frame stepped: targets are told during the call
        // to Release itself.
        EXPECT_EQ(tapped, c.taps);
        // Lets the lifted finger disappear before the next row presses finger 0 again.
        engine.StepFrames(1, 0.02);

        tapped.clear(); // the primary mouse button does the same
        // The press takes no position, so the pointer has to be in place before it, and moved
        // again before the release.
        Mouse::SetPosition(c.press);
        Mouse::PressButton(0);
        Mouse::SetPosition(c.release);
        Mouse::ReleaseButton(0);
        EXPECT_EQ(tapped, c.taps) << "with the mouse";
        engine.StepFrames(1, 0.02);
    }
    // Each button is tapped in one row, once by the finger and once by the mouse.
    EXPECT_EQ(front.taps, 2);
    EXPECT_EQ(side.taps, 2);

    tapped.clear(); // other mouse buttons tap nothing
    Mouse::SetPosition(onFront);
    Mouse::PressButton(1);
    Mouse::ReleaseButton(1);
    EXPECT_TRUE(tapped.empty());
}

TEST_F(WorldTapTest, TheFirstDrawnColliderOnTheCamerasLayersTakesTheTouch) {
    // Placed at 20, so that a cover at 10 on the same line stands between it and the camera. It is
    // the first button made, which is why UndoAfter(1) keeps it for every row.
    MakeButton("Back", {0, 0, 20});
    // Worked out once, while the camera is still the main one, so the row without a main camera
    // can use it too.
    const glm::vec2 point = ScreenPointOf({0, 0, 20});
    struct Case {
        const char* what;
        void (*place)(WorldTapTest&);
        const char* taker; // null: nothing
    };
    const Case cases[] = {
        {"alone", [](WorldTapTest&) {}, "Back"},
        {"a collider in front covers it",
         [](WorldTapTest& t) {
             t.MakeButton("Cover", {0, 0, 10});
         },
         "Cover"},
        {"a trigger in front covers it too",
         [](WorldTapTest& t) {
             // Being a trigger does not let the touch through: the nearer collider still takes it.
             t.MakeButton("Cover", {0, 0, 10}).Object().Find<Collider>()->SetTrigger(true);
         },
         "Cover"},
        {"a collider on a layer the camera does not draw is passed through",
         [](WorldTapTest& t) {
             t.MakeButton("Cover", {0, 0, 10}, 5);
             // Clears bit 5 alone, so the cover's layer is left out while "Back", on layer 0, is
             // still drawn.
             t.camera->SetCullingMask(LayerMask{~(1u << 5)});
         },
         "Back"},
        {"a collider scaled to nothing is passed through",
         [](WorldTapTest& t) {
             // A single zero axis is enough: with no height, the collider is passed over although
             // x and z keep their size.
             t.MakeButton("Cover", {0, 0, 10}).GetTransform().SetLocalScale({1, 0, 1});
         },
         "Back"},
        {"a collider behind the camera is not in the way",
         [](WorldTapTest& t) {
             t.MakeButton("Cover", {0, 0, -10});
         },
         "Back"},
        {"no main camera", [](WorldTapTest& t) { t.camera->SetMain(false); }, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.place(*this);
        // The collider is asked for directly first, then the same point is tapped, so the query
        // and the real touch have to agree in each row.
        Collider* taker = WorldTaps::ColliderAt(point);
        if (c.taker == nullptr) {
            EXPECT_EQ(taker, nullptr);
        } else {
            ASSERT_NE(taker, nullptr);
            EXPECT_EQ(taker->Object().Name(), c.taker);
        }
        tapped.clear();
        Touches::Press(0, point);
        Touches::Release(0);
        EXPECT_EQ(tapped, c.taker == nullptr ? std::vector<std::string>{}
                                             : std::vector<std::string>{c.taker});
        // Removes the row's cover and restores the culling mask and the main camera, which the
        // next row relies on.
        UndoAfter(1);
    }
}

TEST_F(WorldTapTest, OnlyEnabledTargetsOnAnActiveObjectAreTold) {
    TapCounter& first = MakeButton("Button", {0, 0, 10});
    // Three counters share one object and one collider, so a single touch can reach several
    // targets.
    TapCounter& second = first.Object().Add<TapCounter>();
    TapCounter& off = first.Object().Add<TapCounter>();
    off.SetEnabled(false);
    const glm::vec2 point = ScreenPointOf({0, 0, 10});
    Touches::Press(0, point);
    Touches::Release(0);
    EXPECT_EQ(first.taps, 1);
    EXPECT_EQ(second.taps, 1);
    EXPECT_EQ(off.taps, 0);
    // Counts the targets told, not the taps: one tap reached two enabled counters, and the
    // disabled one adds nothing.
    EXPECT_EQ(WorldTaps::Delivered(), 2);

    Touches::Press(1, point);
    // Whether a target may be told is decided at the release. The press found an active object,
    // yet nothing is delivered and the count stays at 2.
    first.Object().SetActive(false); // switched off between the press and the release
    Touches::Release(1);
    EXPECT_EQ(first.taps, 1);
    EXPECT_EQ(WorldTaps::Delivered(), 2);
}

TEST_F(WorldTapTest, InputTapPressesAWorldButtonWhereItIsDrawn) {
    TapCounter& travel = MakeButton("Teleport", {2, -1, 15});
    // No UI button has this name, so the call puts a finger down where the object appears on
    // screen and lifts it again, all before it returns.
    EXPECT_TRUE(Input::Tap("Teleport"));
    EXPECT_EQ(travel.taps, 1);
    EXPECT_EQ(capture.Count(LogLevel::Warning), 0u);
    EXPECT_EQ(Touches::Count(), 1) << "the finger reads Ended for the rest of the frame";
    engine.StepFrames(1, 0.02);
    EXPECT_EQ(Touches::Count(), 0);
}

// In each row the world button exists under the right name but a finger could not reach it, and
// the warning has to give the reason.
TEST_F(WorldTapTest, InputTapOnAWorldButtonThatCannotBeTouchedWarnsAndTapsNothing) {
    struct Case {
        const char* what;
        glm::vec3 position;
        // Gets the fixture as well as the button, because some rows add a wall or change the
        // camera instead of the button.
        void (*spoil)(WorldTapTest&, TapCounter&);
        const char* warning;
    };
    // In the first row the button is 60 to the side at a depth of 10, about 80 degrees off the
    // camera's line of sight.
    const Case cases[] = {
        {"off the screen's side", {60, 0, 10}, [](WorldTapTest&, TapCounter&) {}, "off screen"},
        {"behind the camera", {0, 0, -10}, [](WorldTapTest&, TapCounter&) {}, "off screen"},
        {"covered",
         {0, 0, 20},
         [](WorldTapTest& t, TapCounter&) {
             // At 10 the wall hides the target at 20, and the warning names the object in the way.
             t.MakeButton("Wall", {0, 0, 10});
         },
         "covered by 'Wall'"},
        {"scaled to nothing",
         {0, 0, 10},
         [](WorldTapTest&, TapCounter& b) {
             b.GetTransform().SetLocalScale({0, 0, 0});
         },
         "not drawn"},
        {"no main camera",
         {0, 0, 10},
         [](WorldTapTest& t, TapCounter&) { t.camera->SetMain(false); },
         "no main camera"},
        {"its collider switched off",
         {0, 0, 10},
         [](WorldTapTest&, TapCounter& b) { b.Object().Find<Collider>()->SetEnabled(false); },
         "no live button"},
        {"its target switched off",
         {0, 0, 10},
         [](WorldTapTest&, TapCounter& b) { b.SetEnabled(false); },
         "no live button"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TapCounter& button = MakeButton("Target", c.position);
        c.spoil(*this, button);
        // Cleared once the row's change is made, so that only the tap's own warning is counted.
        capture.Clear();
        EXPECT_FALSE(Input::Tap("Target"));
        EXPECT_EQ(button.taps, 0);
        EXPECT_TRUE(tapped.empty());
        EXPECT_EQ(capture.Count(LogLevel::Warning), 1u);
        EXPECT_TRUE(capture.Contains(LogLevel::Warning, c.warning));
        // The refusal comes before any press. A finger pressed and lifted would still be listed as
        // Ended here, as it is after a successful tap.
        EXPECT_EQ(Touches::Count(), 0) << "no finger was put down";
        // Destroys the target too, as each row makes its own under the same name. A leftover
        // target or wall would change what the next tap finds.
        UndoAfter(0);
    }
}

} // namespace
} // namespace engine
