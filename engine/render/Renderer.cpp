/*
 * Keeps what a renderer would draw as plain state: material slots, bounds, property blocks, mesh
 * names, blend shape weights and line points. Changes that can affect visibility end in Refresh,
 * which compares the new state with the last one reported and raises an event on a change.
 * MeshCombiner gathers enabled mesh views, notes their distinct materials and switches the views
 * off.
 */
#include "engine/render/Renderer.h"

#include "engine/core/SceneObject.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

namespace engine {

namespace {

// Runs before an index is cast to std::size_t, where a negative one would wrap to a huge value.
// With a count of 0 every index is refused.
void CheckRange(int index, int count, const char* what) {
    if (index < 0 || index >= count) {
        throw std::out_of_range(std::string(what) + " index " + std::to_string(index) +
                                " outside 0.." + std::to_string(count - 1));
    }
}

} // namespace

void Renderer::SetSharedMaterials(std::vector<AssetRef<Material>> value) {
    materials = std::move(value);
}

AssetRef<Material> Renderer::SharedMaterial() const {
    return materials.empty() ? nullptr : materials.front();
}

void Renderer::SetSharedMaterial(AssetRef<Material> value) {
    // Replaces all slots, not just the first. Null leaves no slots at all, whereas AddMaterial
    // keeps a null as an empty slot.
    materials.clear();
    if (value) {
        materials.push_back(std::move(value));
    }
}

void Renderer::AddMaterial(AssetRef<Material> value) {
    materials.push_back(std::move(value));
}

AssetRef<Material> Renderer::OwnMaterial(int index) {
    CheckRange(index, MaterialCount(), "material");
    AssetRef<Material>& slot = materials[static_cast<std::size_t>(index)];
    if (!slot) {
        return nullptr;
    }
    // The first request swaps the slot's shared material for a private copy; later requests find
    // that copy in ownCopies and return it. Slots are handled one by one: with A in slots 0 and 1,
    // asking for both makes two separate copies.
    if (std::find(ownCopies.begin(), ownCopies.end(), slot) == ownCopies.end()) {
        slot = slot->Copy();
        ownCopies.push_back(slot);
    }
    return slot;
}

engine::Bounds Renderer::Bounds() const {
    const Transform& placement = GetTransform();
    if (!HasSomethingToDraw()) {
        return {placement.WorldPosition(), glm::vec3(0.0f)};
    }
    // Negative extents are made positive before the transform: (-1, 2, 0.5) becomes (1, 2, 0.5).
    const engine::Bounds own{localBounds.center, glm::abs(localBounds.extents)};
    return own.Transformed(placement.LocalToWorld());
}

void Renderer::SetPropertyBlock(const PropertyBlock& value) {
    block = value;
    ++blockWrites;
}

void Renderer::CheckIndex(int materialIndex) {
    if (materialIndex < 0) {
        throw std::out_of_range("negative material index " + std::to_string(materialIndex));
    }
}

void Renderer::GetPropertyBlock(PropertyBlock& out, int materialIndex) const {
    CheckIndex(materialIndex);
    auto found = slotBlocks.find(materialIndex);
    // Overwrites whatever the caller's block held, with an empty block when the slot has none; the
    // renderer-wide block is not consulted.
    out = found == slotBlocks.end() ? PropertyBlock{} : found->second;
}

void Renderer::SetPropertyBlock(const PropertyBlock& value, int materialIndex) {
    // Only negative indices are refused, so a block may be set for a slot that has no material
    // yet.
    CheckIndex(materialIndex);
    slotBlocks[materialIndex] = value;
    ++blockWrites;
}

bool Renderer::HasPropertyBlock(int materialIndex) const {
    CheckIndex(materialIndex);
    auto found = slotBlocks.find(materialIndex);
    // A slot given an empty block keeps its map entry but counts as having none.
    return found != slotBlocks.end() && !found->second.IsEmpty();
}

void Renderer::SetVisibleToCamera(bool value) {
    visibleToCamera = value;
    Refresh();
}

void Renderer::OnEnabled() {
    shown = true;
    Refresh();
}

void Renderer::OnDisabled() {
    shown = false;
    Refresh();
}

void Renderer::Refresh() {
    const bool now = shown && visibleToCamera && HasSomethingToDraw();
    if (now == reportedVisible) {
        return;
    }
    // Recorded before the event is raised, so a handler that leads back into Refresh sees the new
    // state and the same change is not reported twice.
    reportedVisible = now;
    (now ? becameVisible : becameInvisible).Raise();
}

void MeshView::SetSharedMesh(AssetRef<MeshAsset> value) {
    sharedMesh = std::move(value);
    mesh = sharedMesh ? sharedMesh->Name() : std::string();
    // Clearing the mesh empties the name but does not touch the local bounds set by the previous
    // mesh.
    if (sharedMesh) {
        SetLocalBounds(sharedMesh->LocalBounds());
    }
    Refresh();
}

void SkinnedMeshView::SetSharedMesh(AssetRef<MeshAsset> value) {
    sharedMesh = std::move(value);
    mesh = sharedMesh ? sharedMesh->Name() : std::string();
    if (sharedMesh) {
        SetLocalBounds(sharedMesh->LocalBounds());
    }
    // Done before Refresh, so handlers of the visibility events already see the new mesh's
    // weights.
    SetBlendShapeCount(sharedMesh ? sharedMesh->BlendShapeCount() : 0);
    Refresh();
}

float SkinnedMeshView::BlendShapeWeight(int index) const {
    CheckRange(index, BlendShapeCount(), "blend shape");
    return blendShapeWeights[static_cast<std::size_t>(index)];
}

void SkinnedMeshView::SetBlendShapeWeight(int index, float weight) {
    CheckRange(index, BlendShapeCount(), "blend shape");
    blendShapeWeights[static_cast<std::size_t>(index)] = weight;
}

void SkinnedMeshView::SetBlendShapeCount(int count) {
    if (count < 0) {
        throw std::out_of_range("negative blend shape count " + std::to_string(count));
    }
    // Resets every weight, even when the count stays the same: {0.5, 1} with a count of 2 becomes
    // {0, 0}.
    blendShapeWeights.assign(static_cast<std::size_t>(count), 0.0f);
}

void LineView::SetPointCount(int count) {
    if (count < 0) {
        throw std::out_of_range("negative point count " + std::to_string(count));
    }
    // Unlike the blend shape weights, existing points survive: growing from 2 to 3 keeps both and
    // adds a zero point, and shrinking drops points from the end.
    points.resize(static_cast<std::size_t>(count), glm::vec3(0.0f));
    Refresh();
}

glm::vec3 LineView::Point(int index) const {
    CheckRange(index, PointCount(), "point");
    return points[static_cast<std::size_t>(index)];
}

void LineView::SetPoint(int index, glm::vec3 value) {
    CheckRange(index, PointCount(), "point");
    points[static_cast<std::size_t>(index)] = value;
}

void LineView::SetColors(Color start, Color end) {
    startColor = start;
    endColor = end;
}

int MeshCombiner::Combine() {
    ++combineCount;
    int taken = 0;
    // Collected first and switched off afterwards: switching a renderer off runs its callbacks,
    // which must not run in the middle of the walk over the hierarchy.
    std::vector<MeshView*> found = Object().FindAllInChildren<MeshView>(false);
    for (MeshView* view : found) {
        // Views taken by an earlier call were switched off then, so they are not taken twice
        // unless something enables them again.
        if (!view->IsEnabled()) {
            continue;
        }
        for (const AssetRef<Material>& material : view->SharedMaterials()) {
            // Materials are told apart by address, so a private copy from OwnMaterial counts
            // separately from its source.
            const Material* raw = material.get();
            if (raw != nullptr &&
                std::find(materialsSeen.begin(), materialsSeen.end(), raw) == materialsSeen.end()) {
                materialsSeen.push_back(raw);
            }
        }
        combined.emplace_back(view);
        view->SetEnabled(false);
        ++taken;
    }
    // Both lists build up over calls, so the total covers earlier ones too. Views with {A, B} and
    // {B, null} give 2 sub-meshes, or 1 without createMultiMaterialMesh; a repeat call that finds
    // nothing returns 0 but keeps that number. Views with no materials still give 1.
    int distinct = std::max(1, static_cast<int>(materialsSeen.size()));
    subMeshes = combined.empty() ? 0 : (createMultiMaterialMesh ? distinct : 1);
    return taken;
}

} // namespace engine
