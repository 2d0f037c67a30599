/*
 * Ties each camera component class to the string that content files name it by; those strings are
 * part of the file format, so a renamed one no longer matches existing files.
 */
#include "engine/camera/CameraTypes.h"

#include "engine/camera/CameraBrain.h"
#include "engine/camera/CameraImpulse.h"
#include "engine/camera/TargetGroup.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/content/RegisterContent.h"

namespace engine {

void RegisterCameraTypes() {
    RegisterContentComponent<VirtualCamera>("VirtualCamera");
    RegisterContentComponent<CameraBrain>("CameraBrain");
    RegisterContentComponent<TargetGroup>("TargetGroup");
    RegisterContentComponent<CameraImpulseSource>("CameraImpulseSource");
    RegisterContentComponent<CameraImpulseListener>("CameraImpulseListener");
}

} // namespace engine
