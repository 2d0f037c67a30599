#pragma once
// DeathDrop: beside a Damagable, gives its killer drawn resources at once. On death, when the
// killer's own object has an inventory, dropCount times: one type drawn from the table
// (DropGenerator), 1 of it added to that inventory, and one icon flown from the body to the killer
// (1 m above its feet, the arc 3 m up, with sound). A death without a killer, or by a killer
// without an inventory of its own (a trap, a gang member), gives nothing. It pays once per life:
// the hit points raise their death events again for every hit on the dead body, and those give
// nothing until a hit finds the body alive again (after its hit points were refilled).
// Each resource given is one log line naming the body, the type and the killer.
//
//   { "type": "DeathDrop", "fields": { "damagable": "", "dropTable": "data/EnemyDrops.json" } }

#include "engine/content/ContentFolder.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/serial/Fields.h"
#include "game/characters/drops/DropTableData.h"
#include "game/player/combat/Damagable.h"

#include <glm/vec3.hpp>

#include <vector>

namespace engine {
class SceneObject;
}

class DeathDrop final : public engine::Component {
public:
    static constexpr glm::vec3 FlightTargetOffset{0.0f, 1.0f, 0.0f};
    static constexpr glm::vec3 FlightCenterOffset{0.0f, 3.0f, 0.0f};

    // The Damagable of the same object when left empty.
    engine::Ref<Damagable> damagable;
    engine::AssetRef<DropTableData> dropTable;

    void OnStart() override;
    void OnDestroyed() override;

    FIELDS_FRIEND(DeathDrop);

private:
    void Died(engine::SceneObject* killer);

    // Cleared by a death, set again by a hit on the living body: one drop per life.
    bool deathArmed = true;
    std::vector<engine::ScopedSubscription> subscriptions;
};
RECORD_FIELDS(DeathDrop, damagable, dropTable);
