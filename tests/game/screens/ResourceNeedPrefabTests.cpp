// The price cell: the count in the short big-number form, the colour rule and the catalogue icon.

#include "tests/support/game/GameTestWorld.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/foundation/startup/RunOnce.h"
#include "game/foundation/startup/Singleton.h"
#include "game/player/inventory/ResourcesHelpData.h"
#include "game/screens/hud/ResourceNeedPrefab.h"

#include <gtest/gtest.h>

#include <memory>

namespace game_tests {
namespace {

class PriceCell : public ::testing::Test {
protected:
    PriceCell() {
        RunOnce::ForgetAll();
        engine::SceneObject& object = engine::SceneObject::Create("Cell");
        cell = &object.Add<ResourceNeedPrefab>();
        cell->resourceImage =
            &engine::SceneObject::Create("Icon", &object.GetTransform()).Add<engine::Image>();
        cell->resourceText =
            &engine::SceneObject::Create("Count", &object.GetTransform()).Add<engine::TextLabel>();
        // The authored colour differs from all zero and from both colours the tests pass, so a
        // kept colour can't be mistaken for a replaced one.
        cell->resourceText->SetColor(authored);
    }
    // Each test calls this itself, because the icon test needs a Setup with no catalogue
    // registered before it. The row's key 3 is the type all tests pass to Setup.
    void RegisterCatalogue() {
        ResourcesHelpData::ResourceDataRow row;
        row.key = 3;
        row.value.resourceSprite = icon;
        catalogue->data.push_back(row);
        catalogue->resourcesKeys.push_back({"Scrap", 3});
        Singleton::AddSingleton(*catalogue);
    }

    GameTestWorld world;
    ResourceNeedPrefab* cell = nullptr;
    engine::Color authored{0.2f, 0.4f, 0.6f, 1.0f};
    std::shared_ptr<engine::Texture> icon = std::make_shared<engine::Texture>();
    std::shared_ptr<ResourcesHelpData> catalogue = std::make_shared<ResourcesHelpData>();
};

TEST_F(PriceCell, WritesTheCountInTheShortBigNumberForm) {
    struct Case {
        int count;
        const char* text;
    };
    // Below 1000 the number stands as it is; from there it is divided and rounded to one decimal,
    // so 1550 is 1.55 and reads "1.6k". 999949 is 999.949 and stays "999.9k" just under the next
    // unit. The largest int, 2147.48 million, still uses "m", as no higher unit is expected.
    const Case cases[] = {
        {0, "0"},           {999, "999"},      {1000, "1.0k"},    {1550, "1.6k"},
        {999949, "999.9k"}, {1000000, "1.0m"}, {2450000, "2.5m"}, {2147483647, "2147.5m"},
    };
    RegisterCatalogue();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        cell->Setup(3, c.count, ResourceNeedPrefab::keepColor);
        EXPECT_EQ(cell->resourceText->Text(), c.text);
        // Count() gives back the exact number, so the rounding touches the text alone: 1550 stays
        // 1550 behind "1.6k".
        EXPECT_EQ(cell->Count(), c.count);
    }
}

TEST_F(PriceCell, TakesTheColourUnlessItIsAllZero) {
    RegisterCatalogue();
    // This check must come first, since the next Setup replaces the authored colour for good.
    cell->Setup(3, 5, ResourceNeedPrefab::keepColor);
    EXPECT_EQ(cell->resourceText->GetColor(), authored) << "all zero keeps the text's colour";
    const engine::Color red{1.0f, 0.0f, 0.0f, 1.0f};
    cell->Setup(3, 5, red);
    EXPECT_EQ(cell->resourceText->GetColor(), red);
    // The alpha is 0 here but red is 1, so a rule that looked at the alpha alone would wrongly
    // keep the former colour.
    const engine::Color clearRed{1.0f, 0.0f, 0.0f, 0.0f};
    cell->Setup(3, 5, clearRed);
    EXPECT_EQ(cell->resourceText->GetColor(), clearRed) << "only (0, 0, 0, 0) is kept";
}

TEST_F(PriceCell, ShowsTheCatalogueIconOfTheType) {
    cell->Setup(3, 5, ResourceNeedPrefab::keepColor);
    EXPECT_EQ(cell->resourceImage->Sprite(), nullptr) << "no catalogue, no icon";
    RegisterCatalogue();
    // The same call is repeated on the same cell: the earlier lookup that found no catalogue must
    // not be remembered.
    cell->Setup(3, 5, ResourceNeedPrefab::keepColor);
    EXPECT_EQ(cell->resourceImage->Sprite(), icon);
    EXPECT_EQ(cell->ResourceType(), 3);
}

} // namespace
} // namespace game_tests
