// The perk re-choice spot on real colliders: a trigger area with its kinematic body, a hero (its
// character marker, controller and kinematic body) or another character walked in and out, sensed
// by the physics steps; the hub's re-choice window event counted.

#include "tests/support/game/GameTestWorld.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/foundation/hubs/UIController.h"
#include "game/foundation/save/GlobalSaveData.h"
#include "game/foundation/sensing/InteractableAreaHelper.h"
#include "game/foundation/sensing/InteractableMarkers.h"
#include "game/foundation/startup/Singleton.h"
#include "game/player/hero/PlayerController.h"
#include "game/progression/perks/PerksChanger.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace game_tests {
namespace {

engine::Collider& Box(engine::SceneObject& object, float size) {
    auto& collider = object.Add<engine::Collider>();
    collider.SetShape(engine::ColliderShape::Box);
    collider.SetSize(glm::vec3(size));
    return collider;
}

enum class AreaSetUp {
    Field,    // the editor set interactableArea
    OwnObject // left empty: the area on the spot's own object
};

class PerksChangerTest : public ::testing::Test {
protected:
    PerksChangerTest() {
        save = &engine::SceneObject::Create("GlobalSaveData").Add<GlobalSaveData>();
        Singleton::AddSingleton(*save);
    }

    // The spot at the origin: a 4-unit box on a child, the area (and its body) on the spot's own
    // object or on a child of it.
    PerksChanger& MakeSpot(AreaSetUp setUp, bool withArea = true) {
        engine::SceneObject& spot = engine::SceneObject::Create("PerksChanger");
        spot.SetActive(false); // wakes and starts once everything is in place
        engine::SceneObject* areaObject = &spot;
        if (setUp == AreaSetUp::Field) {
            areaObject = &engine::SceneObject::Create("Area", &spot.GetTransform());
        }
        InteractableAreaHelper* area = nullptr;
        if (withArea) {
            areaObject->Add<engine::Rigidbody>();
            Box(engine::SceneObject::Create("Box", &areaObject->GetTransform()), 4.0f)
                .SetTrigger(true);
            area = &areaObject->Add<InteractableAreaHelper>();
        }
        PerksChanger& changer = spot.Add<PerksChanger>();
        if (setUp == AreaSetUp::Field) {
            changer.interactableArea = area;
        }
        UIController::OnPerksChangeUIShow.Subscribe(spot, [this] { ++opened; });
        spot.SetActive(true);
        world.StepFrames(2, 0.02);
        return changer;
    }

    // A character far away: a solid box on a kinematic body with its marker; the hero also
    // carries its controller.
    engine::SceneObject& MakeWalker(const std::string& name, bool hero) {
        engine::SceneObject& object = engine::SceneObject::Create(name);
        object.GetTransform().SetWorldPosition(away);
        Box(object, 1.0f);
        auto& body = object.Add<engine::Rigidbody>();
        body.SetKinematic(true);
        body.SetUseGravity(false);
        object.Add<CharacterInteractableObjectMarker>();
        if (hero) {
            object.Add<PlayerController>();
        }
        world.StepFrames(2, 0.02);
        return object;
    }

    void MoveTo(engine::SceneObject& object, glm::vec3 where) {
        object.GetTransform().SetWorldPosition(where);
        world.StepSeconds(0.1, 0.02);
    }

    const glm::vec3 away{50.0f, 0.0f, 0.0f};
    GameTestWorld world;
    GlobalSaveData* save = nullptr;
    int opened = 0;
};

TEST_F(PerksChangerTest, TheHeroWalkingInWithTenTicketsOpensTheReChoiceWindowEachTime) {
    struct Case {
        const char* name;
        int tickets;
        bool hero;
        AreaSetUp setUp;
        int openedPerVisit;
    };
    const Case cases[] = {
        {"nine tickets", 9, true, AreaSetUp::Field, 0},
        {"ten tickets", 10, true, AreaSetUp::Field, 1},
        {"25 tickets, the area on the spot itself", 25, true, AreaSetUp::OwnObject, 1},
        {"not the hero", 10, false, AreaSetUp::Field, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        opened = 0;
        save->data->rewardTickets.SetValue(c.tickets);
        PerksChanger& spot = MakeSpot(c.setUp);
        engine::SceneObject& walker = MakeWalker(c.hero ? "Hero" : "Enemy", c.hero);
        EXPECT_EQ(opened, 0) << "nothing before the walk";

        MoveTo(walker, glm::vec3(0.0f));
        EXPECT_EQ(opened, c.openedPerVisit) << "walked in";
        MoveTo(walker, away);
        EXPECT_EQ(opened, c.openedPerVisit) << "leaving does nothing";
        MoveTo(walker, glm::vec3(0.0f));
        EXPECT_EQ(opened, 2 * c.openedPerVisit) << "every visit asks again";

        engine::Destroy(walker);
        engine::Destroy(spot.Object());
        world.StepFrames(1);
    }
}

TEST_F(PerksChangerTest, ASpotWithoutAnAreaSaysSoOnceAndOpensNothing) {
    save->data->rewardTickets.SetValue(10);
    engine::LogCapture log;
    MakeSpot(AreaSetUp::OwnObject, /*withArea=*/false);
    engine::SceneObject& hero = MakeWalker("Hero", true);
    MoveTo(hero, glm::vec3(0.0f));
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no trigger area"));
}

} // namespace
} // namespace game_tests
