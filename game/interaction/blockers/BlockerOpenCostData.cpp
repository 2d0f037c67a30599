#include "game/interaction/blockers/BlockerOpenCostData.h"

#include "engine/core/Log.h"
#include "game/foundation/remote/RemoteSettings.h"
#include "sdk/ZellKit.h"
#include "sdk/ZellKitGameConfig.h"

#include <utility>

BlockerOpenCostData::JsonData::JsonData(const std::map<int, CostTable>& data, std::string text)
    : info(std::move(text)) {
    // std::map iterates by key, which is the order the remote text is written in.
    for (const auto& [key, cost] : data) {
        JsonCostData row;
        row.index = key;
        row.cost.SetResource(cost);
        openData.push_back(std::move(row));
    }
}

void BlockerOpenCostData::OnSingletonCreate() {
    defaultCost.Clear();
    for (const CostRow& row : defaultOpenCost) {
        defaultCost.Set(row.key, row.value);
    }
    openCostData.clear();
    allResourcesList.clear();
    if (auto* catalogue = Singleton::TryGetSingleton<ResourcesHelpData>()) {
        for (const auto& entry : catalogue->resourcesKeys) {
            allResourcesList.push_back(entry.value);
        }
    }
    ReadRemote(ZellKit::gameConfig().OpenBlockerCostData);
}

void BlockerOpenCostData::ReadRemote(const std::string& text) {
    openCostData.clear();
    JsonData remote;
    // All or nothing: a text that cannot be read is reported once per run by RemoteSettings and
    // leaves the list empty, so every blocker falls back to the default cost.
    if (!RemoteSettings::Overwrite(RemoteField, text, remote)) {
        return;
    }
    for (const JsonCostData& row : remote.openData) {
        if (openCostData.count(row.index) != 0) {
            engine::Log::Error("remote setting '{}': blocker key {} is listed again; its first "
                               "cost stays",
                               RemoteField, row.index);
            continue;
        }
        openCostData[row.index] = row.cost.GetResource();
    }
}

const BlockerOpenCostData::CostTable& BlockerOpenCostData::GetOpenCost(int blockerUniqueKey) const {
    auto found = openCostData.find(blockerUniqueKey);
    return found != openCostData.end() ? found->second : defaultCost;
}
