#include "game/regions/income/OfflineIncomeData.h"

#include "game/foundation/remote/RemoteSettings.h"
#include "sdk/ZellKit.h"
#include "sdk/ZellKitGameConfig.h"

void OfflineIncomeData::OnSingletonCreate() {
    RemoteSettings::Overwrite("OfflineIncomeData", ZellKit::gameConfig().OfflineIncomeData, *this);
}
