// The renderers' own state: materials, property blocks, visibility events, shadows, and the
// kinds' data (lines, blend shapes, tints, trails), plus the particle emitter.

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/Renderer.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using engine::Material;
using engine::MeshView;
using engine::PropertyBlock;

// googletest builds a new fixture for each test, so no material, count or event carries over.
// Members are initialised in declaration order, which puts the engine in place before the crate is
// created.
class RendererTest : public ::testing::Test {
protected:
    engine::Engine engine;
    engine::SceneObject& crate = engine::SceneObject::Create("Crate");
    // Held by shared_ptr so that several slots and views can refer to one material. The tests
    // compare the pointers, which checks identity and not equal contents.
    std::shared_ptr<Material> wood = std::make_shared<Material>("Wood");
    std::shared_ptr<Material> metal = std::make_shared<Material>("Metal");
};

TEST_F(RendererTest, MaterialListSetAppendAndFirst) {
    MeshView& view = crate.Add<MeshView>();
    EXPECT_EQ(view.MaterialCount(), 0);
    // An empty list answers with null instead of throwing.
    EXPECT_EQ(view.SharedMaterial(), nullptr);

    view.AddMaterial(wood);
    view.AddMaterial(metal);
    ASSERT_EQ(view.MaterialCount(), 2);
    EXPECT_EQ(view.SharedMaterials()[0], wood);
    EXPECT_EQ(view.SharedMaterials()[1], metal);
    EXPECT_EQ(view.SharedMaterial(), wood);

    // Replaces the whole list, not just the first slot: two entries shrink to one.
    view.SetSharedMaterial(metal);
    ASSERT_EQ(view.MaterialCount(), 1);
    EXPECT_EQ(view.SharedMaterial(), metal);
    // Null here empties the list; it does not leave one slot holding null.
    view.SetSharedMaterial(nullptr);
    EXPECT_EQ(view.MaterialCount(), 0);

    // A material may fill several slots, and repeats are kept as slots of their own in the given
    // order.
    view.SetSharedMaterials({metal, wood, metal});
    EXPECT_EQ(view.MaterialCount(), 3);
    EXPECT_EQ(view.SharedMaterials()[2], metal);
}

// OwnMaterial copies the shared material on the first call for a slot and puts the copy into that
// slot, so a later call finds it there. Changes to the copy then reach neither the other slots nor
// other renderers.
TEST_F(RendererTest, OwnMaterialCopiesASlotOnceAndLeavesTheSharedOneAlone) {
    MeshView& view = crate.Add<MeshView>();
    MeshView& other = engine::SceneObject::Create("Other").Add<MeshView>();
    wood->SetMainColor({1, 1, 1, 1});
    // Wood sits in both slots to show that the copy is made per slot and not per material.
    view.SetSharedMaterials({wood, wood});
    other.SetSharedMaterial(wood);

    std::shared_ptr<Material> own = view.OwnMaterial(0);
    ASSERT_NE(own, nullptr);
    EXPECT_NE(own, wood);
    EXPECT_EQ(view.OwnMaterial(0), own); // the second call keeps the same copy
    EXPECT_EQ(view.SharedMaterials()[0], own);
    EXPECT_EQ(view.SharedMaterials()[1], wood); // other slots keep the shared asset
    // Alpha is set to 0 on the copy while wood must still read 1, which proves the two share no
    // colour data.
    own->SetMainColor({1, 1, 1, 0});
    EXPECT_EQ(wood->MainColor().a, 1.0f);
    EXPECT_EQ(other.SharedMaterial(), wood);

    // With two slots the valid indices are 0 and 1, so both the first index past the end and a
    // negative one throw.
    EXPECT_THROW(view.OwnMaterial(2), std::out_of_range);
    EXPECT_THROW(view.OwnMaterial(-1), std::out_of_range);
    // One slot that holds null: index 0 is in range, so the call returns null instead of throwing,
    // and there is nothing to copy.
    view.SetSharedMaterials({nullptr});
    EXPECT_EQ(view.OwnMaterial(0), nullptr);
}

TEST_F(RendererTest, PropertyBlocksAreCopiedInAndOutAndKeptPerMaterialIndex) {
    MeshView& view = crate.Add<MeshView>();
    view.SetSharedMaterials({wood, metal});
    EXPECT_FALSE(view.HasPropertyBlock());
    EXPECT_FALSE(view.HasPropertyBlock(0));

    PropertyBlock block;
    block.SetFloat("_Fill", 0.5f);
    // Without an index the block applies to the whole renderer and is stored apart from the blocks
    // per material.
    view.SetPropertyBlock(block);
    block.SetFloat("_Fill", 0.9f); // the renderer kept a copy
    PropertyBlock read;
    // Filled beforehand so that a read which merely added values would leave this colour behind.
    read.SetColor("_Stale", {1, 0, 0, 1});
    view.GetPropertyBlock(read);
    EXPECT_EQ(read.GetFloat("_Fill"), 0.5f);
    EXPECT_FALSE(read.HasColor("_Stale")); // the caller's block is replaced, not merged

    PropertyBlock second;
    second.SetColor("_Color", {0, 1, 0, 1});
    view.SetPropertyBlock(second, 1);
    // `has` is the expected answer of HasPropertyBlock for the index, `hasColor` whether the block
    // read back carries the colour that was written to index 1.
    struct Row {
        int index;
        bool has;
        bool hasColor;
    };
    // Index 5 lies beyond the two materials, yet asking for it is allowed and gives an empty
    // block; only negative indices throw.
    const std::vector<Row> table = {{0, false, false}, {1, true, true}, {5, false, false}};
    for (const Row& row : table) {
        SCOPED_TRACE(row.index);
        EXPECT_EQ(view.HasPropertyBlock(row.index), row.has);
        // `read` is reused between rows. After index 1 it holds the colour, so the row for index 5
        // also shows that a read without a stored block empties the caller's block.
        view.GetPropertyBlock(read, row.index);
        EXPECT_EQ(read.HasColor("_Color"), row.hasColor);
        EXPECT_FALSE(read.HasFloat("_Fill")); // the whole-renderer block is separate
    }
    // Counts the two writes, one for the whole renderer and one for index 1. Reads do not count,
    // and the refused write below leaves the number at 2.
    EXPECT_EQ(view.PropertyBlockWriteCount(), 2);
    EXPECT_THROW(view.SetPropertyBlock(second, -1), std::out_of_range);
    EXPECT_THROW(view.GetPropertyBlock(read, -1), std::out_of_range);
    EXPECT_EQ(view.PropertyBlockWriteCount(), 2);
    // Blocks never touch the materials.
    EXPECT_FALSE(wood->HasProperty("_Fill"));
    EXPECT_FALSE(metal->HasProperty("_Color"));
}

// A renderer is visible when it has something to draw, is enabled, sits on an active object and is
// seen by the camera. The events follow that combined result, so a change in one condition raises
// nothing while another still hides the renderer.
TEST_F(RendererTest, VisibilityFollowsTheCameraFlagAndTheEnabledStateWithOneEventPerChange) {
    MeshView& view = crate.Add<MeshView>();
    view.SetMesh("Crate");
    int shown = 0;
    int hidden = 0;
    // Subscribed after the mesh is set, so both counters start from an already visible view and
    // the first event is the one for hiding.
    view.BecameVisible().Subscribe([&] { ++shown; });
    view.BecameInvisible().Subscribe([&] { ++hidden; });
    EXPECT_TRUE(view.IsVisible());
    EXPECT_TRUE(view.VisibleToCamera());

    // `shown` and `hidden` are running totals since the start, not the events of the single step.
    struct Step {
        const char* what;
        // A plain function pointer, so the lambdas in the table cannot capture; the view and its
        // object are passed in instead.
        void (*apply)(MeshView&, engine::SceneObject&);
        bool visible;
        int shown;
        int hidden;
    };
    // The order matters, as each step starts from the state the previous one left. For example,
    // "unseen while off" records the camera flag without an event because the view is already
    // hidden. That flag then keeps it hidden when the object comes back on, and only "seen" raises
    // shown from 2 to 3.
    const std::vector<Step> steps = {
        {"camera looks away",
         [](MeshView& v, engine::SceneObject&) { v.SetVisibleToCamera(false); }, false, 0, 1},
        {"again", [](MeshView& v, engine::SceneObject&) { v.SetVisibleToCamera(false); }, false, 0,
         1},
        {"camera sees it", [](MeshView& v, engine::SceneObject&) { v.SetVisibleToCamera(true); },
         true, 1, 1},
        {"disabled", [](MeshView& v, engine::SceneObject&) { v.SetEnabled(false); }, false, 1, 2},
        {"seen while disabled",
         [](MeshView& v, engine::SceneObject&) { v.SetVisibleToCamera(true); }, false, 1, 2},
        {"enabled", [](MeshView& v, engine::SceneObject&) { v.SetEnabled(true); }, true, 2, 2},
        {"object off", [](MeshView&, engine::SceneObject& o) { o.SetActive(false); }, false, 2, 3},
        {"unseen while off", [](MeshView& v, engine::SceneObject&) { v.SetVisibleToCamera(false); },
         false, 2, 3},
        {"object on, still unseen", [](MeshView&, engine::SceneObject& o) { o.SetActive(true); },
         false, 2, 3},
        {"seen", [](MeshView& v, engine::SceneObject&) { v.SetVisibleToCamera(true); }, true, 3, 3},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.apply(view, crate);
        EXPECT_EQ(view.IsVisible(), step.visible);
        EXPECT_EQ(shown, step.shown);
        EXPECT_EQ(hidden, step.hidden);
    }
}

TEST_F(RendererTest, ARendererOnAnInactiveObjectIsNotVisibleAndShadowsAreSettable) {
    engine::SceneObject& live = engine::SceneObject::Create("Live");
    MeshView& view = live.Add<MeshView>();
    view.SetMesh("Crate");
    EXPECT_TRUE(view.CastsShadows());
    view.SetCastsShadows(false);
    EXPECT_FALSE(view.CastsShadows());
    EXPECT_TRUE(view.IsVisible()); // shadows do not change visibility

    live.SetActive(false);
    // Added after the object was switched off. The camera flag still starts out true, so the
    // inactive object is what keeps this view from being visible.
    MeshView& added = live.Add<MeshView>(); // never enabled in the scene yet
    added.SetMesh("Crate");
    EXPECT_FALSE(added.IsVisible());
    EXPECT_TRUE(added.VisibleToCamera());
}

using RenderKindsTest = RendererTest;

// Each kind with nothing to draw (no mesh, no sprite, fewer than two line points) is never
// visible, whatever the camera says; giving it something to draw shows it, with one event each way.
TEST_F(RenderKindsTest, ARendererWithNothingToDrawIsNeverVisible) {
    // One row per kind of renderer. `make` returns the base type so the loop can treat the kinds
    // alike, and `fill` and `empty` cast back down. Those static_casts hold only while a row's
    // functions name the same type that its `make` adds.
    struct Kind {
        const char* name;
        engine::Renderer& (*make)(engine::SceneObject&);
        void (*fill)(engine::Renderer&);
        void (*empty)(engine::Renderer&);
    };
    const std::vector<Kind> kinds = {
        {"mesh", [](engine::SceneObject& o) -> engine::Renderer& { return o.Add<MeshView>(); },
         [](engine::Renderer& r) { static_cast<MeshView&>(r).SetMesh("Crate"); },
         [](engine::Renderer& r) {
             static_cast<MeshView&>(r).SetMesh("");
         }},
        {"skinned mesh",
         [](engine::SceneObject& o) -> engine::Renderer& {
             return o.Add<engine::SkinnedMeshView>();
         },
         [](engine::Renderer& r) { static_cast<engine::SkinnedMeshView&>(r).SetMesh("Body"); },
         [](engine::Renderer& r) {
             static_cast<engine::SkinnedMeshView&>(r).SetMesh("");
         }},
        {"sprite",
         [](engine::SceneObject& o) -> engine::Renderer& { return o.Add<engine::SpriteView>(); },
         [](engine::Renderer& r) { static_cast<engine::SpriteView&>(r).SetSprite("Coin"); },
         [](engine::Renderer& r) {
             static_cast<engine::SpriteView&>(r).SetSprite("");
         }},
        {"line",
         [](engine::SceneObject& o) -> engine::Renderer& { return o.Add<engine::LineView>(); },
         [](engine::Renderer& r) {
             static_cast<engine::LineView&>(r).SetPoints({{0, 0, 0}, {1, 0, 0}});
         },
         [](engine::Renderer& r) {
             // Shrinks the two points from `fill` to one, which is the largest count that still
             // draws nothing.
             static_cast<engine::LineView&>(r).SetPointCount(1);
         }},
    };
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        // A fresh object for each kind, so that the renderers do not share an active state or a
        // component list.
        engine::SceneObject& object = engine::SceneObject::Create(kind.name);
        engine::Renderer& view = kind.make(object);
        int shown = 0;
        int hidden = 0;
        view.BecameVisible().Subscribe([&] { ++shown; });
        view.BecameInvisible().Subscribe([&] { ++hidden; });
        EXPECT_FALSE(view.IsVisible()) << "enabled, active and seen, but empty";
        // The flag is true by default; setting it again must not make an empty renderer visible.
        view.SetVisibleToCamera(true);
        EXPECT_FALSE(view.IsVisible());
        EXPECT_TRUE(view.VisibleToCamera()) << "the camera's verdict is kept";

        kind.fill(view);
        EXPECT_TRUE(view.IsVisible());
        kind.empty(view);
        EXPECT_FALSE(view.IsVisible());
        EXPECT_EQ(shown, 1);
        EXPECT_EQ(hidden, 1);

        // The view is empty and unseen at this point, so filling it changes one condition of two.
        // No event may follow, and `shown` stays at 1.
        view.SetVisibleToCamera(false);
        kind.fill(view);
        EXPECT_FALSE(view.IsVisible()) << "something to draw, but unseen";
        EXPECT_EQ(shown, 1);
    }
    auto& trail = crate.Add<engine::TrailView>();
    EXPECT_TRUE(trail.IsVisible()) << "a trail always has its emitter to draw";
}

TEST_F(RenderKindsTest, LinePointsCanBeSetGrownShrunkAndCleared) {
    auto& line = crate.Add<engine::LineView>();
    EXPECT_EQ(line.PointCount(), 0);
    line.SetPoints({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}});
    EXPECT_EQ(line.PointCount(), 3);
    EXPECT_EQ(line.Point(2), glm::vec3(1, 1, 0));
    line.SetPoint(1, {5, 5, 5});
    EXPECT_EQ(line.Points()[1], glm::vec3(5, 5, 5));

    // Growing from 3 to 5 adds indices 3 and 4 at the origin.
    line.SetPointCount(5);
    EXPECT_EQ(line.PointCount(), 5);
    EXPECT_EQ(line.Point(0), glm::vec3(0, 0, 0));
    EXPECT_EQ(line.Point(1), glm::vec3(5, 5, 5)); // growing keeps the old points
    EXPECT_EQ(line.Point(4), glm::vec3(0, 0, 0));
    // Shrinking drops points from the end: indices 0 and 1 stay, and index 2 is now out of range.
    line.SetPointCount(2);
    EXPECT_EQ(line.Point(1), glm::vec3(5, 5, 5));
    EXPECT_THROW(line.Point(2), std::out_of_range);
    // Negative indices and negative counts throw, whereas a count of zero is valid and empties the
    // line.
    EXPECT_THROW(line.SetPoint(-1, {}), std::out_of_range);
    EXPECT_THROW(line.SetPointCount(-1), std::out_of_range);
    line.SetPointCount(0);
    EXPECT_TRUE(line.Points().empty());

    line.SetColors({1, 0, 0, 1}, {0, 0, 1, 0});
    EXPECT_EQ(line.StartColor(), (engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(line.EndColor(), (engine::Color{0, 0, 1, 0}));
}

TEST_F(RenderKindsTest, BlendShapesSpritesAndTrails) {
    auto& skin = crate.Add<engine::SkinnedMeshView>();
    EXPECT_EQ(skin.BlendShapeCount(), 0);
    // A new skinned mesh has no blend shapes, so even index 0 is out of range until a count is
    // set.
    EXPECT_THROW(skin.SetBlendShapeWeight(0, 1.0f), std::out_of_range);
    skin.SetMesh("Drifter_Body");
    skin.SetBlendShapeCount(3);
    // The weight is stored as given, with no clamping to the range 0 to 1.
    skin.SetBlendShapeWeight(2, 75.0f);
    EXPECT_EQ(skin.Mesh(), "Drifter_Body");
    EXPECT_EQ(skin.BlendShapeWeight(0), 0.0f);
    EXPECT_EQ(skin.BlendShapeWeight(2), 75.0f);
    EXPECT_THROW(skin.BlendShapeWeight(3), std::out_of_range);
    skin.SetBlendShapeCount(2); // a new mesh starts from zero weights
    EXPECT_EQ(skin.BlendShapeWeight(1), 0.0f);

    auto& sprite = crate.Add<engine::SpriteView>();
    EXPECT_EQ(sprite.Tint(), (engine::Color{1, 1, 1, 1}));
    sprite.SetTint({1, 1, 1, 0.25f});
    EXPECT_EQ(sprite.Tint().a, 0.25f);

    auto& trail = crate.Add<engine::TrailView>();
    EXPECT_TRUE(trail.Emitting());
    trail.SetEmitting(false);
    trail.Clear();
    // Each call counts, even with emission off and nothing in between, so the total is 2.
    trail.Clear();
    EXPECT_FALSE(trail.Emitting());
    EXPECT_EQ(trail.ClearCount(), 2);
}

using RenderParticlesTest = RendererTest;

TEST_F(RenderParticlesTest, PlaysOnWakeUnlessToldNotToAndEmitsAndClears) {
    auto& smoke = crate.Add<engine::ParticleEmitter>();
    EXPECT_TRUE(smoke.PlaysOnWake());
    EXPECT_TRUE(smoke.IsPlaying());
    // Starting on wake counts as a play, which is why the total is already 1 before any call to
    // Play.
    EXPECT_EQ(smoke.PlayCount(), 1);
    EXPECT_EQ(smoke.Duration(), 5.0f);

    smoke.Stop();
    EXPECT_FALSE(smoke.IsPlaying());
    // Emit works on a stopped emitter. Zero and negative amounts are ignored: 1 + 3 gives 4, where
    // counting the -2 would give 2.
    smoke.Emit(1);
    smoke.Emit(3);
    smoke.Emit(-2);
    smoke.Emit(0);
    EXPECT_EQ(smoke.ParticleCount(), 4); // Stop leaves emitted particles out
    smoke.Clear();
    EXPECT_EQ(smoke.ParticleCount(), 0);
    EXPECT_FALSE(smoke.IsPlaying());

    // A Play on an emitter that is already playing still counts: 1 from waking plus 2 gives 3.
    smoke.Play();
    smoke.Play();
    EXPECT_EQ(smoke.PlayCount(), 3);
    // Switching emission off is separate from stopping, so the emitter goes on playing.
    smoke.SetEmissionEnabled(false);
    smoke.SetRateOverTime(2.5f);
    smoke.SetDuration(1.5f);
    EXPECT_TRUE(smoke.IsPlaying());
    EXPECT_FALSE(smoke.EmissionEnabled());
    EXPECT_EQ(smoke.RateOverTime(), 2.5f);
    EXPECT_EQ(smoke.Duration(), 1.5f);

    // Must come before the next emitter is added; on an active object that one would wake and play
    // at once.
    crate.SetActive(false);
    auto& asleep = crate.Add<engine::ParticleEmitter>(); // not woken on an inactive object
    EXPECT_FALSE(asleep.IsPlaying());
    EXPECT_EQ(asleep.PlayCount(), 0);
}

} // namespace
