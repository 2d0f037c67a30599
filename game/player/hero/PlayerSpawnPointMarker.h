#pragma once
// PlayerSpawnPointMarker: its transform is where the hero is placed on a tile; tiles and the
// scene controller read its position.
//
// For testers it can draw itself: while it lives it follows the developer console's spawn-point
// switch (QAConsole::OnSpawnPointVisualChange). The visual is cloned from the template holder's
// spawnPointMarker on the first raise, as a child at the marker's position and rotation, and then
// only shown or hidden. Without a holder or template the switch does nothing (logged once per
// marker).

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/serial/Fields.h"

class PlayerSpawnPointMarker final : public engine::Component {
public:
    void OnStart() override;
    void OnDestroyed() override;

    // The drawn visual, or null before the first raise (or once it has been destroyed).
    engine::SceneObject* Visual() const { return gizmos.Get(); }

private:
    void OnVisualChange(bool show);

    engine::Ref<engine::SceneObject> gizmos;
    engine::EventToken subscription = 0;
    bool loggedMissingTemplate = false;
};
RECORD_NO_FIELDS(PlayerSpawnPointMarker);
