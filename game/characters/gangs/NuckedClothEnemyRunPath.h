#pragma once
// NuckedClothEnemyRunPath: the escape route of a stripped cloth character: its children, in child
// order, are the route's points. Initialization builds the path: every child's position moved to
// this component's own height; the character then runs a Catmull-Rom curve through them, 10
// samples per segment (RunPathResolution). A path without children is empty: the character that
// runs it is destroyed where it stands, once its run starts (one warning).
//
//   { "type": "NuckedClothEnemyRunPath" }   with children "Point 0", "Point 1", ...

#include "engine/core/Component.h"
#include "engine/serial/Fields.h"

#include <glm/vec3.hpp>

#include <vector>

class NuckedClothEnemyRunPath final : public engine::Component {
public:
    static constexpr int RunPathResolution = 10;

    void Initialization();
    const std::vector<glm::vec3>& GetPath() const { return runPath; }

private:
    std::vector<glm::vec3> runPath;
};
RECORD_NO_FIELDS(NuckedClothEnemyRunPath);
