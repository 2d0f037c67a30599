// The mesh-combining stand-in: which renderers it takes, that it switches them off while their
// objects stay active, and what the combined mesh keeps of their materials.

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using engine::MeshView;

class MeshCombinerTest : public ::testing::Test {
protected:
    // Creates an object under the given parent and puts one mesh with one material on it. The
    // material may be shared between calls, which is what the sub-mesh counts depend on. The
    // returned view belongs to its object, so the reference is good only while that object lives.
    MeshView& AddMesh(const char* name, engine::Transform& parent,
                      std::shared_ptr<engine::Material> material) {
        engine::SceneObject& object = engine::SceneObject::Create(name, &parent);
        MeshView& view = object.Add<MeshView>();
        view.SetSharedMaterial(std::move(material));
        return view;
    }

    // The order of these members matters, because they are initialised from top to bottom: the
    // engine has to exist before the block is created, and the block before the combiner is added
    // to it.
    engine::Engine engine;
    engine::SceneObject& block = engine::SceneObject::Create("Block");
    engine::MeshCombiner& combiner = block.Add<engine::MeshCombiner>();
    std::shared_ptr<engine::Material> brick = std::make_shared<engine::Material>("Brick");
    std::shared_ptr<engine::Material> roof = std::make_shared<engine::Material>("Roof");
};

TEST_F(MeshCombinerTest, TakesTheDrawingMeshesUnderItAndSwitchesThemOffLeavingObjectsActive) {
    MeshView& wall = AddMesh("Wall", block.GetTransform(), brick);
    MeshView& tile = AddMesh("Tile", wall.GetTransform(), roof); // deeper down
    MeshView& hidden = AddMesh("Hidden", block.GetTransform(), brick);
    // This mesh and the next are skipped for different reasons: here the component is off, there
    // the object is inactive while its component is left on.
    hidden.SetEnabled(false);
    MeshView& inactive = AddMesh("Inactive", block.GetTransform(), brick);
    inactive.Object().SetActive(false);
    engine::SceneObject& elsewhere = engine::SceneObject::Create("Elsewhere");
    MeshView& outside = elsewhere.Add<MeshView>();

    EXPECT_FALSE(combiner.IsCombined());
    // Combine returns how many meshes this call took: the wall and the tile, the only ones under
    // the block that draw.
    EXPECT_EQ(combiner.Combine(), 2);

    EXPECT_TRUE(combiner.IsCombined());
    ASSERT_EQ(combiner.CombinedCount(), 2);
    // The parent comes before its child in the list.
    EXPECT_EQ(combiner.CombinedRenderers()[0].Get(), &wall);
    EXPECT_EQ(combiner.CombinedRenderers()[1].Get(), &tile);
    for (MeshView* taken : {&wall, &tile}) {
        EXPECT_FALSE(taken->IsEnabled()) << taken->Name();
        EXPECT_TRUE(taken->Object().IsActiveInScene()) << taken->Name() << " stays active";
    }
    EXPECT_TRUE(outside.IsEnabled()) << "only meshes under the combiner";
    // Brick and roof make two. The hidden and inactive meshes also use brick but were not taken.
    EXPECT_EQ(combiner.SubMeshCount(), 2) << "one sub-mesh per material";
}

TEST_F(MeshCombinerTest, CombiningAgainTakesOnlyMeshesThatCameOnSince) {
    AddMesh("Wall", block.GetTransform(), brick);
    MeshView& late = AddMesh("Late", block.GetTransform(), brick);
    late.SetEnabled(false);
    ASSERT_EQ(combiner.Combine(), 1);

    late.SetEnabled(true);
    // The wall was switched off by the first call, so it is not taken again and the second call
    // returns 1. The total still grows to 2, because the combiner remembers what earlier calls
    // took.
    EXPECT_EQ(combiner.Combine(), 1);
    EXPECT_EQ(combiner.CombineCount(), 2);
    EXPECT_EQ(combiner.CombinedCount(), 2);
    EXPECT_FALSE(late.IsEnabled());
    EXPECT_EQ(combiner.SubMeshCount(), 1) << "both share one material";
}

TEST_F(MeshCombinerTest, SubMeshesFollowTheMultiMaterialSetting) {
    struct Case {
        bool multiMaterial;
        int subMeshes;
    };
    // Each case builds its own root with two meshes of different materials, so the setting alone
    // decides between two sub-meshes and one.
    for (Case c : {Case{true, 2}, Case{false, 1}}) {
        engine::SceneObject& root = engine::SceneObject::Create("Root");
        auto& own = root.Add<engine::MeshCombiner>();
        own.SetCreateMultiMaterialMesh(c.multiMaterial);
        AddMesh("A", root.GetTransform(), brick);
        AddMesh("B", root.GetTransform(), roof);
        own.Combine();
        EXPECT_EQ(own.SubMeshCount(), c.subMeshes) << "multi-material " << c.multiMaterial;
    }
    // The roots were created without a parent, so none of their meshes lie under the fixture's
    // block and its combiner finds nothing.
    EXPECT_EQ(combiner.Combine(), 0);
    EXPECT_EQ(combiner.SubMeshCount(), 0) << "nothing combined, no mesh";
}

} // namespace
