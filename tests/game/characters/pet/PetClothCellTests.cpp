// The pet skin cell of the cloth grid on its base: the picture and the rarity background from the
// catalogue entry, the lock look, show and hide, the selection outline, and the click that names
// the cell (and nothing once the cell is gone).

#include "tests/support/game/GameTestWorld.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "game/characters/pet/PetClothPartUI.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace game_tests {
namespace {

// Builds one cell with its picture, button, two rarity backgrounds, lock and outline. The parts
// are wired in the constructor, but Init is left to the tests so that they can subscribe to the
// click first.
class PetClothCellTest : public ::testing::Test {
protected:
    PetClothCellTest() {
        engine::SceneObject& root = engine::SceneObject::Create("Pet Cell");
        picture =
            &engine::SceneObject::Create("Picture", &root.GetTransform()).Add<engine::Image>();
        button = &root.Add<engine::Button>();
        // The order matters: Common is index 0 and so the table's first entry, the one a rarity
        // without a background falls back to. Rare is index 1.
        for (ClothRarityEnum rarity : {ClothRarityEnum::Common, ClothRarityEnum::Rare}) {
            backgrounds.push_back(&engine::SceneObject::Create("Bg", &root.GetTransform()));
            cellBackgrounds.push_back(
                {rarity, engine::Ref<engine::SceneObject>(backgrounds.back())});
        }
        lock = &engine::SceneObject::Create("Lock Bg", &root.GetTransform());
        outline = &engine::SceneObject::Create("Outline", &root.GetTransform());
        cell = &root.Add<PetClothPartUI>();
        cell->clothRenderImage = engine::Ref<engine::Image>(picture);
        cell->clothPartButton = engine::Ref<engine::Button>(button);
        cell->clothLockedImage = locked;
        cell->rarityBG = cellBackgrounds;
        cell->lockBG = engine::Ref<engine::SceneObject>(lock);
        cell->selectionOutline = engine::Ref<engine::SceneObject>(outline);
        // Rare rather than Common, so that a correct match (index 1) can be told from the fallback
        // (index 0).
        entry.rarity = ClothRarityEnum::Rare;
        entry.renderSprite = beach;
    }
    // Reads the object's own flag, not that of its parents, so a part still counts as shown while
    // the cell around it is hidden.
    bool Shown(const engine::SceneObject* object) const { return object->IsActiveSelf(); }

    // Declared first, so the world exists before the constructor body creates objects in it and is
    // destroyed after the other members.
    GameTestWorld world;
    // Both textures are empty. The checks compare pointers, so it is enough that locked and beach
    // are two different objects.
    std::shared_ptr<engine::Texture> locked = std::make_shared<engine::Texture>();
    std::shared_ptr<engine::Texture> beach = std::make_shared<engine::Texture>();
    engine::Image* picture = nullptr;
    engine::Button* button = nullptr;
    std::vector<engine::SceneObject*> backgrounds;
    std::vector<ClothPartUIBase::RarityBackground> cellBackgrounds;
    engine::SceneObject* lock = nullptr;
    engine::SceneObject* outline = nullptr;
    PetClothPartUI* cell = nullptr;
    AllPetClothData::ClothData entry;
};

TEST_F(PetClothCellTest, InitShowsThePictureAndTheRarityAndAClickNamesTheCell) {
    std::vector<PetClothPartUI*> clicked;
    cell->OnButtonClicked.Subscribe([&](PetClothPartUI& from) { clicked.push_back(&from); });
    cell->Init(PetType::Dog, PetSkinType::Dog_Beach, entry);
    EXPECT_EQ(cell->GetPetType(), PetType::Dog);
    EXPECT_EQ(cell->GetPetSkinType(), PetSkinType::Dog_Beach);
    EXPECT_EQ(picture->Sprite(), beach);
    EXPECT_FALSE(Shown(backgrounds[0]));
    EXPECT_TRUE(Shown(backgrounds[1])) << "the rare background";
    EXPECT_FALSE(Shown(lock));
    button->Click();
    ASSERT_EQ(clicked.size(), 1u);
    EXPECT_EQ(clicked[0], cell);

    // A rarity without a background falls back to the table's first.
    cell->SetRarityBG(ClothRarityEnum::Legendary);
    // Exactly one background is on at a time: choosing the fallback also has to switch off the
    // rare one that Init had shown.
    EXPECT_TRUE(Shown(backgrounds[0]));
    EXPECT_FALSE(Shown(backgrounds[1]));

    cell->Select();
    EXPECT_TRUE(Shown(outline));
    cell->Deselect();
    EXPECT_FALSE(Shown(outline));
    cell->Hide();
    EXPECT_FALSE(cell->IsActive());
    EXPECT_FALSE(cell->Object().IsActiveSelf());
    cell->Show();
    EXPECT_TRUE(cell->IsActive());
}

// Locking replaces the look that Init gave the cell, and unlocking must bring it back without
// another Init. The click counter runs through the whole test, so each expected count builds on
// the one before.
TEST_F(PetClothCellTest, LockedItShowsTheLockedPictureAndTakesNoPressUntilUnlocked) {
    int clicks = 0;
    cell->OnButtonClicked.Subscribe([&](PetClothPartUI&) { ++clicks; });
    cell->Init(PetType::Dog, PetSkinType::Dog_Beach, entry);
    cell->Lock();
    EXPECT_TRUE(cell->IsLocked());
    EXPECT_EQ(picture->Sprite(), locked);
    EXPECT_TRUE(Shown(lock));
    EXPECT_FALSE(Shown(backgrounds[0]) || Shown(backgrounds[1]));
    // Click returns whether the press was taken, so this checks the button's refusal and the next
    // line checks that no event got through.
    EXPECT_FALSE(button->Click());
    EXPECT_EQ(clicks, 0);
    cell->Unlock();
    EXPECT_FALSE(cell->IsLocked());
    EXPECT_EQ(picture->Sprite(), beach);
    EXPECT_FALSE(Shown(lock));
    EXPECT_TRUE(Shown(backgrounds[1]));
    EXPECT_TRUE(button->Click());
    EXPECT_EQ(clicks, 1);

    // Init again does not add a second handler; a destroyed cell hears nothing.
    cell->Init(PetType::Dog, PetSkinType::Dog_Beach, entry);
    button->Click();
    // One press moves the count from 1 to 2. A handler added twice by the second Init would make
    // it 3.
    EXPECT_EQ(clicks, 2);
    // Destroys the cell component alone. The button sits on the same object and stays usable, so
    // it can be pressed once more after the frame that completes the removal.
    engine::Destroy(*cell);
    world.StepFrames(1);
    button->Click();
    EXPECT_EQ(clicks, 2);
}

} // namespace
} // namespace game_tests
