/*
 * Lets a remote setting overwrite the shared record in place, and writes the same record back out
 * as indented JSON.
 */
#include "game/interaction/trash/TrashCanData.h"

#include "engine/serial/Json.h"
#include "game/foundation/remote/RemoteSettings.h"
#include "sdk/ZellKit.h"
#include "sdk/ZellKitGameConfig.h"

void TrashCanData::OnSingletonCreate() {
    RemoteSettings::Overwrite("TrashCanData", ZellKit::gameConfig().TrashCanData, *this);
}

std::string TrashCanData::GetJson() const {
    return engine::WriteRecord(*this, true);
}
