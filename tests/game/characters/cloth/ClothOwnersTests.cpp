// The owners of cloth drops: the cloth-wearing character (its record through the real store over
// restarts, one piece per death, the respawn, the escape when stripped), the boss's cloth helper
// (the delay in real time, regeneration, the attack leader, an unloaded boss), the catch-up of
// owed boss cloth, and the random outfit of region attackers with the slot no skin can fill.

#include "tests/game/characters/cloth/ClothDropWorld.h"
#include "tests/support/game/RealServices.h"

#include "engine/core/Engine.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/characters/cloth/drops/BossDropClothData.h"
#include "game/characters/cloth/drops/DropClothHelper.h"
#include "game/characters/cloth/drops/KilledBossClothAdder.h"
#include "game/characters/gangs/AiCharacterClothController.h"
#include "game/characters/gangs/AttackEnemyClothController.h"
#include "game/characters/gangs/NuckedClothEnemyRunPath.h"
#include "game/foundation/save/SaveLoadSystem.h"
#include "game/regions/records/RegionDataController.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <set>

namespace game_tests {
namespace {

// Shared by the character and by the helpers that read and write its record, so the tests see the
// very entry the character uses.
constexpr const char* CharacterKey = "DocksClothMember";

class ClothCharacterTest : public ::testing::Test {
protected:
    ClothCharacterTest() { w.world.StepFrames(1); }

    // A cloth character (a stand-in body: no state chain) wearing a Biker hat and top outfit, with
    // the world's drop as its drop and an escape path of two points, 1 m below its own height.
    AiCharacterClothController& Character() {
        engine::SceneObject& root = engine::SceneObject::Create("Cloth Member");
        root.GetTransform().SetWorldPosition({0.0f, 0.0f, 0.0f});
        character = &root.Add<AiCharacterClothController>();
        // Set, like the fields below, before the next frame runs, because the stored record is
        // looked up by this key when the character loads.
        character->uniqueIdentificator = CharacterKey;
        top = &engine::SceneObject::Create("Top", &root.GetTransform())
                   .Add<engine::SkinnedMeshView>();
        // The hat's mesh belongs to the test world and survives the character, while the top is
        // its child and goes with it. That is why tests switch the hat on again by hand before
        // they make a second character.
        DropClothData hat = w.Piece(SkinType::Biker, ClothType::Hat);
        DropClothData shirt(ClothType::Top_outfit, SkinType::Biker);
        shirt.meshInBody = engine::Ref<engine::Renderer>(top);
        character->allDropCloth = {hat, shirt};
        character->dropClothController = *w.drop;
        engine::SceneObject& path = engine::SceneObject::Create("Escape", &root.GetTransform());
        // The path is at height 1, while its points are set at 5 and 0. The different heights show
        // that a point's own height is not used.
        path.GetTransform().SetWorldPosition({0.0f, 1.0f, 0.0f});
        engine::SceneObject::Create("Point 0", &path.GetTransform())
            .GetTransform()
            .SetWorldPosition({3.0f, 5.0f, 0.0f});
        engine::SceneObject::Create("Point 1", &path.GetTransform())
            .GetTransform()
            .SetWorldPosition({6.0f, 0.0f, 0.0f});
        character->nuckedClothEnemyRunPath = path.Add<NuckedClothEnemyRunPath>();
        return *character;
    }
    std::vector<std::pair<int, int>> Stored() {
        AiCharacterClothController::SaveData data;
        // A missing record fails the test here, so call this when something must have been
        // written. The pairs come back as skin, then slot.
        EXPECT_TRUE(SaveLoadSystem::TryLoad(CharacterKey, data));
        std::vector<std::pair<int, int>> out;
        for (const SavedDropCloth& piece : data.allDropCloth) {
            out.push_back({static_cast<int>(piece.skinType), static_cast<int>(piece.clothType)});
        }
        return out;
    }
    void Store(std::vector<SavedDropCloth> pieces) {
        // Writes a record as an earlier run would have left it. It has to be called before the
        // character's first frame.
        SaveLoadSystem::Save(CharacterKey, AiCharacterClothController::SaveData{std::move(pieces)});
    }
    void BeatTheDrop() {
        // Three hits match the drop's needed count. The release runs inside the last of them, so
        // callers may check lists and records at once.
        for (int i = 0; i < 3; ++i) {
            w.hitPoints->Damage(1.0f, false);
        }
    }
    void HeroNears() {
        // The hero is made at the origin on the first call and reused, unmoved, on later ones. The
        // event is raised directly, so the distance between him and the character plays no part.
        engine::SceneObject& heroObject = hero != nullptr ? *hero : w.Character("Hero", {}, true);
        hero = &heroObject;
        character->OnEnterInLookArea.Raise(*heroObject.Find<CharacterInteractableObjectMarker>());
    }

    ClothDropWorld w;
    AiCharacterClothController* character = nullptr;
    engine::SkinnedMeshView* top = nullptr;
    engine::SceneObject* hero = nullptr;
};

TEST_F(ClothCharacterTest, TheStoredRecordDecidesWhatIsWornAtLoad) {
    struct Case {
        const char* name;
        bool stored;
        std::vector<SavedDropCloth> pieces;
        bool destroyed;
        std::size_t worn;
        bool hatShown;
        bool topShown;
    };
    // No record and an empty record mean opposite things: without one the character wears its full
    // editor list, while an empty list says that everything was taken, and the character is
    // removed.
    const std::vector<Case> cases = {
        {"nothing stored: the editor list", false, {}, false, 2, true, true},
        {"an empty list: stripped and gone", true, {}, true, 0, false, false},
        {"the hat lacking: hidden at load",
         true,
         {{ClothType::Top_outfit, SkinType::Biker}},
         false,
         1,
         false,
         true},
        {"both stored",
         true,
         {{ClothType::Hat, SkinType::Biker}, {ClothType::Top_outfit, SkinType::Biker}},
         false,
         2,
         true,
         true},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        // The rows share one key, so what the row before stored has to go first.
        w.world.Store().DeleteKey(CharacterKey);
        if (row.stored) {
            Store(row.pieces);
        }
        w.wornHat->Object().SetActive(true);
        // A stripped character is destroyed while it loads. This reference then reads null,
        // whereas the plain pointer in the fixture would dangle.
        engine::Ref<AiCharacterClothController> made(&Character());
        engine::Ref<engine::SkinnedMeshView> topRef(top);
        w.world.StepFrames(2);
        EXPECT_EQ(made.Get() == nullptr, row.destroyed);
        if (made.Get() != nullptr) {
            EXPECT_EQ(made->allDropCloth.size(), row.worn);
            EXPECT_EQ(w.wornHat->Object().IsActiveSelf(), row.hatShown);
            EXPECT_EQ(topRef->Object().IsActiveSelf(), row.topShown);
            // Removed before the next row, because all the characters made here share one key and
            // one drop.
            engine::Destroy(made->Object());
            w.world.StepFrames(1);
        }
    }
}

TEST_F(ClothCharacterTest, EachDeathDropsOnePieceUntilStrippedThenTheHeroMakesItRunOff) {
    engine::Ref<AiCharacterClothController> made(&Character());
    w.world.StepFrames(2);
    HeroNears();
    EXPECT_FALSE(character->IsRunning()) << "still dressed";

    character->Death();
    ASSERT_TRUE(w.drop->IsCollectable());
    // A respawn before the drop is beaten hides it; the piece is still worn.
    character->Respawn({0.0f, 0.0f, 0.0f});
    EXPECT_FALSE(w.drop->IsCollectable());
    // Arming leaves the list alone; a piece moves out of it when the drop releases it.
    EXPECT_EQ(character->allDropCloth.size(), 2u);
    EXPECT_FALSE(w.world.Store().HasKey(CharacterKey)) << "nothing released, nothing written";

    // The hero stands away; with no mesh the pickups land at the drop (the origin).
    hero->GetTransform().SetWorldPosition({20.0f, 0.0f, 0.0f});
    w.world.StepFrames(2);
    // A set, because the test does not fix which piece falls first.
    std::set<int> dropped;
    // Counts the pieces still worn after each round: two at the start, then 1, then 0.
    for (std::size_t left : {1u, 0u}) {
        SCOPED_TRACE(left);
        character->Death();
        // Read between the arming and the release, while the drop still holds the piece it was
        // armed with.
        dropped.insert(static_cast<int>(w.drop->DropSkinData().clothType));
        BeatTheDrop();
        EXPECT_EQ(character->allDropCloth.size(), left);
        // The piece has moved from one list to the other: in the first round 2 worn and 0 released
        // become 1 and 1.
        EXPECT_EQ(character->ReleasedPieces().size(), 1u);
        // Released but not worn yet: the record still holds the piece (a run that ends now
        // finds it on the character next time, not lost to both).
        if (left == 1u) {
            EXPECT_FALSE(w.world.Store().HasKey(CharacterKey));
        } else {
            // Second round: nothing is worn, one piece is released, and the record still lists
            // that one, since the first was taken off it when the hero put it on.
            EXPECT_EQ(Stored().size(), 1u);
        }
        // The hero stays 20 m away meanwhile, so the pickup can't be collected before the checks
        // above and the landing are done.
        w.world.StepSeconds(1.1); // landed
        hero->GetTransform().SetWorldPosition({0.0f, 0.0f, 0.0f});
        // Flight and sinking take 1 + 0.5 s, so 1.6 s ends just after the piece is put on.
        w.world.StepSeconds(1.6); // collected, flown, sunk and worn
        EXPECT_TRUE(character->ReleasedPieces().empty());
        EXPECT_EQ(Stored().size(), left) << "written when the hero wears it";
        hero->GetTransform().SetWorldPosition({20.0f, 0.0f, 0.0f});
        // The pickup shrinks and disappears in this time, before the next round uses the same
        // spot.
        w.world.StepSeconds(0.5);
        character->Respawn({0.0f, 0.0f, 0.0f});
    }
    EXPECT_EQ(dropped, (std::set<int>{0, 1})) << "each piece once";
    EXPECT_FALSE(w.wornHat->Object().IsActiveSelf());
    EXPECT_FALSE(top->Object().IsActiveSelf());
    EXPECT_EQ(w.cloth->hatType, SkinType::Biker);
    EXPECT_EQ(w.cloth->topOutfitType, SkinType::Biker);

    // Stripped and dead: no drop, and the hero nearing does nothing.
    character->Death();
    EXPECT_FALSE(w.drop->IsCollectable());
    int raised = 0;
    // Counts over both approaches that follow. The final count of 1 shows that the one made while
    // the character was dead raised nothing.
    auto subscription = character->OnNackedEnterInLookArea.SubscribeScoped([&] { ++raised; });
    HeroNears();
    EXPECT_FALSE(character->IsRunning());
    character->Respawn({0.0f, 0.0f, 0.0f});

    // Alive and stripped: the escape. 1 s of standing, then 3 m/s along the path at the path's
    // height (1 m), and destroyed at its end.
    HeroNears();
    EXPECT_TRUE(character->IsRunning());
    EXPECT_EQ(raised, 1);
    // 0.9 s is still inside the second of standing, so the character has not left the origin.
    w.world.StepSeconds(0.9);
    EXPECT_NEAR(glm::length(character->GetTransform().WorldPosition()), 0.0f, 1e-4f);
    w.world.StepSeconds(0.6);
    ASSERT_NE(made.Get(), nullptr);
    const glm::vec3 running = character->GetTransform().WorldPosition();
    EXPECT_GT(glm::length(running), 0.5f);
    // 1.5 s have passed, 1 s of it standing, which leaves 0.5 s of running: at most 1.5 m, with
    // 0.2 m allowed for rounding and frames.
    EXPECT_LT(glm::length(running), 3.0f * 0.5f + 0.2f) << "3 m/s";
    // From the origin to (3, 1) and on to (6, 1) is about 6.2 m, roughly 2.1 s at 3 m/s, so the
    // rest of the way fits well into these 4 s.
    w.world.StepSeconds(4.0);
    EXPECT_EQ(made.Get(), nullptr) << "gone at the end of its path";
    // The empty list stays in the store rather than being deleted. By the load test above, that is
    // what keeps the stripped character from coming back dressed in a later run.
    EXPECT_EQ(w.world.Store().GetString(CharacterKey), R"({"allDropCloth":[]})");
}

TEST_F(ClothCharacterTest, APieceReleasedButNeverWornIsBackOnTheCharacterAfterARestart) {
    engine::Ref<AiCharacterClothController> made(&Character());
    w.world.StepFrames(2);
    character->Death();
    BeatTheDrop();
    // Copied now, because the character it comes from is destroyed before the value is used in the
    // message below.
    const ClothType released = character->ReleasedPieces().at(0).clothType;
    character->Death(); // dead already: nothing
    // The run ends before the hero walks into the pickup.
    w.world.ReopenStore();
    // The old body is removed before a new one is made with the same key, so just one character
    // works with the record and the drop.
    engine::Destroy(made->Object());
    w.world.StepFrames(1);
    w.wornHat->Object().SetActive(true);
    Character();
    w.world.StepFrames(2);
    // No piece was worn, so no record was written, and the new character starts from its editor
    // list of two.
    ASSERT_EQ(character->allDropCloth.size(), 2u) << "nothing lost";
    EXPECT_TRUE(w.wornHat->Object().IsActiveSelf()) << "released: slot " << int(released);
    EXPECT_TRUE(top->Object().IsActiveSelf());
}

TEST_F(ClothCharacterTest, TheEscapePathIsItsChildrenAtItsOwnHeight) {
    Character();
    w.world.StepFrames(2);
    const std::vector<glm::vec3> path = character->nuckedClothEnemyRunPath->GetPath();
    ASSERT_EQ(path.size(), 2u);
    // The point was placed at height 5 and the next one at 0. Both come back at the path's height
    // of 1 with x and z unchanged.
    EXPECT_EQ(path[0], glm::vec3(3.0f, 1.0f, 0.0f));
    EXPECT_EQ(path[1], glm::vec3(6.0f, 1.0f, 0.0f));
}

class BossClothTest : public ::testing::Test {
protected:
    BossClothTest() {
        engine::SceneObject& root = engine::SceneObject::Create("Boss");
        bossHp = &root.Add<Damagable>();
        bossHp->Initialization(nullptr, 3, 10.0f, 10.0f, 100.0f, nullptr);
        // The helper sits on the same object as the boss's hit points, and its fields are filled
        // before the first frame. The list holds one piece, so a single release empties it.
        helper = &root.Add<DropClothHelper>();
        helper->dropClothController = *w.drop;
        helper->allDropCloth = {w.Piece(SkinType::Punk, ClothType::Hat)};
        w.world.StepFrames(2);
    }

    ClothDropWorld w;
    Damagable* bossHp = nullptr;
    DropClothHelper* helper = nullptr;
};

TEST_F(BossClothTest, TheDropComesAfterTheDelayInRealTimeAndOnlyOncePerLife) {
    // Frames of 1/60 s of real time while the game runs at a quarter of it.
    auto stepReal = [&](double seconds) {
        const engine::Clock& clock = w.world.Engine().GetClock();
        // The tiny amount taken off keeps a rounding error in the summed frame times from costing
        // one frame more.
        const double end = clock.UnscaledTime() + seconds - 1e-9;
        while (clock.UnscaledTime() < end) {
            w.world.StepFrames(1);
        }
    };
    // Slowed before the killing hit, so the whole delay runs with the two clocks apart.
    w.world.Engine().GetClock().SetTimeScale(0.25f);
    bossHp->Damage(20.0f, false);
    stepReal(1.9);
    EXPECT_FALSE(w.drop->IsCollectable());
    // At a quarter of the speed, 1.9 s of real time are about 0.5 s of game time. A delay of 2 s
    // counted in game time would be far from over when the drop appears below.
    EXPECT_LT(w.world.Engine().GetClock().Time(), 1.0);
    stepReal(0.2);
    EXPECT_TRUE(w.drop->IsCollectable()) << "2 s of real time";
    EXPECT_EQ(w.drop->DropSkinData().skinType, SkinType::Punk);
    bossHp->Damage(5.0f, false); // a hit on the fallen body raises its death again
    for (int i = 0; i < 3; ++i) {
        w.hitPoints->Damage(1.0f, false);
    }
    // Longer than the 2 s delay, so a second drop started by the repeated death would have shown
    // itself by now.
    w.world.StepSeconds(2.5);
    EXPECT_TRUE(helper->allDropCloth.empty()) << "the piece left the list when it flew out";
    EXPECT_FALSE(w.drop->IsCollectable()) << "no second drop for the same death";
    w.world.Engine().GetClock().SetTimeScale(1.0f);

    // Back to life and dead again: the list is empty, nothing more drops.
    bossHp->Regeneration(100.0f);
    bossHp->Damage(20.0f, false);
    w.world.StepSeconds(2.5);
    EXPECT_FALSE(w.drop->IsCollectable());
}

TEST_F(BossClothTest, RegenerationHidesALeaderDropsNothingAndAnUnloadedBossIsNoFault) {
    bossHp->Damage(20.0f, false);
    w.world.StepSeconds(2.1);
    ASSERT_TRUE(w.drop->IsCollectable());
    bossHp->Regeneration(100.0f);
    EXPECT_FALSE(w.drop->IsCollectable()) << "the respawn hid it";

    // The drop was hidden without a release, so the hat is still in the list. If nothing drops
    // after the next death, that is due to the deactivation and not to a lack of pieces.
    helper->DeactivateComponent();
    bossHp->Damage(20.0f, false);
    w.world.StepSeconds(2.5);
    EXPECT_FALSE(w.drop->IsCollectable()) << "a boss sent against a region drops nothing";

    engine::SceneObject& other = engine::SceneObject::Create("Boss 2");
    Damagable& hp = other.Add<Damagable>();
    hp.Initialization(nullptr, 3, 10.0f, 10.0f, 100.0f, nullptr);
    DropClothHelper& second = other.Add<DropClothHelper>();
    second.dropClothController = *w.drop;
    second.allDropCloth = {w.Piece()};
    w.world.StepFrames(1);
    hp.Damage(20.0f, false);
    // Destroyed in the same frame as its death, with the whole delay still to run. When the delay
    // would end there is no boss left, and that has to pass without a drop and without an error in
    // the log.
    engine::Destroy(other);
    w.world.StepSeconds(2.5);
    EXPECT_FALSE(w.drop->IsCollectable());
    EXPECT_EQ(w.log.Count(engine::LogLevel::Error), 0u);
}

TEST(KilledBossCloth, OwedPiecesOfKilledBossesAreAddedOnceAndSaved) {
    ClothDropWorld w;
    TestReporter analytics = StartTestReporter();
    auto table = std::make_shared<BossDropClothData>();
    // Boss 7 owes two pieces and boss 8 one. With the kills stored below, the result can be told
    // apart for a killed boss, for one still alive and for one without a row.
    table->bossDropClothData = {
        {7, {{SkinType::Biker, ClothType::Hat}, {SkinType::Punk, ClothType::Boots}}},
        {8, {{SkinType::Hippi, ClothType::Pants}}},
    };
    RegionDataController& records = *Singleton::TryGetSingleton<RegionDataController>();
    RegionDataController::RegionPartData region;
    region.killedRegionDefenceBosses = {7, 9}; // 9 has no row; 8 was not killed
    // Written before the adder is made, so the kills are already in the store when it runs for the
    // first time.
    SaveLoadSystem::Save("RegionData", RegionDataController::RegionSaveData{{region}});
    // Owned before the subscription starts, so the event of this piece is not counted among the
    // new ones.
    w.inventory->AddCollectedPlayerCloth(SkinType::Biker, ClothType::Hat, false);
    std::vector<std::pair<ClothType, SkinType>> added;
    auto subscription =
        w.inventory->OnNewClothAdd.SubscribeScoped([&](ClothType slot, SkinType skin) {
            added.push_back({slot, skin});
        });
    (void)records;

    KilledBossClothAdder& adder =
        engine::SceneObject::Create("Catch-up").Add<KilledBossClothAdder>();
    adder.playerClothInventoryData = w.inventory;
    adder.bossDropClothData = table;
    w.world.StepFrames(1);
    EXPECT_TRUE(added.empty()) << "one frame after its start";
    w.world.StepFrames(2);
    // Boss 7 owes the Biker hat, which is owned, and the Punk boots, which are new. Boss 9 adds
    // nothing, so one event is left.
    ASSERT_EQ(added.size(), 1u) << "the owned hat raises nothing";
    EXPECT_EQ(added[0], std::make_pair(ClothType::Boots, SkinType::Punk));
    // Read back from the store, not from the asset in memory, to prove that the added piece was
    // saved.
    const auto stored =
        SaveLoadSystem::Load<PlayerClothInventoryData::SaveData>("PlayerClothInventorydataSaveKey");
    bool punkBoots = false;
    for (const PlayerClothRow& row : stored.collectedPlayerCloth) {
        punkBoots = punkBoots || (row.key == SkinType::Punk &&
                                  row.value == std::vector<ClothType>{ClothType::Boots});
    }
    EXPECT_TRUE(punkBoots);
    EXPECT_FALSE(w.inventory->HasCloth(SkinType::Hippi, ClothType::Pants));
    // The return value is the number of pieces added. Both pieces of boss 7 are owned by now, so a
    // repeated run is harmless.
    EXPECT_EQ(adder.AddOwedCloth(), 0) << "a second run adds nothing";
}

TEST(RandomOutfit, EverySlotGetsAMeshFromAnySkinAndASlotNoSkinFillsIsLeftAtOnce) {
    ClothDropWorld w;
    // Only two skins of forty have a hat; one has boots; none has pants.
    w.catalogue->clothMeshDataTable = {
        {SkinType::Biker,
         {ClothPiece(ClothType::Hat, ClothRarityEnum::Common, "BikerHat"),
          ClothPiece(ClothType::Top_outfit, ClothRarityEnum::Common, "BikerTop")}},
        {SkinType::UrbanSet,
         {ClothPiece(ClothType::Hat, ClothRarityEnum::Common, "UrbanHat"),
          ClothPiece(ClothType::Boots, ClothRarityEnum::Common, "UrbanBoots")}},
    };
    // Gathered over all twelve attackers, because a single one shows just one of the two hats.
    std::set<std::string> hats;
    std::set<std::pair<std::string, std::string>> mixes;
    for (int i = 0; i < 12; ++i) {
        engine::SceneObject& attacker = engine::SceneObject::Create("Attacker");
        AttackEnemyClothController& cloth = attacker.Add<AttackEnemyClothController>();
        engine::SkinnedMeshView* slots[4];
        for (int s = 0; s < 4; ++s) {
            slots[s] = &engine::SceneObject::Create("Slot", &attacker.GetTransform())
                            .Add<engine::SkinnedMeshView>();
            // A name no catalogue piece has, so a slot that was left alone can be told from one
            // that was filled.
            slots[s]->SetMesh("Authored");
        }
        cloth.hatModel = slots[0];
        cloth.topOutfitModel = slots[1];
        cloth.pantsModel = slots[2];
        cloth.bootsModel = slots[3];
        cloth.SetRandomCloth();
        // A draw can land on a skin without a piece for the slot, so the outfit gets many frames
        // to settle before the meshes are read.
        w.world.StepFrames(400);
        hats.insert(slots[0]->Mesh());
        mixes.insert({slots[0]->Mesh(), slots[1]->Mesh()});
        // Biker alone has a top and UrbanSet alone has boots, so these two slots come out the same
        // for each attacker, however the draws fall.
        EXPECT_EQ(slots[1]->Mesh(), "BikerTop");
        EXPECT_EQ(slots[3]->Mesh(), "UrbanBoots");
        EXPECT_EQ(slots[2]->Mesh(), "Authored") << "no skin has pants";
        EXPECT_GE(cloth.DrawsOf(ClothType::Hat), 1);
        // A slot that no skin can fill has to be recognised before drawing; otherwise the search
        // for a piece would have no end.
        EXPECT_EQ(cloth.DrawsOf(ClothType::Pants), 0) << "no draws at all";
        engine::Destroy(attacker);
    }
    EXPECT_EQ(hats, (std::set<std::string>{"BikerHat", "UrbanHat"}));
    // UrbanSet has no top and Biker has another hat, so this pair can't come from one skin. It
    // proves that the slots are drawn apart from each other.
    EXPECT_TRUE(mixes.count({"UrbanHat", "BikerTop"}) == 1) << "slots drawn on their own mix skins";
    // One message for each of the twelve attackers: the empty slot is reported once and not again
    // in the frames that follow.
    EXPECT_EQ(w.log.Count(engine::LogLevel::Info, "no skin has a piece for slot 2"), 12u);
}

} // namespace
} // namespace game_tests
