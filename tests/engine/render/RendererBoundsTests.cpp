// A renderer's world bounds: its own box carried through the whole parent chain's placement, an
// empty box at the object for a renderer with nothing to draw, and the box as content writes it.

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/Renderer.h"
#include "tests/support/OneSceneContent.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <cmath>
#include <string>
#include <vector>

namespace {

using engine::Bounds;

// Compares centre and extents axis by axis with a tolerance of 1e-5, because rotated and scaled
// floats seldom land exactly on the written value. It uses EXPECT rather than ASSERT, so one call
// reports each axis that differs, and `what` tells which row or step it came from.
void ExpectNear(const Bounds& actual, const Bounds& expected, const std::string& what) {
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(actual.center[axis], expected.center[axis], 1e-5f) << what << " axis " << axis;
        EXPECT_NEAR(actual.extents[axis], expected.extents[axis], 1e-5f)
            << what << " axis " << axis;
    }
}

// The rows fill this struct by position, and six neighbouring fields share the type glm::vec3.
// Reordering them would still compile and would silently give the rows another meaning.
struct PlacementCase {
    const char* name;
    // The parent's placement, then the renderer's own (local) one.
    glm::vec3 parentPosition;
    // Angles are in degrees: the quarter-turn row writes 90.
    glm::vec3 parentEuler;
    glm::vec3 parentScale;
    glm::vec3 position;
    glm::vec3 euler;
    glm::vec3 scale;
    // The box in the renderer's own space. Extents are half sizes, so the corners lie at center
    // plus or minus extents.
    Bounds local;
    Bounds expected;
};

const float Root2 = std::sqrt(2.0f);

// Three rows worked out: the quarter turn sends the centre (1, 0, 0) to (0, 0, -1) and swaps
// extents 1 and 3. Under the parent scale (2, 1, 3) the offset (1, 1, 1) becomes (2, 1, 3) and
// half sizes of 0.5 become (1, 0.5, 1.5). The scale of -2 moves the centre from 1 to -2, while the
// extent takes the absolute value, 2.
const std::vector<PlacementCase> placementCases = {
    {"unplaced: the own box",
     {0, 0, 0},
     {0, 0, 0},
     {1, 1, 1},
     {0, 0, 0},
     {0, 0, 0},
     {1, 1, 1},
     {{0, 0.5f, 0}, {0.5f, 0.5f, 0.5f}},
     {{0, 0.5f, 0}, {0.5f, 0.5f, 0.5f}}},
    {"moved by the parent and itself",
     {10, 0, 0},
     {0, 0, 0},
     {1, 1, 1},
     {0, 2, -1},
     {0, 0, 0},
     {1, 1, 1},
     {{1, 0, 0}, {1, 2, 3}},
     {{11, 2, -1}, {1, 2, 3}}},
    {"a quarter turn about y swaps x and z",
     {0, 0, 0},
     {0, 90, 0},
     {1, 1, 1},
     {0, 0, 0},
     {0, 0, 0},
     {1, 1, 1},
     {{1, 0, 0}, {1, 2, 3}},
     {{0, 0, -1}, {3, 2, 1}}},
    {"an eighth turn widens a cube to its diagonal",
     {0, 0, 0},
     {0, 0, 0},
     {1, 1, 1},
     {0, 0, 0},
     {0, 45, 0},
     {1, 1, 1},
     {{0, 0, 0}, {1, 1, 1}},
     {{0, 0, 0}, {Root2, 1, Root2}}},
    {"the parent's scale stretches the child's offset and box",
     {0, 0, 0},
     {0, 0, 0},
     {2, 1, 3},
     {1, 1, 1},
     {0, 0, 0},
     {1, 1, 1},
     {{0, 0, 0}, {0.5f, 0.5f, 0.5f}},
     {{2, 1, 3}, {1, 0.5f, 1.5f}}},
    {"a mirrored scale keeps the extents positive",
     {0, 0, 0},
     {0, 0, 0},
     {1, 1, 1},
     {0, 0, 0},
     {0, 0, 0},
     {-2, 1, 1},
     {{1, 0, 0}, {1, 1, 1}},
     {{-2, 0, 0}, {2, 1, 1}}},
    {"negative extents in the data count as their size",
     {0, 0, 0},
     {0, 0, 0},
     {1, 1, 1},
     {0, 0, 0},
     {0, 0, 0},
     {1, 1, 1},
     {{0, 0, 0}, {-1, 2, -3}},
     {{0, 0, 0}, {1, 2, 3}}},
};

TEST(RendererBounds, TheOwnBoxIsCarriedThroughTheWholeParentChain) {
    engine::Engine engine;
    for (const PlacementCase& c : placementCases) {
        engine::SceneObject& parent = engine::SceneObject::Create("Parent");
        parent.GetTransform().SetWorldPosition(c.parentPosition);
        parent.GetTransform().SetWorldEuler(c.parentEuler);
        parent.GetTransform().SetLocalScale(c.parentScale);
        // Passing the parent's transform makes this object its child, so the local setters below
        // are relative to the parent's placement.
        engine::SceneObject& shown = engine::SceneObject::Create("Shown", &parent.GetTransform());
        shown.GetTransform().SetLocalPosition(c.position);
        shown.GetTransform().SetLocalEuler(c.euler);
        shown.GetTransform().SetLocalScale(c.scale);
        engine::MeshView& view = shown.Add<engine::MeshView>();
        // Without a mesh the view would report an empty box at the object, and the local box would
        // not count.
        view.SetMesh("Crate_01");
        view.SetLocalBounds(c.local);
        ExpectNear(view.Bounds(), c.expected, c.name);
        // Asked again after the parent moves: nothing is cached.
        parent.GetTransform().SetWorldPosition(c.parentPosition + glm::vec3(0, 5, 0));
        // The lift is made in world space, after the parent's turn and scale, so just the centre
        // moves, by exactly 5 in y.
        Bounds moved = c.expected;
        moved.center.y += 5.0f;
        ExpectNear(view.Bounds(), moved, std::string(c.name) + ", parent lifted");
    }
}

// Checks the result against a second way of getting it: carry the eight corners to world space and
// take the smallest box around them. Turning about three axes with an uneven scale makes the local
// axes mix in the world ones.
TEST(RendererBounds, EveryCornerOfATurnedBoxIsInsideAndTheExtremeOnesTouchIt) {
    engine::Engine engine;
    engine::SceneObject& shown = engine::SceneObject::Create("Shown");
    shown.GetTransform().SetWorldPosition({1, 2, 3});
    shown.GetTransform().SetWorldEuler({30, 60, 10});
    shown.GetTransform().SetLocalScale({1, 2, 0.5f});
    engine::MeshView& view = shown.Add<engine::MeshView>();
    view.SetMesh("Barrel");
    view.SetLocalBounds({{0.2f, 0.5f, 0}, {0.4f, 0.5f, 0.3f}});
    const Bounds world = view.Bounds();
    // Inverted start values, so that the first corner replaces both low and high.
    glm::vec3 low(1e9f), high(-1e9f);
    for (int corner = 0; corner < 8; ++corner) {
        // Each of the three low bits of `corner` picks the side on one axis: corner 5 is binary
        // 101 and gives (1, -1, 1).
        const glm::vec3 sign{corner & 1 ? 1.0f : -1.0f, corner & 2 ? 1.0f : -1.0f,
                             corner & 4 ? 1.0f : -1.0f};
        const glm::vec3 p = shown.GetTransform().PointToWorld(view.LocalBounds().center +
                                                              sign * view.LocalBounds().extents);
        low = glm::min(low, p);
        high = glm::max(high, p);
    }
    // Equality tests both directions: too small a box would miss a corner, and too large a one
    // would not touch the outermost corners.
    ExpectNear(world, Bounds::FromMinMax(low, high), "the box of the eight corners");
}

TEST(RendererBounds, NothingToDrawIsAnEmptyBoxAtTheObjectAndSwitchingOffChangesNothing) {
    engine::Engine engine;
    engine::SceneObject& shown = engine::SceneObject::Create("Shown");
    shown.GetTransform().SetWorldPosition({4, 1, -2});
    engine::MeshView& view = shown.Add<engine::MeshView>();
    // The centre is lifted by 3 to tell the two outcomes apart: an empty box sits at the object's
    // y of 1, a filled one at 1 + 3 = 4.
    view.SetLocalBounds({{0, 3, 0}, {1, 1, 1}});
    ExpectNear(view.Bounds(), {{4, 1, -2}, {0, 0, 0}}, "no mesh yet");
    view.SetMesh("Crate_01");
    ExpectNear(view.Bounds(), {{4, 4, -2}, {1, 1, 1}}, "with a mesh");
    view.SetEnabled(false);
    ExpectNear(view.Bounds(), {{4, 4, -2}, {1, 1, 1}}, "switched off");
    view.SetEnabled(true);
    view.SetVisibleToCamera(false);
    ExpectNear(view.Bounds(), {{4, 4, -2}, {1, 1, 1}}, "out of the camera's sight");
    engine::LineView& line = shown.Add<engine::LineView>();
    // The same local box as the mesh view has, so the empty result below can come only from the
    // line having too few points.
    line.SetLocalBounds({{0, 3, 0}, {1, 1, 1}});
    line.SetPoints({{0, 0, 0}});
    ExpectNear(line.Bounds(), {{4, 1, -2}, {0, 0, 0}}, "a line of one point");
}

class RendererBoundsContent : public test_support::OneSceneTest {};

TEST_F(RendererBoundsContent, ContentWritesTheOwnBoxAndAnUnwrittenOneIsEmpty) {
    // Comes before loading, since the scene text names MeshView as a component type.
    engine::RegisterRenderTypes();
    engine::Scene& scene = LoadMain(R"([
        { "name": "Crate", "position": [0, 0, 10], "scale": [2, 2, 2], "components": [
            { "type": "MeshView", "fields": { "mesh": "Crate_01",
              "localBounds": { "center": [0, 0.5, 0], "extents": [0.5, 0.5, 0.5] } } } ] },
        { "name": "Rock", "position": [3, 0, 0], "components": [
            { "type": "MeshView", "fields": { "mesh": "Rock_01" } } ] }
    ])");
    const auto* crate = Named(scene, "Crate").Find<engine::MeshView>();
    const auto* rock = Named(scene, "Rock").Find<engine::MeshView>();
    // ASSERT ends the test here on a missing component, before the pointers are dereferenced.
    ASSERT_NE(crate, nullptr);
    ASSERT_NE(rock, nullptr);
    // The scale of 2 doubles the written centre and extents: y is 0 + 0.5 * 2 = 1, and each half
    // size is 0.5 * 2 = 1.
    ExpectNear(crate->Bounds(), {{0, 1, 10}, {1, 1, 1}}, "the crate");
    // The rock has a mesh, so its empty box comes from the unwritten localBounds and not from
    // having nothing to draw.
    ExpectNear(rock->Bounds(), {{3, 0, 0}, {0, 0, 0}}, "the rock");
}

} // namespace
