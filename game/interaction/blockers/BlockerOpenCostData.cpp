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
    const auto* catalogue = Singleton::TryGetSingleton<ResourcesHelpData>();
    // What a blocker can be paid: a count above 0 of a type the catalogue knows.
    auto payable = [catalogue](int type, int count) {
        return count > 0 && (catalogue == nullptr || catalogue->HasResourceData(type));
    };
    for (const JsonCostData& row : remote.openData) {
        if (openCostData.count(row.index) != 0) {
            engine::Log::Error("remote setting '{}': blocker key {} is listed again; its first "
                               "cost stays",
                               RemoteField, row.index);
            continue;
        }
        const CostTable cost = row.cost.GetResource();
        // A remote row nobody can pay (-8, -0, a type no one holds) would be left out by the
        // blocker, and a blocker left with nothing to pay opens for free, for good. So the
        // editor's row of that type stands in for it; without one the row goes on to the
        // blocker, which leaves it out (logged there).
        CostTable checked;
        bool anyPayable = false;
        for (const auto& [type, count] : cost) {
            if (payable(type, count)) {
                checked.Set(type, count);
                anyPayable = true;
                continue;
            }
            const int* editor = defaultCost.Find(type);
            if (editor != nullptr && payable(type, *editor)) {
                engine::Log::Error("remote setting '{}': blocker key {} has a cost row of "
                                   "resource {} count {} that cannot be paid; the editor's count "
                                   "{} stays",
                                   RemoteField, row.index, type, count, *editor);
                checked.Set(type, *editor);
                anyPayable = true;
                continue;
            }
            checked.Set(type, count);
        }
        if (!cost.Empty() && !anyPayable) {
            engine::Log::Error("remote setting '{}': blocker key {} has no cost row that can be "
                               "paid; the blocker keeps the editor's cost",
                               RemoteField, row.index);
            continue;
        }
        openCostData[row.index] = std::move(checked);
    }
}

const BlockerOpenCostData::CostTable& BlockerOpenCostData::GetOpenCost(int blockerUniqueKey) const {
    auto found = openCostData.find(blockerUniqueKey);
    return found != openCostData.end() ? found->second : defaultCost;
}
