// The hero's new-weapon show on the real chain (loot, new weapon, run) and the hero's real areas:
// the 3 s lock, the model shown with the effect on it, the camera's framing and return, one effect
// per show, and a show cut short, which always gives the player the hero back.

#include "tests/game/player/states/CollectWorld.h"

#include "engine/animation/Animator.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/Renderer.h"
#include "game/player/emotions/PlayerEmotions.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <vector>

namespace game_tests {
namespace {

using States = std::vector<PlayerStateController::PossibleState>;
// NewWeapon carries false, so the chain's evaluations pass it over and it runs when something
// forces it. LootTrash stands ahead of it, which lets a target found during a show cut the show
// short.
const States ShowChain = {
    {StatesEnum::LootTrash, true}, {StatesEnum::NewWeapon, false}, {StatesEnum::Idle, true}};

// The collect world with the show's chain, an effect template on the hero and the main camera
// standing 6 m east of the hero and 8 m up.
class ShowWorld {
public:
    // The collect world is complete before this body runs, so the hero and camera rig exist. The
    // template has to be on the hero before a show is forced, because each show copies its effect
    // from it.
    ShowWorld() {
        engine::SceneObject& sparkle = engine::SceneObject::Create("New Weapon Sparkle");
        effectTemplate = &sparkle.Add<engine::ParticleEmitter>();
        c.w.Hero().newMelleeWeaponParticle = engine::Ref<engine::ParticleEmitter>(effectTemplate);
        // The offset is taken from where the hero stands. The height matters to the turning test:
        // a hero that aimed at the camera itself would tilt upwards.
        c.w.view->GetTransform().SetWorldPosition(c.At(6.0f, 0.0f) + glm::vec3(0.0f, 8.0f, 0.0f));
    }

    // Searches the driver's own list by type, so the state can be inspected while it is not
    // running, for example after a cut. The driver keeps ownership, and the reference must not
    // outlive this world.
    PlayerNewWeaponState& Show() const {
        for (const auto& state : c.w.rig->states->States()) {
            if (auto* show = dynamic_cast<PlayerNewWeaponState*>(state.get())) {
                return *show;
            }
        }
        // A reference cannot report "none", so a chain without the show stops the test here.
        throw std::logic_error("no new-weapon state in the chain");
    }
    bool Showing() const { return c.RunningAs<PlayerNewWeaponState>() != nullptr; }
    // The whole hero is back in the player's hands: joystick, marker, driver, collider.
    ::testing::AssertionResult InPlayersHands() const {
        // Each part is checked even after one has failed, so a single run names everything still
        // held: with control and collider missing the message reads "off: control collider".
        const HeroRig& rig = *c.w.rig;
        std::string missing;
        if (!rig.hero->IsPlayerControl()) {
            missing += " control";
        }
        if (!rig.move->IsWork()) {
            missing += " joystick";
        }
        if (!rig.marker->IsWork()) {
            missing += " marker";
        }
        if (!rig.states->IsWork()) {
            missing += " driver";
        }
        if (!rig.mover->IsEnabled()) {
            missing += " collider";
        }
        if (missing.empty()) {
            return ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure() << "off:" << missing;
    }
    CameraStates Camera() const { return c.w.camera->CurStateKey(); }
    // Walks east with the stick for `frames` frames; how far the hero went.
    float Walk(int frames) {
        // Gives the straight distance on the ground between start and end, leaving height out. The
        // stick is released before the return, so frames stepped later do not go on walking the
        // hero.
        const glm::vec3 from = c.w.rig->Position();
        engine::Joystick::Set({1.0f, 0.0f});
        c.Step(frames);
        engine::Joystick::Release();
        const glm::vec3 to = c.w.rig->Position();
        return glm::length(glm::vec2(to.x - from.x, to.z - from.z));
    }
    // Steps until the show is over and the effect's shrink has ended.
    void FinishShow() {
        // The limit of 3.5 s leaves room for the 3 s show and its set-up frame. The ten frames
        // afterwards outlast the 0.1 s shrink, which three frames bring about half way.
        EXPECT_TRUE(c.w.StepUntil([&] { return !Showing(); }, 3.5));
        c.Step(10);
    }

    // Declared first, so it is built before the constructor body uses it. The template pointer
    // below does not own its emitter, which belongs to a scene object.
    CollectWorld c{ShowChain};
    engine::ParticleEmitter* effectTemplate = nullptr;
};

TEST(NewWeaponShow, TheHeroIsLockedForThreeSecondsAndAFrameThenRunsWithTheCameraFollowing) {
    ShowWorld world;
    ASSERT_TRUE(world.c.placed);
    CharactersWeaponController& weapons = world.c.Weapons();
    // The callback captures this counter by reference, so it is declared outside the show and read
    // after it. A count rather than a flag catches a second call.
    int ended = 0;
    // The upper body was turned to something before the show.
    engine::SceneObject& lookedAt = engine::SceneObject::Create("Looked At");
    // Without a target set beforehand, the null check below would pass even if the show never
    // cleared it.
    world.c.w.rig->body.animation->SetBodyLookTarget(&lookedAt.GetTransform());
    weapons.NewMelleeWeaponAnimation([&] { ++ended; });
    ASSERT_TRUE(world.Showing()) << "forced at once";
    PlayerNewWeaponState& show = world.Show();
    EXPECT_FALSE(world.c.w.Hero().IsPlayerControl());
    EXPECT_EQ(world.Camera(), CameraStates::NewWeapon);
    EXPECT_EQ(world.c.w.rig->body.animation->BodyLookTarget(), nullptr);

    // Taken before the stick is pushed and before the set-up frame, so a slip in that first frame
    // counts as movement too.
    const glm::vec3 start = world.c.w.rig->Position();
    engine::Joystick::Set({1.0f, 0.0f});
    world.c.Step(1);
    EXPECT_EQ(world.c.w.rig->body.animator->CurrentStateName(0), "NewWeapon");
    // The clock starts after the frame in which the animator enters its NewWeapon state, since the
    // 3 s are counted from there.
    const double shown = world.c.w.Now();
    // The stick is held all along; measured at the end of every frame the show lasted.
    float moved = 0.0f;
    // The position is read before each step, so the frame that ends the show is left out: the hero
    // may already walk in it. The time limit keeps a show that never ends from hanging the test.
    while (world.Showing() && world.c.w.Now() - shown < 3.5) {
        moved = std::max(moved, glm::distance(world.c.w.rig->Position(), start));
        world.c.Step(1);
    }
    ASSERT_FALSE(world.Showing());
    // Time advances in whole frames, so the end may be seen one frame late. One and a half frames
    // allow that but not two.
    EXPECT_NEAR(world.c.w.Now() - shown, PlayerNewWeaponState::ShowSeconds,
                1.5 * CollectWorld::Frame)
        << "the animation's 3 s after the set-up frame";
    EXPECT_LT(moved, 1e-3f) << "the hero never moved during the show";
    EXPECT_EQ(ended, 1) << "the announcement's end came 2 s in";

    EXPECT_NE(world.c.RunningAs<PlayerRunState>(), nullptr);
    EXPECT_TRUE(world.InPlayersHands());
    EXPECT_EQ(world.Camera(), CameraStates::PlayerFollow);
    EXPECT_EQ(weapons.CurWeaponModel(), nullptr) << "the model left the hand";
    EXPECT_FALSE(show.IsStateAvailable()) << "not chosen again until forced again";
    EXPECT_TRUE(show.IsStateEnd());
    // The stick is still held from before the show, so walking must resume without a new push.
    world.c.Step(6);
    EXPECT_GT(glm::distance(world.c.w.rig->Position(), start), 0.1f) << "the stick walks again";
    engine::Joystick::Release();
    world.c.Step(60);
    EXPECT_FALSE(world.Showing()) << "the chain's evaluations never start it again";
}

// A state after the show that records being asked whether it can start.
class AskedState final : public StateBase {
public:
    std::vector<std::type_index> GetStateNeedInDataTypes() const override { return {}; }
    // Null differs from the state itself, so a show that passed on this answer instead of the
    // pointer would fail the comparison as well as the count.
    StateBase* CheckStateCanStart() override {
        ++asked;
        return nullptr;
    }
    int asked = 0;
};

TEST(NewWeaponShow, UnavailableItHandsOverToTheNextStateWithoutAskingItsCheck) {
    // Built without a hero or driver: the check has to work from the availability flag and the
    // next state alone.
    PlayerNewWeaponState show;
    AskedState next;
    EXPECT_EQ(show.CheckStateCanStart(), &show) << "last in its chain: itself";
    show.SetNextState(&next);
    EXPECT_EQ(show.CheckStateCanStart(), &next);
    EXPECT_EQ(next.asked, 0) << "the next state is returned itself, unchecked";
    show.SetIsStateAvailable(true);
    EXPECT_EQ(show.CheckStateCanStart(), &show) << "available: itself, whatever the areas hold";
    EXPECT_EQ(next.asked, 0);
}

TEST(NewWeaponShow, TheHeroTurnsInASecondToFaceTheCameraAtItsOwnHeight) {
    ShowWorld world;
    ASSERT_TRUE(world.c.placed);
    // Starts the hero turned away from the camera, so there is a turn left to catch half a second
    // in.
    world.c.w.Hero().GetTransform().SetWorldEuler({0.0f, 180.0f, 0.0f});
    world.c.Weapons().NewRangeWeaponAnimation({});
    world.c.w.world.StepSeconds(0.5);
    const glm::vec3 halfWay = world.c.w.Hero().GetTransform().Forward();
    // 0.99 is the cosine of about 8 degrees, so the hero must still be at least that far from
    // facing east.
    EXPECT_LT(halfWay.x, 0.99f) << "still turning half a second in";
    world.c.w.world.StepSeconds(0.55);
    const glm::vec3 facing = world.c.w.Hero().GetTransform().Forward();
    EXPECT_NEAR(facing.x, 1.0f, 1e-3f) << "towards the camera 6 m east";
    // Aimed straight from its root at the camera's starting place, 6 m east and 8 m up, the
    // heading would be 0.6 east and 0.8 up.
    EXPECT_NEAR(facing.y, 0.0f, 1e-3f) << "level, though the camera is 8 m up";
}

// ToolPutAway takes the tool and then hides it, which tells a show that looks at the hand now from
// one that remembers what was once held.
enum class InHand { Nothing, Tool, ToolPutAway };

struct ModelCase {
    const char* name;
    bool melee;
    InHand before;
    // The template the shown model was made from, and the hand that holds it.
    const char* shownTemplate;
    bool inMeleeHand;
};

// Both tool rows announce a ranged weapon. The held tool must win over it and stay in the melee
// hand, while after putting the tool away the pistol must appear as if there had been none.
const std::vector<ModelCase> modelCases = {
    {"a melee upgrade shows the melee weapon", true, InHand::Nothing, "Knife", true},
    {"a ranged upgrade shows the ranged weapon", false, InHand::Nothing, "Pistol", false},
    {"a tool in hand is shown instead", false, InHand::Tool, "Pipe", true},
    {"a tool already put away is not", false, InHand::ToolPutAway, "Pistol", false},
};

TEST(NewWeaponShow, ShowsTheAnnouncedWeaponOrTheToolInHandWithTheEffectOnIt) {
    for (const ModelCase& c : modelCases) {
        SCOPED_TRACE(c.name);
        // A fresh world for every row, so no weapon, tool or effect is carried over from the row
        // before.
        ShowWorld world;
        ASSERT_TRUE(world.c.placed);
        CharactersWeaponController& weapons = world.c.Weapons();
        WeaponModelBase* tool = nullptr;
        if (c.before != InHand::Nothing) {
            tool = weapons.TakeSomeMelleeWeapon(
                *world.c.prefabs->fishRodModel->Find<WeaponModelBase>());
            ASSERT_NE(tool, nullptr);
        }
        if (c.before == InHand::ToolPutAway) {
            weapons.HideAllWeapon();
            // Clearing the pointer skips the identity check below, which applies to a tool still
            // in hand.
            tool = nullptr;
        }
        c.melee ? weapons.NewMelleeWeaponAnimation({}) : weapons.NewRangeWeaponAnimation({});
        ASSERT_TRUE(world.Showing());
        WeaponModelBase* shown = world.Show().ShownModel();
        ASSERT_NE(shown, nullptr);
        // Searching backwards from index 0 can match nowhere else, so this is a starts-with test:
        // a name may carry a suffix after "Knife" but nothing before it.
        EXPECT_EQ(shown->Object().Name().rfind(c.shownTemplate, 0), 0u) << shown->Object().Name();
        EXPECT_EQ(weapons.CurWeaponModel(), shown);
        if (tool != nullptr) {
            EXPECT_EQ(shown, tool) << "the tool itself, not a copy";
        }
        engine::Transform* hand = shown->GetTransform().Parent();
        ASSERT_NE(hand, nullptr);
        EXPECT_EQ(hand->Object().Find<MelleeWeaponHandPoint>() != nullptr, c.inMeleeHand);

        // The effect stands at the centre of the box around the model's position and its mesh.
        engine::ParticleEmitter* effect = world.Show().Effect();
        ASSERT_NE(effect, nullptr);
        // The show destroys its effect at the end, so using the template itself would leave
        // nothing to copy for the next show.
        EXPECT_NE(effect, world.effectTemplate);
        EXPECT_TRUE(effect->IsPlaying());
        // The model has grown to its size and the hero has turned: the hand stands still, so the
        // frame the effect follows in is the frame measured.
        world.c.w.world.StepSeconds(1.1);
        // The mesh is added in the middle of the show, so the effect can match the new centre only
        // if the box is measured again while the show runs.
        engine::SceneObject& blade = engine::SceneObject::Create("Blade", &shown->GetTransform());
        blade.GetTransform().SetLocalPosition({0.0f, 0.0f, 1.0f});
        engine::MeshView& mesh = blade.Add<engine::MeshView>();
        mesh.SetMesh("Blade_01");
        // With the blade 1 along the model's forward and the mesh centre 0.5 further, the mesh is
        // centred 1.5 from the hand at unit scale. That pulls the centre of the whole box clearly
        // away from the hand.
        mesh.SetLocalBounds({{0.0f, 0.0f, 0.5f}, {0.1f, 0.1f, 0.5f}});
        world.c.Step(1);
        const glm::vec3 at = shown->GetTransform().WorldPosition();
        // Begins as a box of no size at the model's position. A default box could draw the world's
        // origin into the result.
        engine::Bounds around{at, glm::vec3(0.0f)};
        around.Encapsulate(mesh.Bounds());
        EXPECT_GT(glm::distance(around.center, at), 0.5f) << "the mesh reaches out of the hand";
        EXPECT_LT(glm::distance(effect->GetTransform().WorldPosition(), around.center), 1e-4f);
        world.FinishShow();
        EXPECT_EQ(weapons.CurWeaponModel(), nullptr);
    }
}

TEST(NewWeaponShow, EachShowMakesItsOwnEffectAndDestroysItAfterShrinkingIt) {
    ShowWorld world;
    ASSERT_TRUE(world.c.placed);
    const engine::Ref<engine::ParticleEmitter> templateRef(world.effectTemplate);
    // These handles read null once their emitter is destroyed, where raw pointers would dangle.
    std::vector<engine::Ref<engine::ParticleEmitter>> made;
    for (int show = 0; show < 2; ++show) {
        SCOPED_TRACE(show);
        world.c.Weapons().NewMelleeWeaponAnimation({});
        ASSERT_TRUE(world.Showing());
        engine::ParticleEmitter* effect = world.Show().Effect();
        ASSERT_NE(effect, nullptr);
        for (const auto& earlier : made) {
            EXPECT_EQ(earlier.Get(), nullptr) << "the earlier effect is gone";
        }
        made.emplace_back(effect);
        ASSERT_TRUE(world.c.w.StepUntil([&] { return !world.Showing(); }, 3.5));
        EXPECT_EQ(world.Show().Effect(), nullptr) << "let go when the show ends";
        ASSERT_NE(made.back().Get(), nullptr) << "but still shrinking";
        std::vector<float> scales;
        for (int frame = 0; frame < 3; ++frame) {
            world.c.Step(1);
            ASSERT_NE(made.back().Get(), nullptr);
            scales.push_back(made.back()->GetTransform().LocalScale().x);
        }
        for (std::size_t i = 1; i < scales.size(); ++i) {
            // With frames of a sixtieth of a second each step takes about 0.167 off the scale, so
            // three frames leave about half. An eased shrink would give unequal steps.
            EXPECT_NEAR(scales[i - 1] - scales[i], CollectWorld::Frame / 0.1, 1e-3)
                << "linear over 0.1 s: the same share every frame";
        }
        const float half = scales.back();
        EXPECT_GT(half, 0.2f);
        EXPECT_LT(half, 0.8f) << "linear, half way";
        world.c.w.world.StepSeconds(0.1);
        EXPECT_EQ(made.back().Get(), nullptr) << "destroyed once it has shrunk";
    }
    EXPECT_NE(templateRef.Get(), nullptr) << "the template stays";
}

TEST(NewWeaponShow, AShowForcedWhileTheLastEffectShrinksMakesAndKeepsItsOwn) {
    ShowWorld world;
    ASSERT_TRUE(world.c.placed);
    world.c.Weapons().NewMelleeWeaponAnimation({});
    // Taken while the show runs, because the state lets go of its effect when the show ends.
    const engine::Ref<engine::ParticleEmitter> first(world.Show().Effect());
    ASSERT_TRUE(world.c.w.StepUntil([&] { return !world.Showing(); }, 3.5));
    ASSERT_NE(first.Get(), nullptr) << "shrinking";
    world.c.Weapons().NewRangeWeaponAnimation({});
    ASSERT_TRUE(world.Showing());
    const engine::Ref<engine::ParticleEmitter> second(world.Show().Effect());
    ASSERT_NE(second.Get(), nullptr);
    EXPECT_NE(second.Get(), first.Get());
    // Twice the shrink time, so the end of the first shrink falls inside the second show. If that
    // end acted on the state's current effect, it would destroy the new one.
    world.c.w.world.StepSeconds(0.2);
    EXPECT_EQ(first.Get(), nullptr);
    EXPECT_NE(second.Get(), nullptr) << "the new show's effect outlives the old one's shrink";
    EXPECT_EQ(world.Show().Effect(), second.Get());
    EXPECT_FLOAT_EQ(second->GetTransform().LocalScale().x, 1.0f);
}

// What cuts the show short: a state of higher priority finding a target, the player getting
// control back from a scripted scene, or Idle forced by a pushed item.
enum class Cut { TrashCanArrives, ControlHandedBack, IdleForced };

// The last flag runs a whole show before the one that is cut, so anything the finished show left
// behind would surface in the second.
struct CutCase {
    const char* name;
    Cut cut;
    bool afterAFinishedShow;
};

const std::vector<CutCase> cutCases = {
    {"a trash can comes in reach", Cut::TrashCanArrives, false},
    {"control is handed back", Cut::ControlHandedBack, false},
    {"Idle is forced", Cut::IdleForced, false},
    {"a trash can, after a finished show", Cut::TrashCanArrives, true},
    {"control handed back, after a finished show", Cut::ControlHandedBack, true},
    {"Idle forced, after a finished show", Cut::IdleForced, true},
};

TEST(NewWeaponShow, AShowCutShortAlwaysGivesTheHeroBackWithTheCameraFollowingAndAnEmptyHand) {
    for (const CutCase& c : cutCases) {
        SCOPED_TRACE(c.name);
        ShowWorld world;
        ASSERT_TRUE(world.c.placed);
        CharactersWeaponController& weapons = world.c.Weapons();
        if (c.afterAFinishedShow) {
            weapons.NewMelleeWeaponAnimation({});
            world.FinishShow();
            ASSERT_TRUE(world.InPlayersHands());
        }
        weapons.NewRangeWeaponAnimation({});
        ASSERT_TRUE(world.Showing());
        // One second in, the show is well under way and the announcement's end, due at 2 s, has
        // not come yet.
        world.c.w.world.StepSeconds(1.0);
        ASSERT_TRUE(world.Showing());
        engine::Ref<engine::ParticleEmitter> effect(world.Show().Effect());
        switch (c.cut) {
        case Cut::TrashCanArrives:
            // The can has to be noticed by an evaluation, so this case steps frames until the loot
            // state runs. The other two cuts must take effect within the call, as no frame passes
            // before the checks.
            world.c.Loot<ItemInteractableObjectMarker>("Can", 1.0f, 0.0f, 1000.0f);
            ASSERT_TRUE(world.c.StepUntilRunning<PlayerItemsCollectState>(0.2))
                << "the loot state takes over, not a run state forced in the middle of the swap";
            break;
        case Cut::ControlHandedBack:
            world.c.w.Hero().PlayerAIControll(true);
            break;
        case Cut::IdleForced:
            world.c.w.rig->states->SetState(StatesEnum::Idle, 0.0f);
            break;
        }
        EXPECT_FALSE(world.Showing());
        EXPECT_FALSE(world.Show().IsShowing());
        EXPECT_TRUE(world.InPlayersHands());
        EXPECT_EQ(world.Camera(), CameraStates::PlayerFollow);
        // After the can's arrival the loot state is the one running, so the run state is expected
        // for the other cuts.
        if (c.cut != Cut::TrashCanArrives) {
            EXPECT_NE(world.c.RunningAs<PlayerRunState>(), nullptr);
        }
        EXPECT_EQ(weapons.CurWeaponModel(), nullptr) << "the shown pistol left the hand";
        world.c.Step(10);
        EXPECT_EQ(effect.Get(), nullptr) << "the effect went with the show";
        EXPECT_GT(world.Walk(10), 0.2f) << "the stick walks the hero";
        // Gives the periodic evaluations a second in which a show still marked available would be
        // picked again.
        world.c.w.world.StepSeconds(1.0);
        EXPECT_FALSE(world.Showing()) << "the show does not start over";
        EXPECT_TRUE(world.InPlayersHands());
    }
}

TEST(NewWeaponShow, ACelebrationThatCutsTheShowShortKeepsTheHeroUntilItEnds) {
    ShowWorld world;
    ASSERT_TRUE(world.c.placed);
    world.c.Weapons().NewMelleeWeaponAnimation({});
    world.c.w.world.StepSeconds(0.5);
    world.c.w.rig->emotions->PlayPowerfulAnimation();
    world.c.w.world.StepSeconds(0.15);
    EXPECT_FALSE(world.Showing()) << "the pose forced Idle";
    // A show that ends normally hands the hero back. Here that must not happen, because the
    // celebration has taken hold of the hero in the meantime.
    EXPECT_FALSE(world.c.w.Hero().IsPlayerControl()) << "the celebration holds the hero";
    EXPECT_EQ(world.Camera(), CameraStates::NewWeapon) << "the pose's framing";
    EXPECT_LT(world.Walk(10), 1e-3f);
    // The pose has already been running for 0.15 s and the ten walked frames, so a full pose
    // length more is certain to pass its end.
    world.c.w.world.StepSeconds(PlayerEmotions::PoseSeconds);
    EXPECT_TRUE(world.InPlayersHands()) << "given back by the celebration";
    EXPECT_EQ(world.Camera(), CameraStates::PlayerFollow);
}

} // namespace
} // namespace game_tests
