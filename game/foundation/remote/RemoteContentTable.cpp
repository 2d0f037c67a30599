/*
 * Looks up the registered table and adds up its entries' download sizes, asking for each size anew
 * on every call.
 */
#include "game/foundation/remote/RemoteContentTable.h"

#include "engine/content/RemoteContent.h"

RemoteContentTable& RemoteContentTable::Instance() {
    return Singleton::GetSingleton<RemoteContentTable>();
}

std::uint64_t RemoteContentTable::TotalDownloadSize() const {
    std::uint64_t total = 0;
    for (const std::string& key : assetReferences) {
        // A key listed twice is counted twice.
        total += engine::RemoteContent::DownloadSize(key);
    }
    return total;
}
