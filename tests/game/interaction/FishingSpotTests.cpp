// The fishing spot and the extra drop on the hero of the hero world: casts fill the bar and only
// the one that overfills it counts (hits of 3 against 10, a hit to exactly 10), an uncounted cast
// that takes the last hit point is given back before any death, the bar shows for the hero only;
// the extra-drop perk pays its share in whole units and carries the rest, nothing while the perk
// offers are off, adds a second drop within 1.5 s to the shown counter, and flies at most five
// icons however many it grants.

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/foundation/sensing/InteractableAreaHelper.h"
#include "game/foundation/sensing/InteractableMarkers.h"
#include "game/interaction/trash/ExtraDrop.h"
#include "game/interaction/trash/WaterTrashCan.h"
#include "game/player/combat/Damagable.h"
#include "game/player/drops/ResourceDropCounter.h"
#include "game/progression/perks/Modifiers.h"
#include "game/progression/perks/ModifiersHelpData.h"
#include "game/progression/perks/ModifiersUpgradesData.h"
#include "game/screens/hud/ProgressBar.h"
#include "tests/support/game/HeroWorld.h"
#include "tests/support/game/TrashCanRig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace game_tests {
namespace {

constexpr double Frame = 1.0 / 60.0;
const glm::vec3 Away{300.0f, 0.0f, 0.0f};

class FishingWorld {
public:
    FishingWorld() {
        w.StartAndPlace();
        services = std::make_unique<TrashServices>(w.world.Engine());
        engine::SceneObject& perksObject = engine::SceneObject::Create("Modifiers");
        perksObject.SetActive(false);
        perks = &perksObject.Add<Modifiers>();
        perks->help = std::make_shared<ModifiersHelpData>();
        perks->upgrades = offers;
        perksObject.SetActive(true);
        w.Hero().SetModifiers(perks);
    }

    // A fishing spot with a bar and a show area, `hp` hit points dropping one unit per hit point.
    WaterTrashCan& MakeSpot(float hp, int useCount) {
        TrashCanOptions options;
        options.maxHP = hp;
        options.dropCount = static_cast<int>(hp);
        options.isRemoteDropMultiplayer = false;
        options.water = true;
        parts =
            AddLootableTrashCan<WaterTrashCan>("Spot", Away, services->counterTemplate, options);
        auto& spot = static_cast<WaterTrashCan&>(*parts.can);
        spot.Object().SetActive(false);
        engine::SceneObject& barObject = engine::SceneObject::Create("Bar", &spot.GetTransform());
        auto& content = barObject.Add<engine::CanvasGroup>();
        bar = &barObject.Add<ProgressBar>();
        bar->content = &content;
        bar->fillImage = &barObject.Add<engine::Image>();
        engine::SceneObject& areaObject =
            engine::SceneObject::Create("Show Area", &spot.GetTransform());
        areaObject.Add<engine::Rigidbody>();
        areaObject.Add<engine::Collider>().SetTrigger(true);
        area = &areaObject.Add<InteractableAreaHelper>();
        spot.progressBar = bar;
        spot.proggressBarShowArea = area;
        spot.proggressBarUseCount = useCount;
        spot.Object().SetActive(true);
        Step(2);
        return spot;
    }

    ExtraDrop& AddExtraDrop(TrashCan& can) {
        auto& extra = can.Object().Add<ExtraDrop>();
        extra.trashCan = &can;
        extra.dropCounterPrefab = services->counterTemplate;
        Step(2);
        return extra;
    }

    // A cast of the hero's rod: a hit owned by the hero's object.
    void Cast(float damage) { parts.hp->Damage(&w.Hero().Object(), damage, false); }
    int Held(int type) { return w.rig->inventory->GetResource(type); }
    void Step(int frames = 1) { w.world.StepFrames(frames, Frame); }
    void StepSeconds(double seconds) { w.world.StepSeconds(seconds, Frame); }

    HeroWorld w;
    std::unique_ptr<TrashServices> services;
    std::shared_ptr<ModifiersUpgradesData> offers = std::make_shared<ModifiersUpgradesData>();
    Modifiers* perks = nullptr;
    TrashCanParts parts;
    ProgressBar* bar = nullptr;
    InteractableAreaHelper* area = nullptr;
};

TEST(FishingSpot, OnlyTheCastThatOverfillsTheBarCountsAndTheOthersCostTheSpotNothing) {
    struct Case {
        int useCount;
        float cast;
        std::vector<float> hpAfter; // after each cast, of 30
        std::vector<int> heldAfter;
    };
    const std::vector<Case> table = {
        // 3, 6, 9 fill the bar; 12 is above 10 and counts, with this cast's 3 only.
        {10, 3.0f, {30, 30, 30, 27, 27, 27, 27, 24}, {0, 0, 0, 3, 3, 3, 3, 6}},
        // 10 of 10 is not above it yet; 15 is.
        {10, 5.0f, {30, 30, 25}, {0, 0, 5}},
    };
    for (const Case& c : table) {
        FishingWorld world;
        WaterTrashCan& spot = world.MakeSpot(30.0f, c.useCount);
        std::vector<float> hp;
        std::vector<int> held;
        const int before = world.Held(1);
        for (std::size_t i = 0; i < c.hpAfter.size(); ++i) {
            world.Cast(c.cast);
            hp.push_back(world.parts.HitPoints());
            held.push_back(world.Held(1) - before);
        }
        EXPECT_EQ(hp, c.hpAfter) << c.cast;
        EXPECT_EQ(held, c.heldAfter) << c.cast;
        EXPECT_EQ(spot.damageCounter, 0.0f) << "back to 0 after the counted cast";
        EXPECT_EQ(world.bar->TargetFill(), 0.0f);
    }
}

TEST(FishingSpot, TheBarFillsWithTheCastsAndShowsForTheHeroOnly) {
    FishingWorld world;
    WaterTrashCan& spot = world.MakeSpot(30.0f, 10);
    world.Cast(3.0f);
    EXPECT_NEAR(world.bar->TargetFill(), 0.3f, 1e-5f);
    auto& stranger =
        engine::SceneObject::Create("Stranger").Add<CharacterInteractableObjectMarker>();
    world.area->OnObjectAdd.Raise(stranger);
    EXPECT_FALSE(spot.isProgressBarShowed) << "not the hero";
    world.area->OnObjectAdd.Raise(*world.w.rig->marker);
    EXPECT_TRUE(spot.isProgressBarShowed);
    world.StepSeconds(1.1);
    EXPECT_EQ(world.bar->content.Get()->Alpha(), 1.0f);
    world.area->OnObjectRemove.Raise(stranger);
    EXPECT_TRUE(spot.isProgressBarShowed) << "a stranger leaving changes nothing";
    world.area->OnObjectRemove.Raise(*world.w.rig->marker);
    EXPECT_FALSE(spot.isProgressBarShowed);
}

TEST(FishingSpot, AnUncountedCastAtTheLastHitPointIsNoDeath) {
    FishingWorld world;
    WaterTrashCan& spot = world.MakeSpot(1.0f, 10);
    int deaths = 0;
    auto watch = world.parts.hp->OnDeath.SubscribeScoped([&](Damagable&) { ++deaths; });
    world.area->OnObjectAdd.Raise(*world.w.rig->marker);
    ASSERT_TRUE(spot.isProgressBarShowed);
    world.Cast(1.0f);
    EXPECT_EQ(world.parts.HitPoints(), 1.0f) << "given back";
    EXPECT_EQ(deaths, 0) << "death listeners hear nothing";
    EXPECT_TRUE(spot.isProgressBarShowed) << "the bar stays";
    EXPECT_TRUE(world.parts.marker->IsCanInteractable()) << "the spot did not close";

    // Ten more fill it; the next one counts, empties the one-point spot and hides the bar.
    for (int i = 0; i < 10; ++i) {
        world.Cast(1.0f);
    }
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(world.parts.HitPoints(), 0.0f);
    EXPECT_FALSE(spot.isProgressBarShowed);
}

TEST(ExtraDropPerk, AShareOfEveryLootIsPaidInWholeUnitsAndTheRestCarriedOver) {
    struct Case {
        float share;
        bool offersOn;
        int loots;
        int extra;     // granted in all
        float carried; // left in the sum
    };
    const std::vector<Case> table = {
        {0.3f, true, 3, 0, 0.9f},
        {0.3f, true, 4, 1, 0.2f},
        {0.3f, false, 4, 0, 0.0f},
    };
    for (const Case& c : table) {
        FishingWorld world;
        world.offers->upgradesEnabled = c.offersOn;
        world.perks->data.extraDrop.value = c.share;
        WaterTrashCan& spot = world.MakeSpot(30.0f, 0); // every cast counts
        ExtraDrop& extra = world.AddExtraDrop(spot);
        const int before = world.Held(1);
        for (int i = 0; i < c.loots; ++i) {
            world.Cast(1.0f);
        }
        EXPECT_EQ(world.Held(1) - before, c.loots + c.extra) << c.loots << " " << c.offersOn;
        EXPECT_NEAR(extra.extraDropSum, c.carried, 1e-5f) << c.loots << " " << c.offersOn;
    }
}

TEST(ExtraDropPerk, ASecondDropWithinTheDelayAddsToTheShownCounterAndPostponesItsHiding) {
    FishingWorld world;
    world.perks->data.extraDrop.value = 1.0f;
    WaterTrashCan& spot = world.MakeSpot(30.0f, 0);
    ExtraDrop& extra = world.AddExtraDrop(spot);
    world.Cast(2.0f);
    ASSERT_TRUE(extra.IsExtraDropCounterSpawned());
    ResourceDropCounter* counter = extra.dropCounter.Get();
    EXPECT_EQ(counter->value, 2);
    world.StepSeconds(1.0);
    world.Cast(1.0f);
    EXPECT_EQ(extra.dropCounter.Get(), counter) << "the same counter";
    EXPECT_EQ(counter->value, 3);
    // 2.3 s after the first: its own hide (at 1.5 s, gone 0.6 s later) would have taken it.
    world.StepSeconds(1.3);
    EXPECT_TRUE(extra.IsExtraDropCounterSpawned()) << "its hide was postponed";
    world.StepSeconds(1.2);
    EXPECT_FALSE(extra.IsExtraDropCounterSpawned()) << "hidden after the last drop's delay";
}

TEST(ExtraDropPerk, TwelveExtraFlyAsFiveIcons) {
    FishingWorld world;
    world.perks->data.extraDrop.value = 1.0f;
    WaterTrashCan& spot = world.MakeSpot(12.0f, 0);
    ExtraDrop& extra = world.AddExtraDrop(spot);
    (void)extra;
    const int before = world.Held(1);
    int flying = 0;
    world.Cast(12.0f);
    for (int i = 0; i < 30; ++i) {
        world.Step();
        flying = std::max(flying, world.services->Flying(1));
    }
    EXPECT_EQ(world.Held(1) - before, 24) << "12 looted, 12 extra";
    EXPECT_EQ(flying, 10) << "five for the loot, five for the extra drop";
}

} // namespace
} // namespace game_tests
