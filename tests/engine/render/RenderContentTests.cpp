// Content files name materials and textures as assets and set the render components' fields, as
// editors' scenes do.

#include "engine/content/ContentFolder.h"
#include "engine/core/Clone.h"
#include "engine/core/Engine.h"
#include "engine/render/CameraView.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/Renderer.h"
#include "tests/support/OneSceneContent.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace {

using engine::SceneObject;

// Prepares the assets that the scenes in these tests refer to. The constructor registers the
// render types and writes the files before a test body calls LoadMain, so each scene finds them in
// place. Scenes name an asset by its path below the content folder, without "content/".
class RenderContentTest : public test_support::OneSceneTest {
protected:
    RenderContentTest() {
        engine::RegisterRenderTypes();
        temp.Write("content/materials/Wall.asset.json", R"({ "type": "Material", "fields": {
            "name": "Wall",
            "floats": [ { "name": "_CuttoffSize", "value": 0.3 } ],
            "ints": [ { "name": "_IsCutOffShader", "value": 1 } ],
            "colors": [ { "name": "_Color", "value": { "r": 1, "g": 0.5, "b": 0, "a": 1 } } ],
            "vectors": [ { "name": "_CutoutPos", "value": [0.5, 0.5, 2, 0] } ] } })");
        // Roof sets nothing but its name, so a property found on it could only have leaked from
        // Wall.
        temp.Write("content/materials/Roof.asset.json",
                   R"({ "type": "Material", "fields": { "name": "Roof" } })");
        temp.Write("content/textures/Grass.asset.json",
                   R"({ "type": "Texture", "fields": { "name": "Grass" } })");
    }
};

TEST_F(RenderContentTest, MaterialAssetsAreSharedAndCarryTheirProperties) {
    // Both objects name Wall, and only the house sets castShadows and a second material. The fence
    // leaves them out to show the defaults.
    engine::Scene& scene = LoadMain(R"([
        { "name": "House", "components": [ { "type": "MeshView", "fields": {
            "mesh": "House_01", "castShadows": false,
            "materials": [ { "asset": "materials/Wall.asset.json" },
                           { "asset": "materials/Roof.asset.json" } ] } } ] },
        { "name": "Fence", "components": [ { "type": "MeshView", "fields": {
            "materials": [ { "asset": "materials/Wall.asset.json" } ] } } ] }
    ])");
    const auto* house = Named(scene, "House").Find<engine::MeshView>();
    const auto* fence = Named(scene, "Fence").Find<engine::MeshView>();
    ASSERT_NE(house, nullptr);
    ASSERT_NE(fence, nullptr);
    EXPECT_EQ(house->TypeName(), "MeshView");
    EXPECT_EQ(house->Mesh(), "House_01");
    EXPECT_FALSE(house->CastsShadows());
    // The fence's file says nothing about shadows, and the default is to cast them.
    EXPECT_TRUE(fence->CastsShadows());
    ASSERT_EQ(house->MaterialCount(), 2);
    // The pointers are equal: one asset file gives one material for the whole scene, so a change
    // to it would show on both objects.
    EXPECT_EQ(house->SharedMaterial(), fence->SharedMaterial());

    const engine::Material& wall = *house->SharedMaterial();
    EXPECT_EQ(wall.Name(), "Wall");
    EXPECT_EQ(wall.AssetPath(), "materials/Wall.asset.json");
    EXPECT_EQ(wall.GetFloat("_CuttoffSize"), 0.3f);
    EXPECT_EQ(wall.GetInt("_IsCutOffShader"), 1);
    // The file stores this under "_Color", which is where MainColor looks.
    EXPECT_EQ(wall.MainColor(), (engine::Color{1, 0.5f, 0, 1}));
    EXPECT_EQ(wall.GetVector("_CutoutPos"), glm::vec4(0.5f, 0.5f, 2, 0));
    EXPECT_EQ(house->SharedMaterials()[1]->Name(), "Roof");
    EXPECT_FALSE(house->SharedMaterials()[1]->HasProperty("_CuttoffSize"));

    // The texture is loaded straight from a folder opened here, without a scene that refers to it.
    auto grass = engine::ContentFolder(temp.Path() / "content")
                     .LoadAssetOf<engine::Texture>("textures/Grass.asset.json");
    ASSERT_NE(grass, nullptr);
    EXPECT_EQ(grass->Name(), "Grass");
}

TEST_F(RenderContentTest, EveryKindAndTheCameraReadTheirFields) {
    // The culling mask 257 is 256 + 1, that is bits 8 and 0, which is why the camera sees layers 0
    // and 8 but not 1 at the end of the test.
    engine::Scene& scene = LoadMain(R"([
        { "name": "Camera", "components": [
            { "type": "CameraView", "fields": { "isMain": true, "cullingMask": 257 } } ] },
        { "name": "Fx", "components": [
            { "type": "SpriteView", "fields": { "sprite": "Tile", "color": { "r": 1, "g": 1,
              "b": 1, "a": 0.5 } } },
            { "type": "LineView", "fields": { "points": [ [0, 0, 0], [0, 2, 0] ] } },
            { "type": "TrailView", "fields": { "emitting": false } },
            { "type": "SkinnedMeshView", "fields": { "blendShapeWeights": [0, 40] } },
            { "type": "ParticleEmitter", "fields": { "duration": 1.5, "playOnWake": false,
              "rateOverTime": 3 } } ] }
    ])");
    SceneObject& fx = Named(scene, "Fx");
    EXPECT_EQ(fx.Find<engine::SpriteView>()->Sprite(), "Tile");
    EXPECT_EQ(fx.Find<engine::SpriteView>()->Tint().a, 0.5f);
    EXPECT_EQ(fx.Find<engine::LineView>()->Point(1), glm::vec3(0, 2, 0));
    EXPECT_FALSE(fx.Find<engine::TrailView>()->Emitting());
    EXPECT_EQ(fx.Find<engine::SkinnedMeshView>()->BlendShapeWeight(1), 40.0f);
    const auto* smoke = fx.Find<engine::ParticleEmitter>();
    EXPECT_EQ(smoke->Duration(), 1.5f);
    EXPECT_EQ(smoke->RateOverTime(), 3.0f);
    // The emitter stands still because playOnWake is false in the file.
    EXPECT_FALSE(smoke->IsPlaying());
    // Searching by the base type finds the sprite, line, trail and skinned mesh views. The
    // particle emitter is not a Renderer and is not counted.
    EXPECT_EQ(fx.FindAll<engine::Renderer>().size(), 4u);

    SceneObject& cameraObject = Named(scene, "Camera");
    auto* camera = cameraObject.Find<engine::CameraView>();
    EXPECT_EQ(engine::CameraView::Main(), camera);
    EXPECT_TRUE(camera->Sees(0));
    EXPECT_TRUE(camera->Sees(8));
    EXPECT_FALSE(camera->Sees(1));
}

TEST_F(RenderContentTest, AMaterialOfTheWrongTypeRefusesTheFile) {
    try {
        // The asset exists and is a valid Texture, so the refusal comes from its type and not from
        // a missing file.
        LoadMain(R"([ { "name": "Bad", "components": [ { "type": "SpriteView", "fields": {
            "materials": [ { "asset": "textures/Grass.asset.json" } ] } } ] } ])");
        // Reached only when loading did not throw. Without it the test would pass silently in that
        // case.
        ADD_FAILURE() << "no ContentError was thrown";
    } catch (const engine::ContentError& e) {
        // The message has to let the author of the content find the culprit. Either the asset's
        // name or its path satisfies this, as both contain "Grass".
        EXPECT_NE(std::string(e.what()).find("Grass"), std::string::npos) << e.what();
    }
}

TEST_F(RenderContentTest, ACloneSharesTheMaterialsButNotTheBlocks) {
    engine::Scene& scene = LoadMain(R"([ { "name": "Tile", "components": [
        { "type": "SpriteView", "fields": {
            "materials": [ { "asset": "materials/Wall.asset.json" } ] } },
        { "type": "CameraView" } ] } ])");
    SceneObject& tile = Named(scene, "Tile");
    engine::PropertyBlock block;
    block.SetFloat("_Fill", 1.0f);
    // The block is set on the live object after loading, so nothing in the scene file could give
    // it to the clone.
    tile.Find<engine::SpriteView>()->SetPropertyBlock(block);

    SceneObject& copy = engine::Clone(tile);
    const auto* sprite = copy.Find<engine::SpriteView>();
    // The same pointer, not an equal copy: cloning an object does not multiply its materials.
    EXPECT_EQ(sprite->SharedMaterial(), tile.Find<engine::SpriteView>()->SharedMaterial());
    EXPECT_FALSE(sprite->HasPropertyBlock());
    EXPECT_NE(copy.Find<engine::CameraView>(), nullptr);
}

} // namespace

// A mesh asset read from content: a view given it draws its name and takes its box; a skinned
// view gets a new shape list of the asset's size with every weight 0, whatever it held before.
TEST(MeshAssetTest, ViewsTakeTheNameBoundsAndANewShapeList) {
    // The engine has to be there before SceneObject::Create is used below, since this test has no
    // fixture to provide one.
    engine::Engine engine;
    engine::RegisterRenderTypes();
    test_support::TempFolder temp;
    // The build lists no scenes, because the assets are loaded directly and the objects are made
    // in code.
    temp.Write("content/build.json", R"({ "scenes": [] })");
    temp.Write("content/meshes/Top.asset.json", R"({ "type": "Mesh", "fields": {
        "name": "Top_Biker", "localBounds": { "center": [0, 1.2, 0], "extents": [0.3, 0.4, 0.2] },
        "blendShapeCount": 2 } })");
    temp.Write("content/meshes/Broken.asset.json", R"({ "type": "Mesh", "fields": {
        "name": "Broken", "blendShapeCount": -3 } })");
    engine::ContentFolder folder(temp.Path() / "content");
    auto top = folder.LoadAssetOf<engine::MeshAsset>("meshes/Top.asset.json");
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->Name(), "Top_Biker");
    EXPECT_EQ(top->BlendShapeCount(), 2);
    // A negative count in the file, here -3, is read as 0 and does not refuse the asset.
    EXPECT_EQ(folder.LoadAssetOf<engine::MeshAsset>("meshes/Broken.asset.json")->BlendShapeCount(),
              0);

    SceneObject& hero = SceneObject::Create("Hero");
    // The hero stands away from the origin so that local and world bounds differ and cannot be
    // mistaken for each other.
    hero.GetTransform().SetWorldPosition({10, 0, 0});
    auto& skinned = hero.Add<engine::SkinnedMeshView>();
    skinned.SetBlendShapeCount(3);
    // Shape 1 exists both in the old list of three and in the new list of two, so a weight of 70
    // carried over would show up in the check below.
    skinned.SetBlendShapeWeight(1, 70.0f);
    skinned.SetSharedMesh(top);
    EXPECT_EQ(skinned.Mesh(), "Top_Biker");
    EXPECT_EQ(skinned.SharedMesh(), top);
    EXPECT_TRUE(skinned.IsVisible());
    ASSERT_EQ(skinned.BlendShapeCount(), 2);
    EXPECT_EQ(skinned.BlendShapeWeight(0), 0.0f);
    EXPECT_EQ(skinned.BlendShapeWeight(1), 0.0f);
    EXPECT_EQ(skinned.LocalBounds().center, glm::vec3(0, 1.2f, 0));
    // The world box is the local one moved with the object: 0 + 10 in x, with 1.2 kept in y. The
    // hero is neither turned nor scaled, so the extents stay the same.
    EXPECT_EQ(skinned.Bounds().center, glm::vec3(10, 1.2f, 0));
    EXPECT_EQ(skinned.Bounds().extents, glm::vec3(0.3f, 0.4f, 0.2f));

    // None: nothing to draw, no shapes, the box kept; a name alone drops the asset.
    skinned.SetSharedMesh(nullptr);
    EXPECT_EQ(skinned.Mesh(), "");
    EXPECT_FALSE(skinned.IsVisible());
    EXPECT_EQ(skinned.BlendShapeCount(), 0);
    EXPECT_EQ(skinned.LocalBounds().extents, glm::vec3(0.3f, 0.4f, 0.2f));
    // The asset is given again, so the shape list goes from none back to two before the name alone
    // is set.
    skinned.SetSharedMesh(top);
    skinned.SetMesh("ByName");
    EXPECT_EQ(skinned.SharedMesh(), nullptr);
    // Setting a name lets go of the asset but leaves the shape list as the asset had made it.
    EXPECT_EQ(skinned.BlendShapeCount(), 2);

    // A plain mesh view takes the name and the box from the same asset. Its shape count plays no
    // part here.
    auto& still = SceneObject::Create("Crate").Add<engine::MeshView>();
    still.SetSharedMesh(top);
    EXPECT_EQ(still.Mesh(), "Top_Biker");
    EXPECT_EQ(still.LocalBounds().extents, glm::vec3(0.3f, 0.4f, 0.2f));
}
