// The per-renderer property helper: read the renderer's overrides, change one, write them back;
// the shared material is never changed.

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "game/screens/MaterialPropertyBlockHelper.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using engine::Color;
using engine::PropertyBlock;

class MaterialPropertyBlockHelperTest : public ::testing::Test {
protected:
    MaterialPropertyBlockHelperTest() {
        tileMaterial->SetFloat("_Fill", 0.25f);
        tileMaterial->SetMainColor({1, 1, 1, 1});
        sprite.SetSharedMaterial(tileMaterial);
    }

    // Reads into a new block at each call, so it gives what the renderer holds now, independent of
    // the copy a helper keeps.
    PropertyBlock RendererBlock() const {
        PropertyBlock block;
        sprite.GetPropertyBlock(block);
        return block;
    }

    engine::Engine engine;
    // Members are initialised in declaration order: the sprite is added to the tile, so it must
    // come after it, and the engine stands before both. The material is ready by the time the
    // constructor body hands it to the sprite.
    engine::SceneObject& tile = engine::SceneObject::Create("Tile 201");
    engine::SpriteView& sprite = tile.Add<engine::SpriteView>();
    std::shared_ptr<engine::Material> tileMaterial = std::make_shared<engine::Material>("Tile");
};

TEST_F(MaterialPropertyBlockHelperTest, SettersWriteTheRendererBlockAndGettersReadIt) {
    MaterialPropertyBlockHelper helper(sprite);
    EXPECT_EQ(helper.GetRenderer(), &sprite);
    // Nothing overridden yet: the block's zero, not the material's value.
    EXPECT_EQ(helper.GetFloat("_Fill"), 0.0f);
    EXPECT_EQ(helper.GetColor("_Color"), Color{});

    struct Row {
        std::string property;
        float value;
        Color color;
    };
    // "_Fill" comes three times, going 0.5, 0, 1, so a written zero has to replace the earlier
    // value like any other number. The colour goes under a name of its own, such as "_FillColor",
    // and so doesn't meet the float.
    const std::vector<Row> table = {
        {"_Fill", 0.5f, {1, 0, 0, 1}},
        {"_Fill", 0.0f, {0, 0, 0, 0}},
        {"_Flash", -2.0f, {0.2f, 0.4f, 0.6f, 0.8f}},
        {"_Fill", 1.0f, {1, 1, 1, 0.5f}},
    };
    int writes = 0;
    for (const Row& row : table) {
        SCOPED_TRACE(row.property);
        helper.SetFloat(row.property, row.value);
        helper.SetColor(row.property + "Color", row.color);
        // The expected count runs over all rows: 2 after the first, 8 after the fourth. It is
        // compared after the getters, so a getter that wrote to the renderer would show in the
        // same row.
        writes += 2;
        EXPECT_EQ(helper.GetFloat(row.property), row.value);
        EXPECT_EQ(helper.GetColor(row.property + "Color"), row.color);
        EXPECT_EQ(RendererBlock().GetFloat(row.property), row.value);
        EXPECT_EQ(RendererBlock().GetColor(row.property + "Color"), row.color);
        EXPECT_EQ(sprite.PropertyBlockWriteCount(), writes); // one write per setter, none per get
    }
    // "_Flash" was last written in the third row and the fourth touched other names, so -2 is
    // still there, negative and not clamped.
    EXPECT_EQ(RendererBlock().GetFloat("_Flash"), -2.0f); // earlier properties stay
    EXPECT_EQ(helper.Block(), RendererBlock());

    // The shared material is never changed.
    EXPECT_EQ(tileMaterial->GetFloat("_Fill"), 0.25f);
    EXPECT_FALSE(tileMaterial->HasProperty("_Flash"));
    EXPECT_EQ(tileMaterial->MainColor(), (Color{1, 1, 1, 1}));
}

TEST_F(MaterialPropertyBlockHelperTest, EverySetterKeepsOverridesOthersSetMeanwhile) {
    MaterialPropertyBlockHelper helper(sprite);
    helper.SetFloat("_Fill", 0.5f);

    // Other code overrides another property directly on the renderer.
    PropertyBlock other;
    // The test itself has to read, change and write back, because SetPropertyBlock replaces the
    // whole block. The helper's copy dates from before "_Other" was added; a setter that wrote
    // that copy without reading the renderer first would lose the 7.
    sprite.GetPropertyBlock(other);
    other.SetFloat("_Other", 7.0f);
    sprite.SetPropertyBlock(other);

    auto texture = std::make_shared<engine::Texture>("Grass");
    helper.SetColor("_Color", {0, 1, 0, 1});
    helper.SetTexture("_MainTex", texture);
    const PropertyBlock now = RendererBlock();
    EXPECT_EQ(now.GetFloat("_Other"), 7.0f);
    EXPECT_EQ(now.GetFloat("_Fill"), 0.5f);
    EXPECT_EQ(now.GetColor("_Color"), (Color{0, 1, 0, 1}));
    EXPECT_EQ(now.GetTexture("_MainTex"), texture);
}

TEST_F(MaterialPropertyBlockHelperTest, GettersSeeTheRendererValueNotAnOldCopy) {
    // Two helpers share one renderer, and each keeps its own block. The first last wrote 0.3, so
    // its later 0.9 can come only from reading the renderer again.
    MaterialPropertyBlockHelper first(sprite);
    MaterialPropertyBlockHelper second(sprite);
    first.SetFloat("_Fill", 0.3f);
    EXPECT_EQ(second.GetFloat("_Fill"), 0.3f);
    second.SetColor("_Color", {0, 0, 1, 1});
    second.SetFloat("_Fill", 0.9f);
    EXPECT_EQ(first.GetFloat("_Fill"), 0.9f);
    EXPECT_EQ(first.GetColor("_Color"), (Color{0, 0, 1, 1}));

    // A block cleared on the renderer reads as cleared.
    sprite.SetPropertyBlock(PropertyBlock{});
    EXPECT_EQ(first.GetFloat("_Fill"), 0.0f);
    // The setter has to start from the emptied renderer block. Starting from the helper's last
    // copy would bring "_Fill" and "_Color" back along with "_Glow".
    first.SetFloat("_Glow", 1.0f);
    EXPECT_FALSE(RendererBlock().HasFloat("_Fill"));
    EXPECT_FALSE(RendererBlock().HasColor("_Color"));
}

TEST_F(MaterialPropertyBlockHelperTest, WritesOnlyTheWholeRendererBlockNotAMaterialSlot) {
    MaterialPropertyBlockHelper helper(sprite);
    helper.SetFloat("_Fill", 0.5f);
    EXPECT_TRUE(sprite.HasPropertyBlock());
    // The block for the whole renderer and the block for one material slot are kept apart: after a
    // setter the first exists and slot 0 still has none.
    EXPECT_FALSE(sprite.HasPropertyBlock(0));
}

TEST_F(MaterialPropertyBlockHelperTest, ADestroyedRendererThrowsInsteadOfCrashing) {
    MaterialPropertyBlockHelper helper(sprite);
    helper.SetFloat("_Fill", 0.5f);
    engine::Destroy(tile);
    // The frame lets the destruction take effect before the helper is asked. From here on the test
    // goes through the helper alone, since the fixture's tile and sprite references no longer name
    // a living object.
    engine.StepFrames(1, 1.0 / 60.0);
    EXPECT_EQ(helper.GetRenderer(), nullptr);
    EXPECT_THROW(helper.SetFloat("_Fill", 1.0f), engine::MissingObjectError);
    EXPECT_THROW(helper.GetColor("_Color"), engine::MissingObjectError);
    // Block() answers from the helper's own copy and needs no renderer. It still holds 0.5, so the
    // refused write of 1 didn't reach the copy either.
    EXPECT_EQ(helper.Block().GetFloat("_Fill"), 0.5f);
}

} // namespace
