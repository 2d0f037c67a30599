// The hero's large-attack marker on the placed hero: the sprite laid under the hero, its heading
// easing toward the nearest living attacker a tenth of the way each frame, a dead attacker
// dropped within half a second, the marker hidden while it has no living attacker to point at,
// and its shrinking away when the attack ends.

#include "tests/support/game/HeroWorld.h"

#include "engine/render/Renderer.h"
#include "game/characters/gangs/AICharacterController.h"
#include "game/player/combat/PlayerLargeAttackMarker.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace game_tests {
namespace {

// 30 of these make the half second between two passes over the attackers, which is where the frame
// limits in the tests come from.
constexpr double Frame = 1.0 / 60.0;
// The x and y of the marker's rotation; the heading takes the place of z. The quarter turn about x
// lays the upright sprite on the ground.
const glm::vec3 Flat{90.0f, 0.0f, 0.0f};

// A placed hero with its marker made ready for an attack. Tests call Attack or StopAttack on the
// marker, step frames and then look at the angle, the nearest enemy and the shown object. The
// pointer can be null if the hero has no marker, so each test asserts it first.
class MarkerWorld {
public:
    // The hero must be placed before its marker can be looked up. Sprite, rotation and scale are
    // set before the first Attack, which builds the marker from them. The null check leaves a
    // missing marker to the test's own assertion instead of crashing here.
    MarkerWorld() {
        w.StartAndPlace();
        marker = w.Hero().largeAttackMarker.Get();
        if (marker != nullptr) {
            marker->markerSprite = std::make_shared<engine::Texture>("LargeAttackArrow");
            marker->flatRotation = Flat;
            marker->startScale = 1.5f;
        }
        w.world.StepFrames(2);
    }
    // The body runs before the members go, so it sees the errors logged up to the end of the test
    // but not those of the teardown.
    ~MarkerWorld() {
        EXPECT_EQ(w.world.log.Count(engine::LogLevel::Error), 0u) << "nothing logged an error";
    }

    glm::vec3 Hero() const { return w.rig->hero->GetPosition(); }
    // The offset is taken from where the hero stands at the time of the call, so distance and
    // heading follow straight from it.
    engine::Ref<AICharacterController> Attacker(const std::string& name, glm::vec3 offset) {
        engine::SceneObject& object = engine::SceneObject::Create(name);
        object.GetTransform().SetWorldPosition(Hero() + offset);
        return object.Add<AICharacterController>();
    }
    void Step(int frames = 1) { w.world.StepFrames(frames, Frame); }
    // Null both when there is no marker object and when there is one that is switched off. Tests
    // that must tell these apart also check MarkerTransform.
    engine::SceneObject* Shown() const {
        engine::Transform* placed = marker->MarkerTransform();
        return placed != nullptr && placed->Object().IsActiveSelf() ? &placed->Object() : nullptr;
    }

    HeroWorld w;
    // A plain pointer that does not notice destruction, so a test that destroys the component sets
    // it to null.
    PlayerLargeAttackMarker* marker = nullptr;
};

// Degrees, with 0 for straight ahead along +z and growing to the left, toward -x.
struct HeadingCase {
    const char* name;
    glm::vec3 offset;
    float heading;
};

class LargeAttackMarkerHeading : public ::testing::TestWithParam<HeadingCase> {};

TEST_P(LargeAttackMarkerHeading, TheMarkerLiesUnderTheHeroAndEasesATenthOfTheWayEachFrame) {
    const HeadingCase& c = GetParam();
    // The angle is checked by itself first, so a wrong formula can be told from a wrong easing.
    EXPECT_NEAR(PlayerLargeAttackMarker::PointingAngle(c.offset), c.heading, 1e-3f);
    MarkerWorld world;
    ASSERT_NE(world.marker, nullptr) << "the hero found its marker among its parts";
    EXPECT_EQ(world.marker, world.w.rig->largeAttackMarker);
    world.marker->Attack({world.Attacker("Attacker", c.offset)});
    engine::Transform* placed = world.marker->MarkerTransform();
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->Object().Name(), "LargeAttackMarker");
    EXPECT_EQ(placed->LocalScale(), glm::vec3(1.5f));
    auto* sprite = placed->Object().Find<engine::SpriteView>();
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->Sprite(), "LargeAttackArrow");
    EXPECT_EQ(world.Shown(), nullptr) << "hidden until the follow has placed and turned it";

    // The angle starts at 0 and closes a tenth of the gap per frame. For a heading of 90 that
    // gives 9, 17.1, 24.39, and after 40 frames about 1.5 percent is left. There is no wrap at
    // 360: toward 270 it climbs the long way through 180.
    float expected = 0.0f;
    for (int frame = 1; frame <= 40; ++frame) {
        world.Step();
        expected += (c.heading - expected) * 0.1f;
        ASSERT_NEAR(world.marker->Angle(), expected, 0.01f) << "frame " << frame;
    }
    ASSERT_NE(world.Shown(), nullptr);
    EXPECT_NEAR(glm::distance(placed->WorldPosition(), world.Hero()), 0.0f, 1e-4f);
    const glm::quat turned = engine::EulerToQuat({Flat.x, Flat.y, world.marker->Angle()});
    // A quaternion and its negative are the same rotation, so the absolute value of the dot
    // product is compared with 1.
    EXPECT_NEAR(std::abs(glm::dot(placed->WorldRotation(), turned)), 1.0f, 1e-5f)
        << "laid flat, the angle about its own z";
}

INSTANTIATE_TEST_SUITE_P(
    Directions, LargeAttackMarkerHeading,
    ::testing::Values(HeadingCase{"Ahead", {0.0f, 0.0f, 3.0f}, 0.0f},
                      HeadingCase{"AheadLeft", {-2.0f, 0.0f, 2.0f}, 45.0f},
                      HeadingCase{"Left", {-3.0f, 0.0f, 0.0f}, 90.0f},
                      HeadingCase{"Behind", {0.0f, 0.0f, -3.0f}, 180.0f},
                      HeadingCase{"Right", {3.0f, 0.0f, 0.0f}, 270.0f},
                      // The height counts in the distance: a rise turns it toward +x.
                      HeadingCase{"RightAndAbove", {2.0f, 2.0f, 0.0f}, 315.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LargeAttackMarker, ADeadAttackerIsDroppedWithinHalfASecondAndTheMarkerTurnsToTheNext) {
    MarkerWorld world;
    ASSERT_NE(world.marker, nullptr);
    auto farOne = world.Attacker("Far", {0.0f, 0.0f, -4.0f});  // heading 180
    auto nearOne = world.Attacker("Near", {2.0f, 0.0f, 0.0f}); // heading 270
    // The farther one is given first, so the right answer needs the sort and cannot come from the
    // order of the list.
    world.marker->Attack({farOne, nearOne});
    EXPECT_EQ(world.marker->NearestEnemy(), &nearOne->GetTransform()) << "sorted at once";
    // After 120 frames the gap has shrunk by 0.9 to the power of 120, which leaves about a
    // thousandth of a degree of 270.
    world.Step(120);
    EXPECT_NEAR(world.marker->Angle(), 270.0f, 0.01f);

    nearOne->isDeath = true;
    int frames = 0;
    // The limit of 60 frames ends the loop if the dead attacker is never dropped; the check below
    // then fails instead of the test hanging.
    while (world.marker->NearestEnemy() != &farOne->GetTransform() && frames < 60) {
        world.Step();
        ++frames;
    }
    EXPECT_LE(frames, 31) << "dropped by the next pass, at most 0.5 s later";
    ASSERT_EQ(world.marker->AttackableCharacter().size(), 1u);
    // Read from the marker and not taken as 270, because the frame that dropped the dead one may
    // already have turned it.
    const float before = world.marker->Angle();
    world.Step();
    EXPECT_NEAR(world.marker->Angle(), before + (180.0f - before) * 0.1f, 0.01f);
    world.Step(120);
    EXPECT_NEAR(world.marker->Angle(), 180.0f, 0.01f);
    EXPECT_NE(world.Shown(), nullptr);
}

// Two attackers trade places right after a pass: the marker keeps pointing at the one it chose
// until the next pass, half a second later, and not before.
TEST(LargeAttackMarker, TheNearestAttackerIsPickedAgainEveryHalfSecondOfGameTime) {
    MarkerWorld world;
    ASSERT_NE(world.marker, nullptr);
    auto first = world.Attacker("First", {2.0f, 0.0f, 0.0f});
    auto second = world.Attacker("Second", {0.0f, 0.0f, -4.0f});
    world.marker->Attack({first, second});
    ASSERT_EQ(world.marker->NearestEnemy(), &first->GetTransform()) << "the pass at once";
    std::vector<int> waits;
    // Each round begins right after a pass, the first one being the pass that Attack makes at
    // once, so each wait measures one whole interval.
    for (int swap = 0; swap < 3; ++swap) {
        // The one pointed at walks off; the other comes nearer.
        engine::Transform& chosen = *world.marker->NearestEnemy();
        engine::Transform& other =
            &chosen == &first->GetTransform() ? second->GetTransform() : first->GetTransform();
        // The chosen one goes to 5 units away and the other to 1, so any pass made from now on
        // must change the choice.
        chosen.SetWorldPosition(world.Hero() + glm::vec3(0.0f, 0.0f, -5.0f));
        other.SetWorldPosition(world.Hero() + glm::vec3(1.0f, 0.0f, 0.0f));
        int frames = 0;
        while (world.marker->NearestEnemy() == &chosen && frames < 60) {
            world.Step();
            ++frames;
        }
        waits.push_back(frames);
        ASSERT_EQ(world.marker->NearestEnemy(), &other);
    }
    for (std::size_t i = 0; i < waits.size(); ++i) {
        // 30 frames make the half second, with one to spare each way for rounding. The lower limit
        // rules out picking again every frame.
        EXPECT_GE(waits[i], 29) << "swap " << i << ": a whole half second between passes";
        EXPECT_LE(waits[i], 31) << "swap " << i;
    }
}

// Sorted with a stable sort: among attackers at the same distance the first listed stays first,
// also in the marker's own list after every pass (enough of them that an unstable sort reorders).
TEST(LargeAttackMarker, AttackersAtTheSameDistanceKeepTheOrderTheyWereGivenIn) {
    MarkerWorld world;
    ASSERT_NE(world.marker, nullptr);
    PlayerLargeAttackMarker::Attackers given;
    for (int i = 0; i < 40; ++i) {
        // All stand at the same point, so every distance is equal and only the sort decides the
        // order.
        given.push_back(world.Attacker("Attacker " + std::to_string(i), {3.0f, 0.0f, 0.0f}));
    }
    world.marker->Attack(given);
    // The first round looks at the pass made inside Attack; each later one follows 31 frames,
    // enough for at least one more pass over the already sorted list.
    for (int pass = 0; pass < 3; ++pass) {
        SCOPED_TRACE(pass);
        EXPECT_EQ(world.marker->NearestEnemy(), &given.front()->GetTransform());
        const PlayerLargeAttackMarker::Attackers& kept = world.marker->AttackableCharacter();
        ASSERT_EQ(kept.size(), given.size());
        for (std::size_t i = 0; i < given.size(); ++i) {
            ASSERT_EQ(kept[i].Get(), given[i].Get()) << "entry " << i;
        }
        world.Step(31);
    }
}

TEST(LargeAttackMarker, TheMarkerIsDestroyedWithItsComponentShrinkingOrNot) {
    for (const bool shrinking : {false, true}) {
        SCOPED_TRACE(shrinking ? "shrinking" : "attacking");
        MarkerWorld world;
        ASSERT_NE(world.marker, nullptr);
        world.marker->Attack({world.Attacker("Attacker", {3.0f, 0.0f, 0.0f})});
        world.Step(3);
        // Turns null when its target is destroyed, so it can be asked afterwards where a plain
        // pointer could not.
        const engine::Ref<engine::Transform> placed(world.marker->MarkerTransform());
        ASSERT_NE(placed.Get(), nullptr);
        if (shrinking) {
            world.marker->StopAttack();
            // Two frames are too few for the shrinking to finish, so the component goes while the
            // marker is still on its way out.
            world.Step(2);
        }
        // Destroys the component and not the hero, so the marker object cannot simply go down with
        // its surroundings.
        engine::Destroy(*world.marker);
        world.marker = nullptr;
        world.Step(1);
        EXPECT_EQ(placed.Get(), nullptr) << "no marker left lying in the scene";
        // Runs past the end of the shrinking, so that a leftover step acting on the destroyed
        // marker has time to show, at the latest in the error check of the world's destructor.
        world.w.world.StepSeconds(0.5);
    }
}

// Four ways to have nobody to point at. In the first two no living attacker is ever given; in the
// last two there is one for ten frames before it is lost.
enum class Loss { NoneGiven, AllDeadWhenGiven, TheLastOneDies, TheLastOneIsDestroyed };

struct LossCase {
    const char* name;
    Loss loss;
};

class LargeAttackMarkerWithoutAttacker : public ::testing::TestWithParam<LossCase> {};

TEST_P(LargeAttackMarkerWithoutAttacker, TheMarkerHidesUntilItIsToldOfALivingOne) {
    const Loss loss = GetParam().loss;
    MarkerWorld world;
    ASSERT_NE(world.marker, nullptr);
    auto attacker = world.Attacker("Attacker", {3.0f, 0.0f, 0.0f});
    // Set before Attack, so the very first pass already meets a dead attacker.
    attacker->isDeath = loss == Loss::AllDeadWhenGiven;
    world.marker->Attack(loss == Loss::NoneGiven ? PlayerLargeAttackMarker::Attackers{}
                                                 : PlayerLargeAttackMarker::Attackers{attacker});
    world.Step(10);
    if (loss == Loss::TheLastOneDies || loss == Loss::TheLastOneIsDestroyed) {
        ASSERT_NE(world.Shown(), nullptr) << "pointing while it lives";
        if (loss == Loss::TheLastOneDies) {
            attacker->isDeath = true;
        } else {
            // Here no death flag is set: the marker has to notice that its reference has gone
            // empty.
            engine::Destroy(attacker->Object());
        }
    }
    // Just over half a second, so a pass has surely dropped the lost attacker.
    world.Step(32);
    EXPECT_EQ(world.marker->NearestEnemy(), nullptr);
    ASSERT_NE(world.marker->MarkerTransform(), nullptr) << "the marker stays for the attack";
    EXPECT_EQ(world.Shown(), nullptr) << "nothing to point at: hidden";
    const float kept = world.marker->Angle();
    EXPECT_TRUE(std::isfinite(kept));
    world.Step(30);
    EXPECT_EQ(world.Shown(), nullptr);
    // Compared exactly: with no target the easing must stop altogether, not merely become small.
    EXPECT_EQ(world.marker->Angle(), kept) << "the last heading is kept, not pointed anywhere";

    world.marker->Attack({world.Attacker("Next", {-3.0f, 0.0f, 0.0f})});
    world.Step();
    EXPECT_NE(world.Shown(), nullptr) << "a living attacker brings it back";
    // The next attack starts again from 0 whatever heading was kept before: one frame gives a
    // tenth of 90.
    EXPECT_NEAR(world.marker->Angle(), 9.0f, 0.01f) << "from 0 toward 90";
}

INSTANTIATE_TEST_SUITE_P(Cases, LargeAttackMarkerWithoutAttacker,
                         ::testing::Values(LossCase{"NoneGiven", Loss::NoneGiven},
                                           LossCase{"AllDeadWhenGiven", Loss::AllDeadWhenGiven},
                                           LossCase{"TheLastOneDies", Loss::TheLastOneDies},
                                           LossCase{"TheLastOneIsDestroyed",
                                                    Loss::TheLastOneIsDestroyed}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LargeAttackMarker, StopAttackShrinksTheMarkerAwayAndASecondAttackReplacesTheFirst) {
    MarkerWorld world;
    ASSERT_NE(world.marker, nullptr);
    auto attacker = world.Attacker("Attacker", {3.0f, 0.0f, 0.0f});
    world.marker->Attack({attacker});
    world.Step(5);
    engine::Ref<engine::Transform> first(world.marker->MarkerTransform());
    // Called with no StopAttack in between: the old marker is removed without shrinking, and a new
    // one is built.
    world.marker->Attack({attacker});
    world.Step(1);
    EXPECT_EQ(first.Get(), nullptr) << "the first marker went at once";
    engine::Ref<engine::Transform> second(world.marker->MarkerTransform());
    ASSERT_NE(second.Get(), nullptr);
    world.Step(5);

    world.marker->StopAttack();
    EXPECT_FALSE(world.marker->IsAttacking());
    const float angle = world.marker->Angle();
    world.w.world.StepSeconds(0.15);
    ASSERT_NE(second.Get(), nullptr);
    const float half = second->LocalScale().x;
    // Halfway through, ease in sine has covered 1 - cos(45°), about 0.29, which leaves a scale
    // near 1.06. A linear shrink would be at 0.75, below the limit of 0.9.
    EXPECT_GT(half, 1.5f * 0.6f) << "ease in sine: slower than linear at first";
    EXPECT_LT(half, 1.5f);
    EXPECT_EQ(world.marker->Angle(), angle) << "the follow stopped";
    world.w.world.StepSeconds(0.2);
    EXPECT_EQ(second.Get(), nullptr) << "destroyed once shrunk";
    world.marker->StopAttack(); // twice: nothing left to stop
}

} // namespace
} // namespace game_tests
