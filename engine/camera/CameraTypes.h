#pragma once
// Registration of the camera rig under the names content files use.

namespace engine {

// Components VirtualCamera, CameraBrain, TargetGroup, CameraImpulseSource and
// CameraImpulseListener. Safe to call more than once.
void RegisterCameraTypes();

} // namespace engine
