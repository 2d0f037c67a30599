// Interactable markers, look points, the gang table and the trader's resource lists.

#include "tests/support/game/GameTestWorld.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/characters/BandData.h"
#include "game/characters/TraderResourceLocationData.h"
#include "game/foundation/sensing/InteractableMarkers.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace game_tests {
namespace {

struct FlagCase {
    bool isWork;
    bool interactable;
    bool expected;
};

// The four rows are all the combinations of the two flags, and only both together allow
// interaction. Each row gets a new marker, so no flag carries over from the row before.
TEST(InteractableMarker, InteractableOnlyWhileSwitchedOnAndSetInteractable) {
    GameTestWorld world;
    const std::vector<FlagCase> cases = {
        {true, true, true}, {true, false, false}, {false, true, false}, {false, false, false}};
    for (const FlagCase& c : cases) {
        auto& marker = engine::SceneObject::Create("prop").Add<InteractableObjectMarkerBase>();
        EXPECT_TRUE(marker.IsCanInteractable()) << "a fresh marker is interactable";
        marker.SetIsWork(c.isWork);
        marker.SetInteractabe(c.interactable);
        EXPECT_EQ(marker.IsWork(), c.isWork);
        EXPECT_EQ(marker.IsCanInteractable(), c.expected)
            << "isWork " << c.isWork << ", interactable " << c.interactable;
    }
}

TEST(InteractableMarker, StartingAppendsItsOwnTransformAfterTheEditorPoints) {
    GameTestWorld world;
    auto& object = engine::SceneObject::Create("cart");
    auto& front = engine::SceneObject::Create("front", &object.GetTransform());
    auto& back = engine::SceneObject::Create("back", &object.GetTransform());
    auto& marker = object.Add<CartInteractableObjectMarker>();
    // Stands for the points set in the editor. They must keep their places at the front, so that
    // code going through the list in order meets them before the object's own transform.
    marker.objectCheckPoints = {front.GetTransform(), back.GetTransform()};
    EXPECT_EQ(marker.objectCheckPoints.size(), 2u) << "nothing is added before it starts";

    world.StepFrames(3);
    ASSERT_EQ(marker.objectCheckPoints.size(), 3u) << "added once, however many frames pass";
    EXPECT_EQ(marker.objectCheckPoints[0].Get(), &front.GetTransform());
    EXPECT_EQ(marker.objectCheckPoints[1].Get(), &back.GetTransform());
    EXPECT_EQ(marker.objectCheckPoints[2].Get(), &object.GetTransform());
}

// One component is looked up through several of its base classes. The water item is found as a
// damagable and as an item, but not as a character, so a lookup follows the class tree and does
// not take whatever marker is there.
TEST(InteractableMarker, KindsAreFoundThroughTheirBaseClasses) {
    GameTestWorld world;
    auto& can = engine::SceneObject::Create("can");
    auto& water = can.Add<WaterItemInteractableObjectMarker>();
    EXPECT_EQ(can.Find<InteractableObjectMarkerBase>(), &water);
    EXPECT_EQ(can.Find<DamagableInteractableObjectMarker>(), &water);
    EXPECT_EQ(can.Find<ItemInteractableObjectMarker>(), &water);
    EXPECT_EQ(can.Find<CharacterInteractableObjectMarker>(), nullptr);
    water.InitRes(7);
    EXPECT_EQ(water.GetRes(), 7);
}

TEST(DamagableMarker, InitializationStoresTheBandAndTheKnockBackHandler) {
    GameTestWorld world;
    auto& marker = engine::SceneObject::Create("enemy").Add<CharacterInteractableObjectMarker>();
    // A marker that was never initialised answers 10, so callers can meet this value before any
    // band is set.
    EXPECT_EQ(marker.BandType(), 10);
    marker.AddForce({1, 0, 0}, 3.0f); // no handler yet: nothing to call, nothing fails

    // Without a second argument the handler stays empty, and the band is stored all the same.
    marker.Initialization(4);
    EXPECT_EQ(marker.BandType(), 4);
    EXPECT_FALSE(marker.OnAddForceAction);

    std::vector<std::pair<glm::vec3, float>> pushes;
    marker.Initialization(
        6, [&](glm::vec3 direction, float force) { pushes.emplace_back(direction, force); });
    EXPECT_EQ(marker.BandType(), 6);
    marker.AddForce({0, 0, -1}, 2.5f);
    ASSERT_EQ(pushes.size(), 1u);
    EXPECT_EQ(pushes[0].first, glm::vec3(0, 0, -1));
    EXPECT_FLOAT_EQ(pushes[0].second, 2.5f);

    // Sets a third value first, so that the 3 read at the end can only come from the
    // Initialization call.
    marker.SetBandType(2);
    marker.Initialization(3, nullptr);
    marker.AddForce({1, 0, 0}, 1.0f);
    EXPECT_EQ(pushes.size(), 1u) << "an empty handler replaces the old one";
    EXPECT_EQ(marker.BandType(), 3);
}

// Three points under one root, whose indices in the points list match their order as children,
// which the tests rely on when they name the expected point.
class LookPoints : public ::testing::Test {
protected:
    void SetUp() override {
        root = &engine::SceneObject::Create("boss");
        for (glm::vec3 position : {glm::vec3(0, 0, 2), glm::vec3(0, 0, -2), glm::vec3(5, 0, 0)}) {
            auto& point = engine::SceneObject::Create("point", &root->GetTransform());
            point.GetTransform().SetLocalPosition(position);
            points.push_back(&point.GetTransform());
        }
        // A grandchild sits nearest to everything but is not a direct child.
        auto& nested = engine::SceneObject::Create("nested", points[2]);
        nested.GetTransform().SetWorldPosition({0, 0, 0});
        // Added only after the children exist, because the controller collects its points when it
        // wakes. Points made later would not be in its list.
        controller = &root->Add<LookPointController>();
        target = &engine::SceneObject::Create("target").GetTransform();
    }

    // The first member, so the world exists before SetUp creates objects and is destroyed after
    // the other members. The pointers below own nothing.
    GameTestWorld world;
    engine::SceneObject* root = nullptr;
    std::vector<engine::Transform*> points;
    LookPointController* controller = nullptr;
    engine::Transform* target = nullptr;
};

TEST_F(LookPoints, WakingCollectsTheDirectChildrenInChildOrder) {
    ASSERT_EQ(controller->allPoints.size(), 3u);
    for (std::size_t i = 0; i < points.size(); ++i) {
        EXPECT_EQ(controller->allPoints[i].Get(), points[i]) << "point " << i;
    }
}

// For the target (0, 1, -3) the squared distances are 26, 2 and 35, so point 1 wins. For (0, 4, 0)
// they are 20, 20 and 41, and the tie goes to the earlier child. The target at the origin lies
// exactly on the grandchild, which still must not be chosen.
TEST_F(LookPoints, TheNearestPointWinsAndTheEarlierChildOnATie) {
    struct Case {
        glm::vec3 target;
        std::size_t expected;
    };
    const std::vector<Case> cases = {
        {{0, 0, 1.5f}, 0}, {{0, 1, -3}, 1}, {{6, 0, 0}, 2}, {{0, 0, 0}, 0}, // tie of 0 and 1
        {{0, 4, 0}, 0}, // tie of 0 and 1, the third farther
    };
    for (const Case& c : cases) {
        target->SetWorldPosition(c.target);
        EXPECT_EQ(controller->GetClossestPoint(*target), points[c.expected])
            << "target " << c.target.x << "," << c.target.y << "," << c.target.z;
    }
}

TEST_F(LookPoints, WithoutLivePointsThereIsNoAnswerAndOneLogLine) {
    engine::LogCapture log;
    controller->allPoints.clear();
    EXPECT_EQ(controller->GetClossestPoint(*target), nullptr);
    EXPECT_EQ(controller->GetClossestPoint(*target), nullptr);
    // Two failed calls but one warning: the message is given once and not on each call, and it
    // names the object so the faulty setup can be found.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "boss"));

    controller->allPoints = {points[0], points[1]};
    engine::Destroy(points[0]->Object());
    world.StepFrames(1);
    // Exactly where the destroyed point stood. It would win at distance 0 if it were still
    // considered.
    target->SetWorldPosition({0, 0, 2});
    EXPECT_EQ(controller->GetClossestPoint(*target), points[1]) << "destroyed points are skipped";
}

struct EnemyCase {
    int band1;
    int band2;
    bool expected;
};

TEST(BandDataTest, EnemiesAreReadFromTheRowOfTheFirstBand) {
    GameTestWorld world;
    auto bands = std::make_shared<BandData>();
    // Band 5 lists 2 and 3, band 2 lists 5, and band 4 has a row with nothing in it. Band 3 has no
    // row of its own, so 5 against 3 is hostile while 3 against 5 is not.
    bands->bandEnemesEditor = {{5, {2, 3}}, {2, {5}}, {4, {}}};
    Singleton::AddSingleton(*bands);
    // Read back through the singleton, the way the rest of the game would reach the table, and not
    // through the local pointer.
    const BandData& table = Singleton::GetSingleton<BandData>();
    const std::vector<EnemyCase> cases = {
        {5, 2, true},  {5, 3, true},  {2, 5, true}, {2, 3, false}, // a row without that band
        {4, 5, false},                                             // an empty row
        {3, 5, false},                // no row: one-way relation as written
        {1, 5, false}, {5, 1, false}, // hired drifters are never enemies
    };
    for (const EnemyCase& c : cases) {
        EXPECT_EQ(table.IsEnemy(c.band1, c.band2), c.expected) << c.band1 << " vs " << c.band2;
    }
}

TEST(BandDataTest, AnEmptyTableHasNoEnemiesAndARepeatedBandKeepsItsFirstRow) {
    GameTestWorld world;
    engine::LogCapture log;
    auto empty = std::make_shared<BandData>();
    // This table is never added as a singleton, so its creation step is called by hand.
    empty->OnSingletonCreate();
    EXPECT_FALSE(empty->IsEnemy(5, 2));

    auto repeated = std::make_shared<BandData>();
    repeated->bandEnemesEditor = {{5, {2}}, {5, {3}}};
    Singleton::AddSingleton(*repeated);
    EXPECT_TRUE(repeated->IsEnemy(5, 2));
    // The second row for band 5 is dropped, not merged into the first, so its enemy 3 is unknown.
    EXPECT_FALSE(repeated->IsEnemy(5, 3));
    // The capture covers both tables, so the empty one must not warn and the repeated row must do
    // so exactly once.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
}

TEST(TraderResourceLocationDataTest, FindAnswersWithTheFirstRowOfTheLocationOrNull) {
    TraderResourceLocationData data;
    EXPECT_EQ(data.Find(2), nullptr);
    // Location 2 appears twice. The lookup must stop at the first row, {1, 4}, and never reach
    // {9}.
    data.collectableResOnLoc = {{2, {1, 4}}, {3, {}}, {2, {9}}};
    ASSERT_NE(data.Find(2), nullptr);
    EXPECT_EQ(*data.Find(2), (std::vector<int>{1, 4}));
    ASSERT_NE(data.Find(3), nullptr);
    EXPECT_TRUE(data.Find(3)->empty()) << "an entry with no resources is still an entry";
    // Null is kept for locations without a row, so a caller has to check for it before reading the
    // list, while an empty list needs no such check.
    EXPECT_EQ(data.Find(7), nullptr);
}

} // namespace
} // namespace game_tests
