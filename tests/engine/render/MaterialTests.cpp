// Materials' named properties and the per-renderer property blocks, as plain values.

#include "engine/render/Material.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using engine::Color;
using engine::Material;
using engine::PropertyBlock;
using engine::Texture;

constexpr Color red{1.0f, 0.0f, 0.0f, 1.0f};
// The alpha of 0.5 makes a colour that lost its alpha on the way compare unequal.
constexpr Color halfBlue{0.0f, 0.0f, 1.0f, 0.5f};

TEST(MaterialTest, EachKindIsKeptApartAndHasPropertySeesEveryKind) {
    Material m("Wall");
    m.SetFloat("_CuttoffSize", 0.3f);
    m.SetInt("_IsCutOffShader", 1);
    m.SetColor("_Tint", red);
    m.SetVector("_CutoutPos", {0.5f, 0.25f, 3.0f, 0.0f});

    // The one kind a property was set as, or none at all. HasProperty is expected to be the "or"
    // of the four flags, so a row needs no column for it.
    struct Row {
        std::string property;
        bool isFloat, isInt, isColor, isVector;
    };
    const std::vector<Row> table = {
        {"_CuttoffSize", true, false, false, false}, {"_IsCutOffShader", false, true, false, false},
        {"_Tint", false, false, true, false},        {"_CutoutPos", false, false, false, true},
        {"_Missing", false, false, false, false},    {"", false, false, false, false},
    };
    for (const Row& row : table) {
        SCOPED_TRACE(row.property);
        EXPECT_EQ(m.HasFloat(row.property), row.isFloat);
        EXPECT_EQ(m.HasInt(row.property), row.isInt);
        EXPECT_EQ(m.HasColor(row.property), row.isColor);
        EXPECT_EQ(m.HasVector(row.property), row.isVector);
        EXPECT_EQ(m.HasProperty(row.property),
                  row.isFloat || row.isInt || row.isColor || row.isVector);
    }
    EXPECT_EQ(m.GetFloat("_CuttoffSize"), 0.3f);
    EXPECT_EQ(m.GetInt("_IsCutOffShader"), 1);
    EXPECT_EQ(m.GetColor("_Tint"), red);
    EXPECT_EQ(m.GetVector("_CutoutPos"), glm::vec4(0.5f, 0.25f, 3.0f, 0.0f));
    // A name of another kind reads as that kind's zero.
    EXPECT_EQ(m.GetFloat("_Tint"), 0.0f);
    EXPECT_EQ(m.GetInt("_CuttoffSize"), 0);
    // A default-made Color is what a missing colour reads as, the same as for a name that holds a
    // vector.
    EXPECT_EQ(m.GetColor("_CutoutPos"), Color{});
    EXPECT_EQ(m.GetVector("_Missing"), glm::vec4(0.0f));
}

TEST(MaterialTest, SettingAgainReplacesTheValue) {
    Material m;
    // The values repeat once and go down as well as up, so a setter that ignored an equal value
    // wrongly, or kept the larger one, would fail.
    const std::vector<float> sequence = {0.0f, 0.3f, 0.3f, -1.0f, 0.15f};
    for (float value : sequence) {
        m.SetFloat("_CuttoffSize", value);
        EXPECT_EQ(m.GetFloat("_CuttoffSize"), value);
    }
    m.SetColor("_Color", red);
    m.SetColor("_Color", halfBlue);
    EXPECT_EQ(m.GetColor("_Color"), halfBlue);
    // The copy holds exactly one entry per name: changing the copy's value once is enough.
    std::shared_ptr<Material> copy = m.Copy();
    // The copy is made while the value is 0.15. If it held a second entry for the name, this write
    // could change one entry and the read below could find the other.
    copy->SetFloat("_CuttoffSize", 9.0f);
    EXPECT_EQ(copy->GetFloat("_CuttoffSize"), 9.0f);
}

TEST(MaterialTest, MainColorIsWhiteUntilSet) {
    Material m;
    EXPECT_EQ(m.MainColor(), (Color{1.0f, 1.0f, 1.0f, 1.0f}));
    // White is an answer MainColor gives when nothing is stored, not a stored property, so asking
    // for it must not make the colour appear. GetColor, in contrast, gives Color{} for a missing
    // name.
    EXPECT_FALSE(m.HasColor(Material::MainColorName));
    m.SetMainColor(halfBlue);
    EXPECT_EQ(m.MainColor(), halfBlue);
    // Reading by the literal name ties SetMainColor to "_Color", the name content files use for
    // it.
    EXPECT_EQ(m.GetColor("_Color"), halfBlue);
}

TEST(MaterialTest, CopyIsIndependentAndNamedAsACopy) {
    Material shared("Flash");
    shared.SetFloat("_Glow", 0.5f);
    shared.SetMainColor(red);
    std::shared_ptr<Material> copy = shared.Copy();
    EXPECT_EQ(copy->Name(), "Flash (Copy)");
    EXPECT_EQ(copy->AssetPath(), "");
    EXPECT_EQ(copy->GetFloat("_Glow"), 0.5f);
    EXPECT_EQ(copy->MainColor(), red);

    // This differs from red in alpha only. If the two materials shared their values, the check of
    // the original below would see alpha 0 and fail.
    copy->SetMainColor(Color{1.0f, 0.0f, 0.0f, 0.0f});
    copy->SetInt("_Extra", 2);
    EXPECT_EQ(shared.MainColor(), red);
    EXPECT_FALSE(shared.HasProperty("_Extra"));
}

// A block follows the same rules as a material for missing names, with textures as a further kind
// whose missing value is null.
TEST(RenderPropertyBlockTest, StartsEmptyAndKeepsEachKind) {
    PropertyBlock block;
    EXPECT_TRUE(block.IsEmpty());
    EXPECT_EQ(block.GetFloat("_Fill"), 0.0f);
    EXPECT_EQ(block.GetColor("_Color"), Color{});
    EXPECT_EQ(block.GetVector("_Offset"), glm::vec4(0.0f));
    EXPECT_EQ(block.GetTexture("_MainTex"), nullptr);

    auto texture = std::make_shared<Texture>("TileGrass");
    block.SetFloat("_Fill", 0.75f);
    block.SetColor("_Color", halfBlue);
    block.SetVector("_Offset", {1.0f, 2.0f, 3.0f, 4.0f});
    block.SetTexture("_MainTex", texture);
    EXPECT_FALSE(block.IsEmpty());
    EXPECT_TRUE(block.HasFloat("_Fill"));
    // The name exists, but as a colour, so it does not count as a float.
    EXPECT_FALSE(block.HasFloat("_Color"));
    EXPECT_TRUE(block.HasColor("_Color"));
    EXPECT_TRUE(block.HasVector("_Offset"));
    EXPECT_TRUE(block.HasTexture("_MainTex"));
    EXPECT_EQ(block.GetFloat("_Fill"), 0.75f);
    EXPECT_EQ(block.GetColor("_Color"), halfBlue);
    EXPECT_EQ(block.GetVector("_Offset"), glm::vec4(1.0f, 2.0f, 3.0f, 4.0f));
    // This compares pointers: the block hands back the very texture it was given, not a copy of
    // it.
    EXPECT_EQ(block.GetTexture("_MainTex"), texture);
    EXPECT_EQ(block.GetTexture("_MainTex")->Name(), "TileGrass");

    PropertyBlock other = block;
    EXPECT_EQ(other, block);
    // Changing the copy must make the two unequal. If they shared storage, both would change and
    // still compare equal.
    other.SetFloat("_Fill", 0.5f);
    EXPECT_NE(other, block);

    block.Clear();
    // Clearing has to drop the textures along with the other kinds, since a block counts as empty
    // only without any of them.
    EXPECT_TRUE(block.IsEmpty());
    EXPECT_FALSE(block.HasTexture("_MainTex"));
}

} // namespace
