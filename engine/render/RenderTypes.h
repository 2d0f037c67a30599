#pragma once
// Registration of the rendering stand-ins under the names content files use.

namespace engine {

// Components MeshView, SkinnedMeshView, SpriteView, LineView, TrailView, ParticleEmitter,
// CameraView and MeshCombiner; assets Material and Texture. Safe to call more than once.
void RegisterRenderTypes();

} // namespace engine
