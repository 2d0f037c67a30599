#pragma once
// What foundation code knows of the hero. The hero's controller lives in a higher library, so the
// scene controller and the locations see it through this base: they recognise the hero by
// Find<PlayerControllerBase>() on a marker's object, and take it from the registry, where the
// controller also registers itself under this type.

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

#include <glm/vec3.hpp>

class PlayerControllerBase : public engine::Component {
public:
    // The hero's world position.
    virtual glm::vec3 GetPosition() const { return GetTransform().WorldPosition(); }

    // Places the hero at a world position. The controller decides how: a plain move would leave
    // a character controller or a navigation agent where it was.
    virtual void TeleportPlayer(glm::vec3 position) = 0;
};
