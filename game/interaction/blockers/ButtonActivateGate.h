#pragma once
// ButtonActivateGate: the indicator of a gate mechanism, a row of parts that grow to
// activateScale or shrink to deactivateScale to show how many activations are done. Scene events
// (pressure plates, levers) call Activate and DeActivate with the count set in the editor. The
// count lives only in memory: every run starts at 0.
//
//   { "type": "ButtonActivateGate", "fields": { "blockParts": [{ "ref": "p1" }, { "ref": "p2" }],
//     "activateScale": [1, 1, 1], "deactivateScale": [1, 0.1, 1] } }

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/serial/Fields.h"

#include <glm/vec3.hpp>

#include <vector>

class ButtonActivateGate final : public engine::Component {
public:
    static constexpr float RefreshDuration = 0.5f;

    std::vector<engine::Ref<engine::Transform>> blockParts;
    glm::vec3 activateScale{1.0f, 1.0f, 1.0f};
    glm::vec3 deactivateScale{0.0f, 0.0f, 0.0f};

    // Adds `count` activations (clamped to 0..number of parts), refreshes the parts and plays the
    // metal-obstacle sound where the indicator stands.
    void Activate(int count);
    // Takes `count` activations away (clamped the same way) and refreshes the parts, silently.
    void DeActivate(int count);

    int CurActivateCount() const { return curactivateCount; }

    FIELDS_FRIEND(ButtonActivateGate);

private:
    void SetCount(long long count);
    // Parts below the count scale to activateScale, the rest to deactivateScale, each from where
    // its last refresh left it.
    void UpdateParts();

    int curactivateCount = 0;
};
RECORD_FIELDS(ButtonActivateGate, blockParts, activateScale, deactivateScale);
