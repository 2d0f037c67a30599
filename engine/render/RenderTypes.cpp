/*
 * Ties each render component and asset class to the "type" name by which content files ask for it.
 */
#include "engine/render/RenderTypes.h"

#include "engine/content/RegisterContent.h"
#include "engine/render/CameraView.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/Renderer.h"

namespace engine {

void RegisterRenderTypes() {
    RegisterContentComponent<MeshView>("MeshView");
    RegisterContentComponent<SkinnedMeshView>("SkinnedMeshView");
    RegisterContentComponent<SpriteView>("SpriteView");
    RegisterContentComponent<LineView>("LineView");
    RegisterContentComponent<TrailView>("TrailView");
    RegisterContentComponent<ParticleEmitter>("ParticleEmitter");
    RegisterContentComponent<CameraView>("CameraView");
    RegisterContentComponent<MeshCombiner>("MeshCombiner");
    RegisterContentAsset<Material>("Material");
    RegisterContentAsset<Texture>("Texture");
    // The name in content is "Mesh", not the class name MeshAsset. Content refers to these
    // strings, so changing one breaks the files that use it.
    RegisterContentAsset<MeshAsset>("Mesh");
}

} // namespace engine
