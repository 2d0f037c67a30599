// The cloth drop and its pickup: the bar filled hit by hit and the one release per arming, the
// bar's background by rarity, Hide, the landing on the mesh (or at the drop without one), the
// pickup collected only by the hero (also one standing inside when it comes on), its flight, the
// burst, the piece worn and owned, the "Clothes_" report with its counter, and the model placed
// on its root with the rarity's glow.

#include "tests/game/characters/cloth/ClothDropWorld.h"
#include "tests/support/NavFloor.h"
#include "tests/support/game/RealServices.h"

#include "engine/pool/ObjectPool.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/shop_ads/AnalyticsController.h"
#include "sdk/Analytics.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <cmath>

namespace game_tests {
namespace {

// Used as slack on timed waits: a stage that lasts exactly 1 s is checked after one or two frames
// more, so rounding in the last step can't decide the result.
constexpr double Frame = 1.0 / 60.0;
// The pickups under test lie within 6 m of the origin and their trigger has a radius of 1 m, so a
// character parked here is outside each of them.
const glm::vec3 Far{30.0f, 0.0f, 0.0f};

class ClothDropTest : public ::testing::Test {
protected:
    ClothDropTest() { w.world.StepFrames(1); }

    // The callback adds to a counter that Arm does not reset, so a test that arms twice reads the
    // sum over both armings.
    void Arm(DropClothData piece) {
        w.drop->Initialization(std::move(piece), [this] { ++released; });
    }
    // Goes through the Damagable that the drop's marker points at, the way a real blow would. The
    // release happens inside this call when the last hit lands, so tests may check it without
    // stepping a frame.
    void Hit() { w.hitPoints->Damage(5.0f, false); }

    ClothDropWorld w;
    int released = 0;
};

TEST_F(ClothDropTest, ThreeHitsFillTheBarOneByOneAndReleaseThePieceOnceEvenWhenHitAgain) {
    engine::Ref<engine::SceneObject> floor(test_support::MakeNavFloor(40.0f).Object());
    w.world.StepFrames(2);
    Arm(w.Piece());
    EXPECT_TRUE(w.drop->IsCollectable());
    // The fill is a fraction from 0 to 1, while the maximum is the drop's interactableNeedCount,
    // set to 3 in the test world.
    EXPECT_EQ(w.bar->TargetFill(), 0.0f);
    EXPECT_EQ(w.bar->MaxValue(), 3.0f);
    struct Step {
        float fill;
        int released;
        bool pickup;
    };
    // Each hit takes 1 whatever it deals: 1, 2, 3 of 3, then the release; a fourth hit and the
    // death events it raises again do nothing.
    const std::vector<Step> steps = {
        {1.0f / 3.0f, 0, false}, {2.0f / 3.0f, 0, false}, {1.0f, 1, true}, {1.0f, 1, true}};
    // The last two rows are equal on purpose. If the death raised again by the fourth hit released
    // once more, that row would read 2 releases and 2 pickups.
    for (std::size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(i + 1);
        Hit();
        w.world.StepFrames(1);
        EXPECT_NEAR(w.bar->TargetFill(), steps[i].fill, 1e-5f);
        EXPECT_EQ(released, steps[i].released);
        EXPECT_EQ(w.Pickups().size(), steps[i].pickup ? 1u : 0u);
    }
    EXPECT_FALSE(w.drop->IsCollectable());
    EXPECT_TRUE(w.drop->IsCollected());
    EXPECT_FALSE(w.wornHat->Object().IsActiveSelf()) << "the piece is off the wearer's body";
    // A second death (the marker's hit points run out again) releases nothing either.
    w.hitPoints->Initialization(w.drop, 10, 1.0f, 1.0f, 1.0f, nullptr);
    // The hit points were initialized afresh just above, so this hit brings them down anew,
    // whereas the fourth hit of the loop met points that had already run out. Both ways must leave
    // the single release alone.
    Hit();
    w.world.StepFrames(1);
    EXPECT_EQ(released, 1);
    EXPECT_EQ(w.Pickups().size(), 1u);
}

TEST_F(ClothDropTest, NothingIsReleasedBeforeTheFirstArmingOrAfterHide) {
    Hit();
    w.world.StepFrames(1);
    EXPECT_TRUE(w.Pickups().empty()) << "a hit before any arming";
    Arm(w.Piece());
    Hit();
    // Hidden with one of three hits counted. The bar keeps its 1/3 afterwards, which lets the
    // check below show that later hits are ignored.
    w.drop->Hide();
    EXPECT_FALSE(w.drop->IsCollectable());
    // Together with the hit before Hide these two make three, the number that would release the
    // piece if the drop were still armed.
    Hit();
    Hit();
    w.world.StepFrames(1);
    EXPECT_NEAR(w.bar->TargetFill(), 1.0f / 3.0f, 1e-5f) << "hits on a hidden drop do not count";
    EXPECT_EQ(released, 0) << "the hit points ran out on a disarmed drop";
    EXPECT_TRUE(w.Pickups().empty());
    // The mesh on the wearer goes off with the release, not with the arming, so a hidden drop
    // leaves the hat on.
    EXPECT_TRUE(w.wornHat->Object().IsActiveSelf());
    // Armed again (the owner died again), it counts from 0.
    Arm(w.Piece());
    for (int i = 0; i < 3; ++i) {
        Hit();
    }
    EXPECT_EQ(released, 1);
}

TEST_F(ClothDropTest, TheBarsBackgroundIsTheFirstRowOfThePiecesRarity) {
    auto uncommon = std::make_shared<engine::Texture>();
    // A second texture under the same rarity, listed last in the table, so the check can tell a
    // search that stops at the first match from one that lets later rows win.
    auto uncommonToo = std::make_shared<engine::Texture>();
    auto rare = std::make_shared<engine::Texture>();
    auto before = std::make_shared<engine::Texture>();
    w.drop->clothRarityProggressBarBG = {{ClothRarityEnum::Uncommon, uncommon},
                                         {ClothRarityEnum::Rare, rare},
                                         {ClothRarityEnum::Uncommon, uncommonToo}};
    struct Case {
        const char* name;
        SkinType skin;
        engine::AssetRef<engine::Texture> expected;
    };
    const std::vector<Case> cases = {
        {"uncommon: the first of its two rows", SkinType::Biker, uncommon},
        {"rare", SkinType::Punk, rare},
        {"common has no row: none", SkinType::Player1, nullptr},
        {"a piece the catalogue lacks: none", SkinType::Hippi, nullptr},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        // Each case starts from a known other sprite. The two cases that expect none thus prove
        // that arming clears the background, and does not just leave it as it was.
        w.bar->changedBGImage->SetSprite(before);
        Arm(w.Piece(row.skin));
        EXPECT_EQ(w.bar->changedBGImage->Sprite(), row.expected);
    }
}

TEST_F(ClothDropTest, ThePickupLandsOnTheMeshWithinItsRingOrAtTheDropWithoutAMesh) {
    // Off the origin, so that a landing point worked out without the drop's own position would
    // fail.
    w.drop->GetTransform().SetWorldPosition({2.0f, 0.0f, -1.0f});
    EXPECT_EQ(w.drop->FindLandingPoint(), glm::vec3(2.0f, 0.0f, -1.0f)) << "no mesh in 100 tries";

    test_support::MakeNavFloor(40.0f);
    w.world.StepFrames(2);
    // With the test world's numbers the ring runs from 1.5 - 0.5 = 1 m to 2.5 + 0.5 = 3 m: the
    // offset range, widened on both sides by the radius of the sphere.
    const float inner = w.drop->minMaxDropOffset.x - w.drop->dropSphereRadius;
    const float outer = w.drop->minMaxDropOffset.y + w.drop->dropSphereRadius;
    for (int i = 0; i < 40; ++i) {
        const glm::vec3 landing = w.drop->FindLandingPoint();
        // Subtracts the drop's position (2, -1) in the ground plane, so the length is the flat
        // distance from the drop. Height is checked on its own above the ring checks.
        const glm::vec2 flat(landing.x - 2.0f, landing.z + 1.0f);
        EXPECT_NEAR(landing.y, 0.0f, 0.3f) << "on the mesh";
        EXPECT_GE(glm::length(flat), inner - 0.05f);
        EXPECT_LE(glm::length(flat), outer + 0.05f);
    }

    // The released pickup flies there in 1 s and only then becomes collectable.
    Arm(w.Piece());
    for (int i = 0; i < 3; ++i) {
        Hit();
    }
    ASSERT_EQ(w.Pickups().size(), 1u);
    // The pickup exists as soon as the third hit returns. No frame has run since, so the height
    // read next is the start of the flight and not a point along it.
    DropClothItem& pickup = *w.Pickups()[0];
    EXPECT_NEAR(pickup.GetTransform().WorldPosition().y, 1.0f, 1e-4f) << "starts 1 m up";
    // The area stays off in flight, so a hero standing under the arc can't collect a piece that
    // has not landed.
    EXPECT_FALSE(pickup.interactableArea->Object().IsActiveSelf());
    w.world.StepSeconds(1.0 + 2 * Frame);
    EXPECT_TRUE(pickup.interactableArea->Object().IsActiveSelf());
    const glm::vec3 at = pickup.GetTransform().WorldPosition();
    EXPECT_NEAR(at.y, 0.0f, 0.3f);
    EXPECT_LE(glm::length(glm::vec2(at.x - 2.0f, at.z + 1.0f)), outer + 0.05f);
}

class ClothPickupTest : public ::testing::Test {
protected:
    ClothPickupTest() {
        // The hero is made before any pickup and parked out of reach, so each test decides when he
        // enters the area.
        heroObject = &w.Character("Hero", Far, true);
        w.world.StepFrames(2);
    }

    DropClothItem& Pickup(glm::vec3 at, SkinType skin, ClothType slot) {
        engine::SceneObject& root = engine::SceneObject::Create("Pickup");
        root.GetTransform().SetWorldPosition(at);
        // Builds a pickup straight in the scene, without a drop or a flight. Its area stays off
        // until the test calls SetIsCanCollect, which stands in for the landing. Initialization
        // takes the slot first and the skin second, the reverse of this helper.
        DropClothItem& item = w.MakePickup(root, false);
        w.world.StepFrames(1);
        item.Initialization(slot, skin);
        return item;
    }

    ClothDropWorld w;
    engine::SceneObject* heroObject = nullptr;
};

TEST_F(ClothPickupTest, OnlyTheHeroCollectsAndAHeroStandingInsideCollectsWhenItComesOn) {
    DropClothItem& item = Pickup({0.0f, 0.0f, 0.0f}, SkinType::Biker, ClothType::Hat);
    engine::SceneObject& gangMember = w.Character("Gang Member", Far, false);
    heroObject->GetTransform().SetWorldPosition({0.3f, 0.0f, 0.0f});
    w.world.StepFrames(3);
    EXPECT_FALSE(item.IsCollecting()) << "the area is off until the pickup landed";

    heroObject->GetTransform().SetWorldPosition(Far);
    // The hero leaves and the gang member steps in before the area comes on, so the gang member is
    // the one character it can sense.
    gangMember.GetTransform().SetWorldPosition({0.0f, 0.0f, 0.2f});
    item.SetIsCanCollect(true);
    w.world.StepFrames(3);
    EXPECT_FALSE(item.IsCollecting()) << "a gang member collects nothing";
    EXPECT_FALSE(item.IsPlayerInArea());

    // Switched off before the hero moves in. He is then already inside when it comes on and makes
    // no entering move, which is the case that needs its own handling.
    item.SetIsCanCollect(false);
    heroObject->GetTransform().SetWorldPosition({0.3f, 0.0f, 0.0f});
    w.world.StepFrames(2);
    item.SetIsCanCollect(true);
    w.world.StepFrames(2);
    EXPECT_TRUE(item.IsCollecting());
    // Collecting hangs the pickup on the hero, so from here on its local position is its place
    // relative to him.
    EXPECT_EQ(item.GetTransform().Parent(), &heroObject->GetTransform());
    EXPECT_FALSE(item.interactableArea->isWork);
}

TEST_F(ClothPickupTest, TheModelSitsOnItsRootWithTheRaritysGlowAtItsCentre) {
    struct Case {
        SkinType skin;
        ClothType slot;
        int glowIndex; // of Common, Uncommon, Rare
    };
    // The index follows the order in which MakePickup adds the glows: 1 is uncommon, 2 is rare.
    for (const Case& row : std::vector<Case>{{SkinType::Biker, ClothType::Top_outfit, 1},
                                             {SkinType::Punk, ClothType::Hat, 2}}) {
        SCOPED_TRACE(static_cast<int>(row.skin));
        DropClothItem& item = Pickup({4.0f, 0.5f, 4.0f}, row.skin, row.slot);
        item.modelSpawnOffset = {};
        const engine::Bounds bounds = item.modelRenderer->Bounds();
        // The mesh's box has its centre at 0.2 and a half height of 0.3, so its bottom is at -0.1
        // in its own space. The model has to be lifted by 0.1 for the bottom to meet the root at
        // 0.5; the centre, where the glow belongs, is then at 0.8.
        EXPECT_NEAR(bounds.Min().y, 0.5f, 1e-4f) << "the lowest point at the model root";
        EXPECT_EQ(item.modelRenderer->SharedMesh(),
                  w.catalogue->GetClothSettings(row.skin, row.slot)->mesh);
        EXPECT_EQ(item.modelRenderer->SharedMaterials(),
                  w.catalogue->GetClothSettings(row.skin, row.slot)->materials);
        for (int i = 0; i < 3; ++i) {
            engine::ParticleEmitter* glow = item.glowRarityParticles[i].value.Get();
            // All three glows start switched off, so this also proves that just one was turned on.
            EXPECT_EQ(glow->Object().IsActiveSelf(), i == row.glowIndex) << i;
        }
        const glm::vec3 glowAt =
            item.glowRarityParticles[row.glowIndex].value->GetTransform().WorldPosition();
        EXPECT_NEAR(glm::distance(glowAt, bounds.center), 0.0f, 1e-4f);
        engine::Destroy(item.Object());
        w.world.StepFrames(1);
    }
}

TEST_F(ClothPickupTest, TheCollectedPieceFliesSinksBurstsAndIsWornOwnedAndReported) {
    TestReporter analytics = StartTestReporter();
    w.world.StepFrames(1);
    std::vector<std::pair<ClothType, SkinType>> added;
    auto subscription =
        w.inventory->OnNewClothAdd.SubscribeScoped([&](ClothType slot, SkinType skin) {
            added.push_back({slot, skin});
        });
    // Drops whatever was reported while the reporter started, so the calls read below come from
    // this pickup.
    sdk::ClearAnalytics();
    DropClothItem& item = Pickup({0.0f, 0.0f, 0.0f}, SkinType::Biker, ClothType::Hat);
    // The pickup destroys itself at the end of its sequence. This reference then reads null, while
    // `item` must not be touched any more.
    engine::Ref<engine::SceneObject> pickup(item.Object());
    heroObject->GetTransform().SetWorldPosition({0.5f, 0.0f, 0.0f});
    item.SetIsCanCollect(true);
    w.world.StepFrames(2);
    ASSERT_TRUE(item.IsCollecting());

    std::vector<engine::Json> items;
    // Read before the flight has run: the report goes out when collecting begins, not when the
    // piece is worn. Calls of other kinds are passed over.
    for (const sdk::AnalyticsCall& call : sdk::AnalyticsCalls()) {
        if (call.operation == "trackItem") {
            items.push_back(engine::Json::parse(call.parameters));
        }
    }
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].at(0), "Clothes_Biker");
    EXPECT_EQ(items[0].at(1), 1) << "the counter as it stood";
    EXPECT_EQ(items[0].at(2), 1) << "SourceType::Free";
    EXPECT_TRUE(items[0].at(3).contains("Short context"));
    // The report carried 1 and the store now holds 2, so the counter starts at 1 and is raised
    // after its value was sent.
    EXPECT_EQ(w.world.Store().GetInt(AnalyticsController::ClothCollectedCountKey, 0), 2);
    EXPECT_TRUE(w.log.Contains(engine::LogLevel::Info, "Clothes_Biker")) << "mirrored in the log";

    w.world.StepSeconds(1.0 + Frame);
    const glm::vec3 local = item.GetTransform().LocalPosition();
    EXPECT_NEAR(local.x, 0.0f, 1e-3f);
    EXPECT_NEAR(local.z, 0.0f, 1e-3f);
    EXPECT_NEAR(local.y, 3.0f, 0.05f) << "above the hero's head";
    EXPECT_EQ(w.cloth->hatType, SkinType::Player1) << "not worn before it sank";
    const glm::quat before = item.GetTransform().LocalRotation();
    w.world.StepFrames(3);
    // A quaternion holds half the angle: 54 degrees give a dot product of cos 27 = 0.89, below the
    // limit. The absolute value is needed because q and -q are the same rotation.
    EXPECT_LT(std::abs(glm::dot(before, item.GetTransform().LocalRotation())), 0.99f)
        << "it spins: 54 degrees in three frames";

    w.world.StepSeconds(0.5 + Frame);
    EXPECT_EQ(w.cloth->hatType, SkinType::Biker);
    EXPECT_EQ(w.heroSlots[0]->SharedMesh(),
              w.catalogue->GetClothMesh(SkinType::Biker, ClothType::Hat));
    EXPECT_TRUE(w.inventory->HasCloth(SkinType::Biker, ClothType::Hat));
    ASSERT_EQ(added.size(), 1u) << "new to the collection";
    EXPECT_EQ(added[0], std::make_pair(ClothType::Hat, SkinType::Biker));
    // The list of bursts starts with uncommon, the Biker hat's rarity, and rare follows.
    EXPECT_EQ(engine::ObjectPool::Shared().SpawnedCount(w.bursts[0].value->Object()), 1)
        << "the uncommon burst";
    EXPECT_EQ(engine::ObjectPool::Shared().SpawnedCount(w.bursts[1].value->Object()), 0);
    w.world.StepSeconds(0.3);
    EXPECT_EQ(pickup.Get(), nullptr) << "shrunk and destroyed";

    // A second pickup of the same piece: worn again, no new-piece event, the counter moves on.
    DropClothItem& again = Pickup({0.0f, 0.0f, 0.0f}, SkinType::Biker, ClothType::Hat);
    heroObject->GetTransform().SetWorldPosition(Far);
    w.world.StepFrames(2);
    again.SetIsCanCollect(true);
    // Here the area is already on and the hero walks in, the other order from the standing-inside
    // test. The 2 s that follow cover the 1 s flight and the 0.5 s of sinking.
    heroObject->GetTransform().SetWorldPosition({0.2f, 0.0f, 0.0f});
    w.world.StepSeconds(2.0);
    EXPECT_EQ(added.size(), 1u);
    EXPECT_EQ(w.world.Store().GetInt(AnalyticsController::ClothCollectedCountKey, 0), 3);
}

} // namespace
} // namespace game_tests
