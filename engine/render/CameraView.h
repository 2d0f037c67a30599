#pragma once
// CameraView: a camera as observable state (headless: nothing is rendered). Its placement is its
// object's transform; it keeps a culling mask and the list of impulses (shakes) it received.
// The main camera is the first active, enabled CameraView marked main, found in scene order.
//
// CameraImpulseSource: Fire records one impulse, with the source's strength and direction, on the
// main camera's list.

#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/serial/Fields.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct CameraImpulse {
    float strength = 0.0f;
    glm::vec3 direction{0.0f};
    double time = 0.0;  // game time when it was fired
    std::string source; // the firing object's name
};

class CameraView final : public Component {
public:
    // Null when no camera qualifies.
    static CameraView* Main();

    bool IsMain() const { return isMain; }
    void SetMain(bool value) { isMain = value; }

    glm::vec3 Position() const;
    glm::quat Rotation() const;
    void SetPositionAndRotation(glm::vec3 position, glm::quat rotation);

    LayerMask CullingMask() const { return LayerMask{cullingMask}; }
    void SetCullingMask(LayerMask value) { cullingMask = value.bits; }
    bool Sees(int layer) const { return CullingMask().Contains(layer); }

    void ReceiveImpulse(CameraImpulse impulse) { impulses.push_back(std::move(impulse)); }
    // Oldest first.
    const std::vector<CameraImpulse>& Impulses() const { return impulses; }
    void ClearImpulses() { impulses.clear(); }

    FIELDS_FRIEND(CameraView);

private:
    bool isMain = true;
    std::uint32_t cullingMask = 0xFFFFFFFFu;
    std::vector<CameraImpulse> impulses;
};
RECORD_FIELDS(CameraView, isMain, cullingMask);

class CameraImpulseSource final : public Component {
public:
    float Strength() const { return strength; }
    void SetStrength(float value) { strength = value; }
    glm::vec3 Direction() const { return direction; }
    void SetDirection(glm::vec3 value) { direction = value; }

    // With this source's strength, or the given one. False (and nothing recorded) when there is
    // no main camera; counted either way.
    bool Fire() { return Fire(strength); }
    bool Fire(float impulseStrength);
    int FireCount() const { return fireCount; }

    FIELDS_FRIEND(CameraImpulseSource);

private:
    float strength = 1.0f;
    glm::vec3 direction{0.0f, -1.0f, 0.0f};
    int fireCount = 0;
};
RECORD_FIELDS(CameraImpulseSource, strength, direction);

} // namespace engine
