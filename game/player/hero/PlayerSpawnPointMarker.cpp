#include "game/player/hero/PlayerSpawnPointMarker.h"

#include "engine/core/Clone.h"
#include "engine/core/Log.h"
#include "game/foundation/tools/PrefabHolder.h"
#include "game/screens/QAConsole.h"

void PlayerSpawnPointMarker::OnStart() {
    // Owned by this component, so a raise after an unusual teardown still skips it.
    subscription = QAConsole::OnSpawnPointVisualChange.Subscribe(
        *this, [this](bool show) { OnVisualChange(show); });
}

void PlayerSpawnPointMarker::OnDestroyed() {
    QAConsole::OnSpawnPointVisualChange.Unsubscribe(subscription);
    subscription = 0;
}

void PlayerSpawnPointMarker::OnVisualChange(bool show) {
    if (gizmos.IsNull()) {
        // The holder is looked up when the visual is first needed, not kept from the start: it is
        // a data asset that the registry may drop or replace in the meantime, and most runs never
        // switch the visual on.
        PrefabHolder* prefabHolder = nullptr;
        try {
            prefabHolder = &PrefabHolder::Instance();
        } catch (const SingletonNotFound&) {
            prefabHolder = nullptr;
        }
        engine::SceneObject* source =
            prefabHolder != nullptr ? prefabHolder->spawnPointMarker.Get() : nullptr;
        if (source == nullptr) {
            if (!loggedMissingTemplate) {
                loggedMissingTemplate = true;
                engine::Log::Warning(
                    "PlayerSpawnPointMarker on '{}': {}; the spawn point is not drawn",
                    Object().Name(),
                    prefabHolder == nullptr ? "no PrefabHolder is registered"
                                            : "PrefabHolder has no spawnPointMarker template");
            }
            return;
        }
        engine::Transform& self = GetTransform();
        gizmos = engine::Clone(*source, self.WorldPosition(), self.WorldRotation(), &self);
    }
    gizmos->SetActive(show);
}
