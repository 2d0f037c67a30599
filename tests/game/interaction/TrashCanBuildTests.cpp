// A trash can in its tile's build: hidden at once, shown at once, and dropped into place part by
// part, lowest first, in the groups every build part uses.

#include "tests/game/interaction/TrashWorld.h"

#include "engine/render/Renderer.h"
#include "game/foundation/tools/SceneTools.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace game_tests {
namespace {

// Hiding sets the whole scale to zero, so one axis is enough to tell a hidden part from a placed
// one.
bool Shown(const AnimationBuilderPart* part) {
    return part->GetTransform().LocalScale().x > 0.0f;
}

TEST(TrashCanBuild, HiddenAtOnceTheMarkerStopsWorkingAndShownAtOnceItWorksAgain) {
    TrashWorld w;
    TrashCanParts can = w.Can();
    // Gives one part a scale other than the one it woke with. When the can is shown again it must
    // return to 1, which proves that the scale comes from the wake and not from the moment of
    // hiding.
    can.buildParts[1]->GetTransform().SetLocalScale({2.0f, 3.0f, 4.0f}); // after the can woke
    EXPECT_EQ(can.can->GetPosition(), can.Object().GetTransform().WorldPosition());

    can.can->DestroyPartImmediatly();
    for (AnimationBuilderPart* part : can.buildParts) {
        EXPECT_EQ(part->GetTransform().LocalScale(), glm::vec3(0.0f));
    }
    EXPECT_FALSE(can.marker->IsWork()) << "no character picks a hidden can";

    can.can->BuildPartsImmediatly();
    for (AnimationBuilderPart* part : can.buildParts) {
        EXPECT_EQ(part->GetTransform().LocalScale(), glm::vec3(1.0f)) << "the scale at wake";
    }
    EXPECT_TRUE(can.marker->IsWork());
}

struct BuildCase {
    const char* name;
    std::vector<float> heights; // in the order made
    float animationTime;
    std::vector<int> perStep; // parts shown by each step of 0.016 s
};

TEST(TrashCanBuild, TheAnimatedBuildPlacesEveryPartLowestFirstInGroups) {
    const std::vector<BuildCase> table = {
        // 0.016 / (0.05 / 7) = 2.24: groups of 2, 3 full steps and a last one of 1.
        {"7 parts in pairs", {0.7f, 0.1f, 0.5f, 0.3f, 0.6f, 0.2f, 0.4f}, 0.05f, {2, 2, 2, 1}},
        // One a step: 3 full steps and an empty last one.
        {"3 parts one by one", {0.3f, 0.1f, 0.2f}, 0.5f, {1, 1, 1, 0}},
        // 0.016 / (0.016 / 5) = 5: one step takes all, the last takes none.
        {"5 parts at once", {0.5f, 0.4f, 0.3f, 0.2f, 0.1f}, 0.016f, {5, 0}},
        {"a single part", {0.2f}, 0.5f, {1, 0}},
    };
    for (const BuildCase& c : table) {
        SCOPED_TRACE(c.name);
        TrashWorld w;
        TrashCanOptions options;
        options.buildPartHeights = c.heights;
        options.animationTime = c.animationTime;
        TrashCanParts can = w.Can(options);
        // The parts are sorted and their places noted while they still stand where they belong.
        // Hiding and building come afterwards, because a part being dropped is temporarily far
        // above its place.
        std::vector<AnimationBuilderPart*> lowestFirst = can.buildParts;
        std::stable_sort(lowestFirst.begin(), lowestFirst.end(), [](auto* a, auto* b) {
            return a->GetTransform().WorldPosition().y < b->GetTransform().WorldPosition().y;
        });
        std::vector<glm::vec3> places;
        for (AnimationBuilderPart* part : lowestFirst) {
            places.push_back(part->GetTransform().WorldPosition());
        }
        can.can->DestroyPartImmediatly();

        // The first group is placed within this call, before any step of the world. That is why
        // the loop below counts first and steps afterwards.
        engine::RoutineHandle build = can.can->BuildPart();
        ASSERT_TRUE(build.IsRunning());
        int shownBefore = 0;
        // For 7 parts the running counts are 2, 4, 6 and 7. An entry of 0 is still a step of its
        // own: with 3 parts, the fourth check finds nothing new and the routine still running, and
        // only the step after it ends the build.
        for (std::size_t step = 0; step < c.perStep.size(); ++step) {
            const int shownNow =
                static_cast<int>(std::count_if(lowestFirst.begin(), lowestFirst.end(), Shown));
            EXPECT_EQ(shownNow - shownBefore, c.perStep[step]) << "step " << step;
            // The shown parts must be exactly the front of the sorted list. The right number of
            // parts in the wrong order would fail here.
            for (int i = 0; i < shownNow; ++i) {
                EXPECT_TRUE(Shown(lowestFirst[static_cast<std::size_t>(i)])) << "lowest first";
            }
            EXPECT_EQ(can.marker->IsWork(), false) << "works only once every step is done";
            shownBefore = shownNow;
            w.Step();
        }
        // One step per table entry has been made, so the routine must end neither earlier nor
        // later than the table says.
        EXPECT_FALSE(build.IsRunning());
        EXPECT_TRUE(can.marker->IsWork());
        // The top part belongs to the last group and has only begun to fall. The bound of 90
        // leaves room for what it fell during the last step or two.
        EXPECT_GT(lowestFirst.back()->GetTransform().WorldPosition().y, places.back().y + 90.0f)
            << "a part seen by the camera falls from 100 units up";
        // Long enough for the group placed last to land, so every part can be compared with its
        // noted place.
        w.StepSeconds(1.1);
        for (std::size_t i = 0; i < lowestFirst.size(); ++i) {
            EXPECT_EQ(lowestFirst[i]->GetTransform().LocalScale(), glm::vec3(1.0f)) << i;
            EXPECT_NEAR(glm::distance(lowestFirst[i]->GetTransform().WorldPosition(), places[i]),
                        0.0f, 1e-4f)
                << i;
            // The can keeps its own list in build order too, so index i means the same part in
            // both lists.
            EXPECT_EQ(can.can->moveRenderers[i].Get(), lowestFirst[i]) << "kept sorted";
        }
    }
}

TEST(TrashCanBuild, APartNobodySeesIsPlacedWithoutFalling) {
    TrashWorld w;
    TrashCanParts can = w.Can();
    AnimationBuilderPart* unseen = can.buildParts[0];
    unseen->renderer = &unseen->Object().Add<engine::MeshView>(); // nothing to draw: never seen
    const glm::vec3 place = unseen->GetTransform().WorldPosition();
    can.can->DestroyPartImmediatly();
    can.can->BuildPart();
    // A few steps are far less than a fall takes, so a part that is already at its place cannot
    // have been dropped.
    w.Step(5);
    EXPECT_EQ(unseen->GetTransform().LocalScale(), glm::vec3(1.0f));
    EXPECT_NEAR(glm::distance(unseen->GetTransform().WorldPosition(), place), 0.0f, 1e-5f);
}

TEST(TrashCanEditor, TheShadowDisablerGoesOnceOnModelTrashWithTheMeshesBelowIt) {
    TrashWorld w;
    TrashCanParts can = w.Can();
    // One mesh below the trash and one on the door show how far the disabler reaches.
    auto& piece = can.trash[0]->Object().Add<engine::MeshView>();
    auto& door = can.door->Object().Add<engine::MeshView>();
    ChildsCastShadowDisabler* disabler = can.can->AddChildsCastShadowDisabler();
    ASSERT_NE(disabler, nullptr);
    engine::Transform* trashParent = can.trash[0]->Parent();
    EXPECT_EQ(&disabler->Object(), &trashParent->Object()) << "on Model/Trash";
    EXPECT_EQ(can.can->AddChildsCastShadowDisabler(), disabler) << "not a second one";
    EXPECT_EQ(trashParent->Object().FindAll<ChildsCastShadowDisabler>().size(), 1u);
    // The meshes are looked at only after a step, which gives the new component time to do its
    // work.
    w.Step();
    EXPECT_FALSE(piece.CastsShadows());
    EXPECT_TRUE(door.CastsShadows()) << "only what is below Model/Trash";

    TrashCanParts other = w.Can();
    // The parent goes with everything below it, and the step lets the removal take effect before
    // the can looks for it again.
    engine::Destroy(other.trash[0]->Parent()->Object());
    w.Step();
    EXPECT_EQ(other.can->AddChildsCastShadowDisabler(), nullptr) << "no Model/Trash";
}

} // namespace
} // namespace game_tests
