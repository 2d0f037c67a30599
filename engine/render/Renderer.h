#pragma once
// Renderer: what draws an object, as observable state. Nothing is drawn; game code and tests read
// what a frame would show.
//
// - Materials: a list of shared Material assets (content names them by file). OwnMaterial gives a
//   slot a private copy once, so that changing it leaves the shared asset alone.
// - Property blocks: per-renderer overrides, one for the whole renderer and one per material
//   index, copied in and out (GetPropertyBlock fills the caller's block, SetPropertyBlock stores a
//   copy). They never change a material.
// - Visibility: "seen by a camera". Headless, so the camera's verdict is a flag (true by default)
//   that tests set. IsVisible is that flag while the renderer is enabled with its object active
//   and has something to draw; BecameVisible and BecameInvisible are raised when IsVisible
//   changes. Nothing to draw: a mesh or skinned mesh view without a mesh name, a sprite view
//   without a sprite name, a line with fewer than two points. Such a renderer is never visible,
//   whatever the camera's flag says (a real camera has no bounds to test). Trails always count
//   as drawing. The kinds' setters re-evaluate it; a field written past them (content binding
//   before the renderer is enabled) is taken when it is enabled.
// - Bounds: no geometry is loaded, so the box of what a renderer draws is content data:
//   `localBounds`, in its object's own space (a mesh's box as its import gives it). Bounds() is
//   that box carried through the object's world placement (position, rotation, scale of the whole
//   parent chain), as the smallest world axis-aligned box around it, computed when asked. A
//   renderer with nothing to draw has an empty box at its object's position. Neither the enabled
//   flag nor the camera's verdict changes the bounds.
//
// - Mesh assets: a mesh or skinned mesh view given a MeshAsset (SetSharedMesh) draws its name and
//   takes its local bounds; a skinned view also gets a new shape list (the asset's count, every
//   weight 0). Null clears the name (nothing to draw) and, for a skinned view, the shape list; the
//   bounds stay. Setting a name alone (SetMesh) drops the asset. The asset is kept at run time
//   only: content names a view's mesh by its name and bounds, as before.
//
// Kinds: MeshView, SkinnedMeshView, SpriteView, LineView, TrailView. Not built yet: quality
// settings and post-processing.
//
// MeshCombiner: merges the static meshes under its object into one, as observable state.
//
// Headless nothing is merged for real; Combine does what the merge would leave behind: every
// MeshView among the combiner's descendants that is drawing now (enabled, on an active object) is
// taken into the combined mesh and switched off, while its object stays active so that the
// scripts, colliders and children on it keep working. The combined mesh keeps one sub-mesh per
// distinct material (a mesh with several materials) when `createMultiMaterialMesh` is set, one
// material otherwise.
//
// Combining again takes only the meshes that came on since; renderers already taken stay off.
// The combiner's own object is included in the search, like the rest of its subtree.

#include "engine/content/ContentFolder.h"
#include "engine/core/Bounds.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/serial/Fields.h"

#include <glm/vec3.hpp>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Renderer : public Component {
public:
    const std::vector<AssetRef<Material>>& SharedMaterials() const { return materials; }
    void SetSharedMaterials(std::vector<AssetRef<Material>> value);
    // The first material; null when the list is empty.
    AssetRef<Material> SharedMaterial() const;
    // Makes the list exactly this one material (empty for null).
    void SetSharedMaterial(AssetRef<Material> value);
    void AddMaterial(AssetRef<Material> value);
    int MaterialCount() const { return static_cast<int>(materials.size()); }
    // The slot's private copy, made on the first call for that slot; throws std::out_of_range
    // for an index outside the list and returns null for an empty slot.
    AssetRef<Material> OwnMaterial(int index = 0);

    // Whole-renderer overrides. `out` is replaced by the renderer's block (empty when none).
    void GetPropertyBlock(PropertyBlock& out) const { out = block; }
    void SetPropertyBlock(const PropertyBlock& value);
    bool HasPropertyBlock() const { return !block.IsEmpty(); }
    // Overrides for one material slot; a negative index throws std::out_of_range.
    void GetPropertyBlock(PropertyBlock& out, int materialIndex) const;
    void SetPropertyBlock(const PropertyBlock& value, int materialIndex);
    bool HasPropertyBlock(int materialIndex) const;
    // How many times any SetPropertyBlock was called.
    int PropertyBlockWriteCount() const { return blockWrites; }

    bool CastsShadows() const { return castShadows; }
    void SetCastsShadows(bool value) { castShadows = value; }

    // The box of what is drawn, in the object's own space; negative extents count as their size.
    const engine::Bounds& LocalBounds() const { return localBounds; }
    void SetLocalBounds(const engine::Bounds& value) { localBounds = value; }
    // The world box around what is drawn (see the header's notes).
    engine::Bounds Bounds() const;

    bool IsVisible() const { return reportedVisible; }
    // False for a renderer with nothing to draw (see the kinds); the base draws its materials.
    virtual bool HasSomethingToDraw() const { return true; }
    bool VisibleToCamera() const { return visibleToCamera; }
    // Test hook: what the camera would say.
    void SetVisibleToCamera(bool value);
    Event<>& BecameVisible() { return becameVisible; }
    Event<>& BecameInvisible() { return becameInvisible; }

    void OnEnabled() override;
    void OnDisabled() override;

    FIELDS_FRIEND(Renderer);

protected:
    // Re-evaluates IsVisible and raises the change; the kinds call it when what they draw
    // changes.
    void Refresh();

private:
    static void CheckIndex(int materialIndex);

    std::vector<AssetRef<Material>> materials;
    bool castShadows = true;
    engine::Bounds localBounds;

    std::vector<AssetRef<Material>> ownCopies; // held so that no other material reuses an address
    PropertyBlock block;
    std::map<int, PropertyBlock> slotBlocks;
    int blockWrites = 0;
    bool visibleToCamera = true;
    bool shown = false;
    bool reportedVisible = false;
    Event<> becameVisible;
    Event<> becameInvisible;
};
RECORD_FIELDS(Renderer, materials, castShadows, localBounds);

// A static mesh, named by its mesh asset's name.
class MeshView final : public Renderer {
public:
    const std::string& Mesh() const { return mesh; }
    void SetMesh(std::string value) {
        mesh = std::move(value);
        sharedMesh = nullptr;
        Refresh();
    }
    // The mesh asset given last (null when the mesh came by name only).
    const AssetRef<MeshAsset>& SharedMesh() const { return sharedMesh; }
    void SetSharedMesh(AssetRef<MeshAsset> value);
    bool HasSomethingToDraw() const override { return !mesh.empty(); }

    FIELDS_FRIEND(MeshView);

private:
    std::string mesh;
    AssetRef<MeshAsset> sharedMesh;
};
RECORD_FIELDS_DERIVED(MeshView, Renderer, mesh);

// A mesh deformed by a skeleton, with blend-shape weights (one per shape of the mesh).
class SkinnedMeshView final : public Renderer {
public:
    const std::string& Mesh() const { return mesh; }
    void SetMesh(std::string value) {
        mesh = std::move(value);
        sharedMesh = nullptr;
        Refresh();
    }
    const AssetRef<MeshAsset>& SharedMesh() const { return sharedMesh; }
    // Also replaces the shape list by the asset's (every weight 0).
    void SetSharedMesh(AssetRef<MeshAsset> value);
    bool HasSomethingToDraw() const override { return !mesh.empty(); }

    int BlendShapeCount() const { return static_cast<int>(blendShapeWeights.size()); }
    // Throws std::out_of_range outside 0..BlendShapeCount() - 1.
    float BlendShapeWeight(int index) const;
    void SetBlendShapeWeight(int index, float weight);
    // A new mesh's shape list: every weight 0.
    void SetBlendShapeCount(int count);

    FIELDS_FRIEND(SkinnedMeshView);

private:
    std::string mesh;
    std::vector<float> blendShapeWeights;
    AssetRef<MeshAsset> sharedMesh;
};
RECORD_FIELDS_DERIVED(SkinnedMeshView, Renderer, mesh, blendShapeWeights);

// A flat image with a tint (white by default).
class SpriteView final : public Renderer {
public:
    const std::string& Sprite() const { return sprite; }
    void SetSprite(std::string value) {
        sprite = std::move(value);
        Refresh();
    }
    bool HasSomethingToDraw() const override { return !sprite.empty(); }
    Color Tint() const { return color; }
    void SetTint(Color value) { color = value; }

    FIELDS_FRIEND(SpriteView);

private:
    std::string sprite;
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
};
RECORD_FIELDS_DERIVED(SpriteView, Renderer, sprite, color);

// A polyline through its points, with colours at its two ends.
class LineView final : public Renderer {
public:
    const std::vector<glm::vec3>& Points() const { return points; }
    // Copied into the line's own buffer, whose room is kept: a line redrawn every frame
    // allocates nothing once it has held its longest path.
    void SetPoints(const std::vector<glm::vec3>& value) {
        points.assign(value.begin(), value.end());
        Refresh();
    }
    bool HasSomethingToDraw() const override { return points.size() >= 2; }
    int PointCount() const { return static_cast<int>(points.size()); }
    // Growing adds points at the origin; shrinking drops the last ones. Negative counts throw
    // std::out_of_range.
    void SetPointCount(int count);
    // Throw std::out_of_range outside 0..PointCount() - 1.
    glm::vec3 Point(int index) const;
    void SetPoint(int index, glm::vec3 value);

    Color StartColor() const { return startColor; }
    Color EndColor() const { return endColor; }
    void SetColors(Color start, Color end);

    FIELDS_FRIEND(LineView);

private:
    std::vector<glm::vec3> points;
    Color startColor{1.0f, 1.0f, 1.0f, 1.0f};
    Color endColor{1.0f, 1.0f, 1.0f, 1.0f};
};
RECORD_FIELDS_DERIVED(LineView, Renderer, points, startColor, endColor);

// A trail left behind a moving object: emitting on or off, and cleared on demand.
class TrailView final : public Renderer {
public:
    bool Emitting() const { return emitting; }
    void SetEmitting(bool value) { emitting = value; }
    // Drops the trail drawn so far; counted.
    void Clear() { ++clearCount; }
    int ClearCount() const { return clearCount; }

    FIELDS_FRIEND(TrailView);

private:
    bool emitting = true;
    int clearCount = 0;
};
RECORD_FIELDS_DERIVED(TrailView, Renderer, emitting);

class MeshCombiner final : public Component {
public:
    bool CreateMultiMaterialMesh() const { return createMultiMaterialMesh; }
    void SetCreateMultiMaterialMesh(bool value) { createMultiMaterialMesh = value; }

    // Takes every drawing MeshView under the object into the combined mesh and switches it off.
    // Returns how many were taken by this call.
    int Combine();

    bool IsCombined() const { return combineCount > 0; }
    // How many times Combine ran.
    int CombineCount() const { return combineCount; }
    // Every renderer taken so far, in the order they were taken (null once destroyed).
    const std::vector<Ref<MeshView>>& CombinedRenderers() const { return combined; }
    int CombinedCount() const { return static_cast<int>(combined.size()); }
    // Sub-meshes of the combined mesh: distinct materials over the taken renderers (several
    // materials on one renderer count one each), or 1 without the multi-material setting.
    int SubMeshCount() const { return subMeshes; }

    FIELDS_FRIEND(MeshCombiner);

private:
    bool createMultiMaterialMesh = true;

    int combineCount = 0;
    int subMeshes = 0;
    std::vector<Ref<MeshView>> combined;
    std::vector<const Material*> materialsSeen;
};
RECORD_FIELDS(MeshCombiner, createMultiMaterialMesh);

} // namespace engine
