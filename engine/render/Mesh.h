#pragma once
// MeshAsset: a named mesh as content data. No geometry is loaded headless, so the asset is what
// the game can observe of a mesh: its name, its box in its own space (as its import gives it) and
// how many blend shapes it carries:
//   { "type": "Mesh", "fields": { "name": "Hat_Biker", "localBounds": { "center": { "x": 0,
//     "y": 1.8, "z": 0 }, "extents": { "x": 0.2, "y": 0.1, "z": 0.2 } },
//     "blendShapeCount": 1 } }
// A mesh view or skinned mesh view given one (SetSharedMesh) draws that name and takes its bounds;
// a skinned view also gets a new shape list of that many weights, all 0 (see Renderer.h).
// A negative blend-shape count from content counts as 0.

#include "engine/content/ContentFolder.h"
#include "engine/core/Bounds.h"
#include "engine/serial/Fields.h"

#include <algorithm>
#include <string>
#include <utility>

namespace engine {

class MeshAsset final : public DataAsset {
public:
    MeshAsset() = default;
    MeshAsset(std::string meshName, engine::Bounds bounds, int shapes = 0)
        : name(std::move(meshName)), localBounds(bounds), blendShapeCount(shapes) {}

    const std::string& Name() const { return name; }
    const engine::Bounds& LocalBounds() const { return localBounds; }
    int BlendShapeCount() const { return std::max(blendShapeCount, 0); }

    FIELDS_FRIEND(MeshAsset);

private:
    std::string name;
    engine::Bounds localBounds;
    int blendShapeCount = 0;
};
RECORD_FIELDS(MeshAsset, name, localBounds, blendShapeCount);

} // namespace engine
