// The cloth catalogue, the two collections and the hero's worn cloth through the real store: the
// slot material rule, the top outfit's blend shape, what wearing writes and raises, the first run,
// the one-shot remapping of old numbers, the second initialisation, a skin the catalogue lacks,
// the set table, the pet skin fallback, and the records over a restart.

#include "tests/support/game/GameTestWorld.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/serial/JsonCore.h"
#include "game/characters/cloth/AllPlayerClothData.h"
#include "game/characters/cloth/ClothSetsData.h"
#include "game/characters/cloth/PetClothInventoryData.h"
#include "game/characters/cloth/PlayerClothController.h"
#include "game/characters/cloth/PlayerClothInventoryData.h"
#include "game/foundation/save/SaveLoadSystem.h"
#include "game/foundation/startup/Singleton.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace game_tests {
namespace {

using Materials = std::vector<engine::AssetRef<engine::Material>>;

// Runs the hero's cloth controller, the collections and the catalogues against a preference store,
// and checks what is shown, raised and written. The ClothTest fixture registers a catalogue and
// makes an empty collection, and Hero() builds a controller that is not yet initialised, so a test
// can prepare the store or the catalogue before Initialization reads them. Wearing a piece then
// goes from the catalogue entry to the slot's renderer, the collection and the two stored records,
// which StoredWorn and StoredCollection read back. The last two tests do without the fixture and
// cover lookups, the set table and the pet collection.
constexpr const char* WornKey = "HeroCloth";
// Nothing here passes this key to the collection, so it must equal the one the collection writes
// under. The worn key differs: Hero() hands it to the controller.
constexpr const char* CollectionKey = "PlayerClothInventorydataSaveKey";
// Holds -1 once the remapping step has run. Tests read it with a default of 0, so a missing flag
// and a written one can be told apart.
constexpr const char* FlagKey = "SomeBossCloth_BossPacks";

engine::AssetRef<engine::MeshAsset> Mesh(const std::string& name, int shapes = 0) {
    return std::make_shared<engine::MeshAsset>(name, engine::Bounds{{0, 1, 0}, {0.3f, 0.3f, 0.3f}},
                                               shapes);
}

// Builds one catalogue row and names each mesh by skin and slot number, so a test can tell from
// the name alone which entry a renderer got: Biker is 5 and the top outfit is 1, giving "5_1".
// Only the top outfit receives topShapes; other slots get a mesh without blend shapes.
AllPlayerClothData::SkinRow Skin(SkinType skin, std::vector<ClothType> slots, int topShapes = 0) {
    AllPlayerClothData::SkinRow row{skin, {}};
    for (ClothType slot : slots) {
        AllPlayerClothData::ClothData entry;
        const std::string name =
            std::to_string(static_cast<int>(skin)) + "_" + std::to_string(static_cast<int>(slot));
        entry.mesh = Mesh(name, slot == ClothType::Top_outfit ? topShapes : 0);
        row.value.push_back({slot, entry});
    }
    return row;
}

// The order follows the slot numbers 0 to 3 and the fixture's slots array. The first-run test also
// expects the four starting pieces to be stored in this order.
const std::vector<ClothType> allSlots = {ClothType::Hat, ClothType::Top_outfit, ClothType::Pants,
                                         ClothType::Boots};

// A hero with four slots and a catalogue: Player1 and the four boss packs whole, Biker with a hat
// and a top outfit that has two blend shapes, Hippi with a hat only.
class ClothTest : public ::testing::Test {
protected:
    ClothTest() {
        catalogue = std::make_shared<AllPlayerClothData>();
        // Row order matters: tests reach Biker's hat as row 1, value 0, so a row inserted before
        // it would make them edit another entry.
        catalogue->clothMeshDataTable = {
            Skin(SkinType::Player1, allSlots),
            Skin(SkinType::Biker, {ClothType::Hat, ClothType::Top_outfit}, 2),
            Skin(SkinType::Hippi, {ClothType::Hat}),
            Skin(SkinType::SuburbsBossPack, allSlots),
            Skin(SkinType::BeachBossPack, allSlots),
            Skin(SkinType::ChinatownBossPack, allSlots),
            Skin(SkinType::IndustrialBossPack, allSlots),
        };
        // Hero() gives the controller a collection but no catalogue; the catalogue is found
        // through this registration, so it has to come before any Initialization.
        Singleton::AddSingleton(*catalogue);
        inventory = std::make_shared<PlayerClothInventoryData>();
    }

    // A new hero (as a restart makes it); not initialised yet.
    PlayerClothController& Hero() {
        // Each call makes another hero and points cloth and slots at it, without destroying the
        // one before. The collection is the fixture's current one, so a test that wants a fresh
        // run must replace the inventory before calling this.
        engine::SceneObject& hero = engine::SceneObject::Create("Player");
        cloth = &hero.Add<PlayerClothController>();
        cloth->uniqueIdentificator = WornKey;
        cloth->playerClothInventoryData = inventory;
        for (int i = 0; i < 4; ++i) {
            slots[i] = &engine::SceneObject::Create("Slot", &hero.GetTransform())
                            .Add<engine::SkinnedMeshView>();
        }
        cloth->playerHatModel = slots[0];
        cloth->playerTopOutfitModel = slots[1];
        cloth->playerPantsModel = slots[2];
        cloth->playerBootsModel = slots[3];
        return *cloth;
    }

    // A record that is missing or cannot be loaded fails the test through the EXPECT, yet the test
    // goes on with a default record, so a second mismatch may follow from the first.
    SavedPlayerClothData StoredWorn() {
        SavedPlayerClothData worn;
        EXPECT_TRUE(SaveLoadSystem::TryLoad(WornKey, worn));
        return worn;
    }
    PlayerClothInventoryData::SaveData StoredCollection() {
        return SaveLoadSystem::Load<PlayerClothInventoryData::SaveData>(CollectionKey);
    }
    // Deleting a record before an action turns a later HasKey into proof that the action itself
    // wrote it.
    void Forget(const char* key) { world.Store().DeleteKey(key); }

    GameTestWorld world;
    // Captures from the fixture's construction on, so a count covers the first initialisation as
    // well unless the test clears the log.
    engine::LogCapture log;
    std::shared_ptr<AllPlayerClothData> catalogue;
    std::shared_ptr<PlayerClothInventoryData> inventory;
    PlayerClothController* cloth = nullptr;
    engine::SkinnedMeshView* slots[4] = {};
};

// Puts a record in slot order (hat, top outfit, pants, boots), so {5, 0, 0, 0} reads as a Biker
// hat over three Player1 pieces.
std::vector<int> Numbers(const SavedPlayerClothData& worn) {
    return {static_cast<int>(worn.hatType), static_cast<int>(worn.topOutfitType),
            static_cast<int>(worn.pantsType), static_cast<int>(worn.bootsType)};
}

TEST_F(ClothTest, TheEntrysMaterialsComeFirstReversedThenTheRenderersFromTheSecondOn) {
    auto a = std::make_shared<engine::Material>("A");
    auto b = std::make_shared<engine::Material>("B");
    auto c = std::make_shared<engine::Material>("C");
    auto x = std::make_shared<engine::Material>("X");
    auto y = std::make_shared<engine::Material>("Y");
    struct Case {
        const char* name;
        Materials renderer;
        Materials entry;
        Materials expected;
    };
    // The result is the entry's list reversed, followed by the renderer's list without its first
    // element. With a, b, c on the renderer and x, y in the entry, that gives y, x and then b, c:
    // four materials where there were three. The first one is dropped even when the entry has
    // nothing to put in its place, and an empty renderer list simply adds nothing.
    const std::vector<Case> cases = {
        {"one replaces the first", {a, b, c}, {x}, {x, b, c}},
        {"two come reversed", {a, b, c}, {x, y}, {y, x, b, c}},
        {"none drops the first", {a, b, c}, {}, {b, c}},
        {"a renderer without materials", {}, {x, y}, {y, x}},
        {"nothing at all", {}, {}, {}},
    };
    Hero().Initialization();
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(PlayerClothController::CombineMaterials(row.renderer, row.entry), row.expected);
        // The same rule when a piece is worn.
        catalogue->clothMeshDataTable[1].value[0].value.materials = row.entry;
        // The previous case left its own combined list on the renderer, so the starting list is
        // set again each time.
        slots[0]->SetSharedMaterials(row.renderer);
        // The same hat is worn in every case. From the second case on it is already worn, and the
        // entry must still be applied in full rather than skipped as no change.
        cloth->SetHat(SkinType::Biker);
        EXPECT_EQ(slots[0]->SharedMaterials(), row.expected);
    }
}

TEST_F(ClothTest, OnlyATopOutfitWithBlendShapesGetsShapeZeroAtOneHundred) {
    // Gives the hat a blend shape too; without one, the check that a hat's shape stays at zero
    // would have nothing to read.
    catalogue->clothMeshDataTable[1].value[0].value.mesh = Mesh("BikerHat", 1);
    Hero().Initialization();
    EXPECT_EQ(slots[1]->BlendShapeCount(), 0); // Player1's top has no shapes: nothing to set
    cloth->SetTopOutfit(SkinType::Biker);
    ASSERT_EQ(slots[1]->BlendShapeCount(), 2);
    EXPECT_EQ(slots[1]->BlendShapeWeight(0), 100.0f);
    EXPECT_EQ(slots[1]->BlendShapeWeight(1), 0.0f);
    EXPECT_EQ(slots[1]->Mesh(), "5_1");
    cloth->SetHat(SkinType::Biker);
    ASSERT_EQ(slots[0]->BlendShapeCount(), 1);
    EXPECT_EQ(slots[0]->BlendShapeWeight(0), 0.0f);
}

TEST_F(ClothTest, WearingAnOwnedPieceRaisesNothingAndWritesBothRecords) {
    Hero().Initialization();
    // Makes the hat owned before the subscription, so the recorded events start with the second
    // wearing.
    cloth->SetHat(SkinType::Biker);
    std::vector<std::pair<ClothType, SkinType>> added;
    inventory->OnNewClothAdd.Subscribe([&](ClothType slot, SkinType skin) {
        added.push_back({slot, skin});
    });
    // With both records gone, finding them again below shows that wearing an owned piece still
    // writes both.
    Forget(WornKey);
    Forget(CollectionKey);
    cloth->SetHat(SkinType::Biker);
    EXPECT_TRUE(added.empty());
    EXPECT_EQ(Numbers(StoredWorn()), (std::vector<int>{5, 0, 0, 0}));
    EXPECT_TRUE(world.Store().HasKey(CollectionKey));
    EXPECT_EQ(inventory->SelectedPlayerHat, SkinType::Biker);

    // A new piece raises the event before the collection is written.
    bool storedAtEvent = true;
    // The variable starts as true, so the EXPECT_FALSE below also fails if this handler is not
    // called.
    inventory->OnNewClothAdd.Subscribe([&](ClothType, SkinType) {
        // Reads the store while the event is being raised. Row 0 is Player1 from the first run and
        // row 1 is Biker, which holds just the hat at this moment; a second value there would mean
        // the write came before the event.
        const auto stored = StoredCollection().collectedPlayerCloth;
        storedAtEvent = stored.size() > 1 && stored[1].value.size() > 1;
    });
    cloth->SetTopOutfit(SkinType::Biker);
    ASSERT_EQ(added.size(), 1u);
    EXPECT_EQ(added[0], std::make_pair(ClothType::Top_outfit, SkinType::Biker));
    EXPECT_FALSE(storedAtEvent);
    EXPECT_EQ(StoredCollection().collectedPlayerCloth[1].value,
              (std::vector<ClothType>{ClothType::Hat, ClothType::Top_outfit}));
}

TEST_F(ClothTest, ANewPieceAddedWithoutSavingRaisesTheEventAndWritesNothing) {
    int raised = 0;
    inventory->OnNewClothAdd.Subscribe([&](ClothType, SkinType) { ++raised; });
    // The last argument turns off the write, while the event and the collection in memory work as
    // usual. No hero is needed for this.
    inventory->AddCollectedPlayerCloth(SkinType::Punk, ClothType::Boots, false);
    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(inventory->HasCloth(SkinType::Punk, ClothType::Boots));
    // Ownership is kept per skin and slot, so owning Punk boots says nothing about the Punk hat.
    EXPECT_FALSE(inventory->HasCloth(SkinType::Punk, ClothType::Hat));
    EXPECT_FALSE(world.Store().HasKey(CollectionKey));
    // A piece already owned raises no second event, so the count stays at 1.
    inventory->AddCollectedPlayerCloth(SkinType::Punk, ClothType::Boots, false);
    EXPECT_EQ(raised, 1);
}

TEST_F(ClothTest, TheFirstRunWritesTheFlagAnAllPlayer1RecordAndTheFourPieces) {
    // With no stored collection these contents are kept, and the starting pieces are added behind
    // them: Hippi stays in row 0 and Player1 becomes row 1.
    inventory->collectedPlayerCloth = {{SkinType::Hippi, {ClothType::Hat}}}; // editor contents
    Hero().Initialization();
    EXPECT_EQ(world.Store().GetInt(FlagKey, 0), -1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Debug, "Migrate SomeBossCloth_BossPacks"));
    // Player1 is 0, so the new record reads as four zeros.
    EXPECT_EQ(Numbers(StoredWorn()), (std::vector<int>{0, 0, 0, 0}));
    const auto stored = StoredCollection().collectedPlayerCloth;
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored[0].key, SkinType::Hippi);
    EXPECT_EQ(stored[1].key, SkinType::Player1);
    EXPECT_EQ(stored[1].value, allSlots);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(slots[i]->Mesh(), "0_" + std::to_string(i));
    }
    EXPECT_TRUE(cloth->IsCanSave());
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);
}

TEST_F(ClothTest, OldNumbersAreRemappedOnceAndOnlyWithoutTheFlag) {
    struct Case {
        const char* name;
        bool flag;
        SavedPlayerClothData stored;
        std::vector<int> worn;
    };
    using S = SkinType;
    // The columns are hat, top outfit, pants and boots. The new number depends on the slot as well
    // as the old number: 5 becomes 10005 as a hat but stays 5 as a top outfit, as the first and
    // third cases show. The last case stores that same hat 5 with the flag set, and it stays 5.
    const std::vector<Case> cases = {
        {"without the flag", false, {S{5}, S{8}, S{10}, S{14}}, {10005, 10005, 10010, 10015}},
        {"the other old numbers", false, {S{16}, S{1}, S{2}, S{4}}, {10015, 10000, 10000, 10000}},
        {"unlisted numbers stay", false, {S{0}, S{5}, S{0}, S{0}}, {0, 5, 0, 0}},
        {"with the flag", true, {S{5}, S{5}, S{0}, S{0}}, {5, 5, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the flag that the previous case left behind; with it still in place, the second
        // case would keep its old numbers.
        world.Store().DeleteAll();
        if (c.flag) {
            world.Store().SetInt(FlagKey, -1);
        }
        // The record has to be in the store before Initialization, which loads it and writes the
        // remapped numbers back under the same key.
        SaveLoadSystem::Save(WornKey, c.stored);
        Hero().Initialization();
        EXPECT_EQ(Numbers(cloth->Data()), c.worn);
        EXPECT_EQ(Numbers(StoredWorn()), c.worn);
        EXPECT_EQ(static_cast<int>(cloth->hatType), c.worn[0]);
        // The flag is written even when no number matched, as in the third case, so the remapping
        // is not tried again on the next start.
        EXPECT_EQ(world.Store().GetInt(FlagKey, 0), -1);
        // The collection is never remapped: it holds what was worn.
        EXPECT_TRUE(inventory->HasCloth(static_cast<SkinType>(c.worn[1]), ClothType::Top_outfit));
    }
}

TEST_F(ClothTest, TheSecondInitialisationRaisesNothingAndOnlyRewritesTheCollection) {
    SaveLoadSystem::Save(WornKey, SavedPlayerClothData{SkinType::Biker, SkinType::Biker,
                                                       SkinType::Player1, SkinType::Player1});
    // With the flag set the Biker hat stays 5; without it, the first start would turn it into
    // 10005 and the later checks on Biker would not hold.
    world.Store().SetInt(FlagKey, -1);
    int raised = 0;
    inventory->OnNewClothAdd.Subscribe([&](ClothType, SkinType) { ++raised; });
    Hero().Initialization();
    // No collection is stored, so each of the four worn pieces is new to it and raises one event.
    EXPECT_EQ(raised, 4); // Biker hat and top, Player1 pants and boots
    Forget(WornKey);
    Forget(CollectionKey);
    // The four pieces are owned by now, so nothing is raised. The collection is written again, and
    // the selected skins are still set.
    cloth->Initialization();
    EXPECT_EQ(raised, 4);
    EXPECT_TRUE(world.Store().HasKey(CollectionKey));
    EXPECT_FALSE(world.Store().HasKey(WornKey)) << "the worn record is not rewritten on a start";
    EXPECT_EQ(inventory->SelectedPlayerOutfit, SkinType::Biker);
}

TEST_F(ClothTest, ASkinTheCatalogueLacksForTheSlotLeavesItBareAndChangesNothingElse) {
    Hero().Initialization();
    // Moves the pants away from the starting skin first, so that keeping the old value can be told
    // from falling back to Player1.
    cloth->SetPants(SkinType::BeachBossPack);
    // The raw text of both records is kept, so any change to their contents shows, not just a
    // change in the fields compared here.
    const std::string wornText = world.Store().GetString(WornKey);
    const std::string collectionText = world.Store().GetString(CollectionKey);
    int raised = 0;
    inventory->OnNewClothAdd.Subscribe([&](ClothType, SkinType) { ++raised; });
    cloth->SetPants(SkinType::Hippi); // Hippi has a hat only
    // What is shown and what is recorded part ways here: the renderer is emptied and hidden, while
    // the controller, the collection and the store go on naming the beach pants.
    EXPECT_EQ(slots[2]->Mesh(), "");
    EXPECT_FALSE(slots[2]->IsVisible());
    EXPECT_EQ(cloth->pantsType, SkinType::BeachBossPack);
    EXPECT_EQ(inventory->SelectedPlayerPants, SkinType::BeachBossPack);
    EXPECT_FALSE(inventory->HasCloth(SkinType::Hippi, ClothType::Pants));
    EXPECT_EQ(raised, 0);
    EXPECT_EQ(world.Store().GetString(WornKey), wornText);
    EXPECT_EQ(world.Store().GetString(CollectionKey), collectionText);
    // The count runs from the fixture's start, so it also shows that the setup and the beach pants
    // gave no warning.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "skin 10 has no pants"));
    // SetCloth reaches the same slots; another value does nothing.
    cloth->SetCloth(SkinType::Hippi, ClothType::Hat);
    EXPECT_EQ(cloth->hatType, SkinType::Hippi);
    // Slots are numbered 0 to 3, so 7 matches none of them and the hat put on just before must
    // stay.
    cloth->SetCloth(SkinType::Biker, static_cast<ClothType>(7));
    EXPECT_EQ(cloth->hatType, SkinType::Hippi);
}

TEST_F(ClothTest, WhatIsWornAndOwnedComesBackAfterARestart) {
    Hero().Initialization();
    cloth->SetHat(SkinType::Biker);
    cloth->SetTopOutfit(SkinType::Biker);
    world.ReopenStore();
    // The first start logged the remapping line. Without this, the count of "Migrate" at the end
    // would include it.
    log.Clear();
    engine::Destroy(cloth->Object());
    inventory = std::make_shared<PlayerClothInventoryData>(); // a fresh asset, as a new run has
    int raised = 0;
    // Subscribed before Initialization, because loading the stored pieces raises events too.
    inventory->OnNewClothAdd.Subscribe([&](ClothType, SkinType) { ++raised; });
    Hero().Initialization();
    // The flag came back with the store, so the hat is still 5; a second remapping would have made
    // it 10005.
    EXPECT_EQ(Numbers(cloth->Data()), (std::vector<int>{5, 5, 0, 0}));
    EXPECT_EQ(slots[0]->Mesh(), "5_0");
    EXPECT_EQ(slots[1]->BlendShapeWeight(0), 100.0f);
    EXPECT_TRUE(inventory->HasCloth(SkinType::Player1, ClothType::Hat));
    EXPECT_TRUE(inventory->HasCloth(SkinType::Biker, ClothType::Top_outfit));
    // Four Player1 pieces from the first run plus the Biker hat and top outfit. Pieces no longer
    // worn stay in the collection.
    EXPECT_EQ(raised, 6); // every stored piece entering the fresh collection
    EXPECT_EQ(log.Count(engine::LogLevel::Debug, "Migrate"), 0u) << "no second remapping";
}

TEST(ClothCatalogue, LookupsSetsAndThePetSkinFallback) {
    GameTestWorld world;
    AllPlayerClothData hero;
    hero.clothMeshDataTable = {Skin(SkinType::Biker, {ClothType::Hat})};
    EXPECT_NE(hero.GetClothSettings(SkinType::Biker, ClothType::Hat), nullptr);
    EXPECT_EQ(hero.GetClothMesh(SkinType::Biker, ClothType::Hat)->Name(), "5_0");
    // A known skin without the slot and an unknown skin both give null, and GetClothMesh passes
    // that on instead of failing on the missing entry. The hero's catalogue has no fallback.
    EXPECT_EQ(hero.GetClothSettings(SkinType::Biker, ClothType::Boots), nullptr);
    EXPECT_EQ(hero.GetClothMesh(SkinType::Punk, ClothType::Hat), nullptr);

    AllPetClothData pets;
    EXPECT_EQ(pets.GetClothSettings(PetType::Dog, PetSkinType::Default), nullptr) << "empty";
    AllPetClothData::ClothData first{ClothRarityEnum::Common, Mesh("Dog"), nullptr};
    AllPetClothData::ClothData beach{ClothRarityEnum::Rare, Mesh("DogBeach"), nullptr};
    pets.clothMeshDataTable = {
        {PetType::Dog, {{PetSkinType::Default, first}, {PetSkinType::Dog_Beach, beach}}}};
    struct Case {
        PetType pet;
        int skin;
        const char* mesh;
    };
    // Skin 50 is Dog_Beach and is found directly. Skin 25 is not listed, so the dog's default
    // entry is returned. A pet without a row gets that default entry as well, even when it asks
    // for 50, which the dog does have. Null is left for an empty table, as checked above.
    const std::vector<Case> cases = {{PetType::Dog, 50, "DogBeach"},
                                     {PetType::Dog, 0, "Dog"},
                                     {PetType::Dog, 25, "Dog"},
                                     {PetType::None, 50, "Dog"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.skin);
        const auto* entry = pets.GetClothSettings(c.pet, static_cast<PetSkinType>(c.skin));
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->mesh->Name(), c.mesh);
    }

    ClothSetsData sets;
    ClothSetPart biker;
    biker.setUniqueID = "biker";
    // A key without a text makes localisation find nothing, which is how the last check sees that
    // the existing name is kept.
    biker.setName_key = "no_such_text_code";
    biker.setName_localized = "Biker set";
    sets.clothSetsTable = {biker};
    // Called by hand, since this table is not registered as a singleton.
    sets.OnSingletonCreate();
    // Identifiers are compared with their case, so "Biker" does not find "biker".
    EXPECT_EQ(sets.GetSetByID("Biker"), nullptr);
    EXPECT_EQ(sets.GetSetByID(""), nullptr);
    ASSERT_NE(sets.GetSetByID("biker"), nullptr);
    // Looking up a set by its identifier does not localise the names; the first GetAllSets does,
    // as the flag on either side of that call shows.
    EXPECT_FALSE(sets.Localized());
    EXPECT_EQ(sets.GetAllSets().size(), 1u);
    EXPECT_TRUE(sets.Localized());
    EXPECT_EQ(sets.GetAllSets()[0].setName_localized, "Biker set") << "no text: name kept";
}

TEST(PetClothCollection, EveryAdditionWritesAndTheSavedSkinsComeBackOnInit) {
    GameTestWorld world;
    auto pets = std::make_shared<PetClothInventoryData>();
    std::vector<PetSkinType> added;
    pets->OnNewClothAdd.Subscribe([&](PetType, PetSkinType skin) { added.push_back(skin); });
    pets->AddCollectedPetCloth(PetType::Dog, PetSkinType::Default);
    // Removes what the first addition wrote, so the key can be back only through the second
    // addition.
    world.Store().DeleteKey("PetClothInventoryDataSaveKey");
    pets->AddCollectedPetCloth(PetType::Dog, PetSkinType::Default); // owned: written, no event
    EXPECT_TRUE(world.Store().HasKey("PetClothInventoryDataSaveKey"));
    pets->AddCollectedPetCloth(PetType::Dog, PetSkinType::Dog_Beach);
    // Three additions, two events: the repeated default skin is left out.
    EXPECT_EQ(added, (std::vector<PetSkinType>{PetSkinType::Default, PetSkinType::Dog_Beach}));
    world.ReopenStore();

    // A new object starts empty, so whatever it owns after Init was read from the reopened store.
    auto again = std::make_shared<PetClothInventoryData>();
    again->Init();
    EXPECT_TRUE(again->HasCloth(PetType::Dog, PetSkinType::Dog_Beach));
    EXPECT_TRUE(again->HasCloth(PetType::Dog, PetSkinType::Default));
    // Ownership is exact here, unlike the catalogue lookup, which answers for an unknown pet with
    // the dog's entry.
    EXPECT_FALSE(again->HasCloth(PetType::None, PetSkinType::Default));

    // An unreadable record is set aside and the collection keeps its editor contents.
    world.Store().SetString("PetClothInventoryDataSaveKey", "{broken");
    auto third = std::make_shared<PetClothInventoryData>();
    third->collectedPetCloth = {{PetType::Dog, {PetSkinType::Default}}};
    third->Init();
    EXPECT_EQ(third->GetAllCollectedPetCloth().size(), 1u);
    // The unreadable text is kept word for word under the key with a suffix, so it is not lost
    // when the collection is next written.
    EXPECT_EQ(world.Store().GetString("PetClothInventoryDataSaveKey_Unreadable"), "{broken");
}

} // namespace
} // namespace game_tests
