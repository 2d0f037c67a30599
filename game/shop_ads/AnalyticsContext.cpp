// The reporter's context texts: the hero's short and full progress context, the rewarded-resources
// text, the download contexts and the offline-income text. All but the last are one-line JSON
// objects without white space, their pairs in a fixed order; the offline-income text is the
// serializer's indented form of a resource list. Quoted texts are JSON-escaped (a text without
// quotes, backslashes or control characters is written as it is).

#include "game/shop_ads/AnalyticsController.h"

#include "engine/serial/Json.h"
#include "game/player/inventory/ResourcesHelpData.h"

#include <fmt/format.h>

#include <algorithm>
#include <string_view>

namespace {

// The JSON library quotes and escapes; text that is not valid UTF-8 gets replacement characters
// instead of failing the report.
void AppendQuoted(std::string& out, std::string_view text) {
    out += engine::Json(std::string(text))
               .dump(-1, ' ', false, engine::Json::error_handler_t::replace);
}

// Writes "{", then "key":value pairs separated by commas.
class PairWriter {
public:
    PairWriter() : text("{") {}

    void Number(std::string_view key, std::string_view value) {
        Key(key);
        text += value;
    }
    void Number(std::string_view key, int value) { Number(key, std::to_string(value)); }
    void Text(std::string_view key, std::string_view value) {
        Key(key);
        AppendQuoted(text, value);
    }
    std::string Close() {
        text += '}';
        return std::move(text);
    }

private:
    void Key(std::string_view key) {
        if (!first) {
            text += ',';
        }
        first = false;
        AppendQuoted(text, key);
        text += ':';
    }

    std::string text;
    bool first = true;
};

void WriteDownloadPairs(PairWriter& pairs, const AssetBundleAnalyticsData& data) {
    pairs.Text("connection_type", data.connectionType);
    pairs.Text("available_ram", std::to_string(data.availableRam));
    pairs.Number("file_size", data.fileSize);
    pairs.Text("source", data.source);
    pairs.Text("bundle_name", data.bundleName);
    pairs.Text("bundle_hash", data.bundleHash);
}

} // namespace

std::string AnalyticsController::GetShortContext() {
    EnsureServices();
    const HeroProgress hero = ReadHero();

    // The region record of the region entered last, if there is one.
    RegionDataController::RegionPartData region;
    bool regionFound = false;
    if (lastEnteredRegion != -1 && regionDataController.Get() != nullptr) {
        RegionDataController::RegionSaveData all = regionDataController->GetAllRegions();
        auto found = std::find_if(all.regionDataList.begin(), all.regionDataList.end(),
                                  [this](const RegionDataController::RegionPartData& r) {
                                      return r.type == lastEnteredRegion;
                                  });
        if (found != all.regionDataList.end()) {
            region = std::move(*found);
            regionFound = true;
        }
    }

    PairWriter pairs;
    pairs.Number("player_level", hero.level);
    if (regionFound) {
        const auto* table = Singleton::TryGetSingleton<RegionData>();
        if (table == nullptr) {
            ReportMissing("the region table");
        }
        pairs.Number("region_number",
                     (table != nullptr ? PositionOfKey(table->regionTypeKeys, region.type) : -1) +
                         1);
        pairs.Text("region_name", std::to_string(region.type));
    }
    if (const SceneController* scene = sceneController.Get()) {
        const int location = scene->curLocationKey;
        pairs.Text("location_name", std::to_string(location));
        pairs.Number("location_number", location);
    }
    if (hero.rangedWeaponLevel > 0.0f) {
        pairs.Number("ranged_weapon_level", engine::FormatFloat(hero.rangedWeaponLevel));
        pairs.Text("ranged_weapon_type", hero.rangedWeaponType);
    }
    pairs.Number("melee_weapon_level", engine::FormatFloat(hero.meleeWeaponLevel));
    pairs.Text("melee_weapon_type", hero.meleeWeaponType);
    if (!hero.perk.empty()) {
        pairs.Text("perk", hero.perk);
    }
    if (const GlobalSaveData* save = globalSaveData.Get(); save != nullptr && save->data) {
        pairs.Number("tickets", save->data->rewardTickets.Value());
    }
    if (regionFound) {
        pairs.Text("boss_killed_progress",
                   fmt::format("{}/{}", region.killedRegionDefenceBosses.size(),
                               region.regionDefenceBossCount));
    }
    pairs.Number("regions_captured", regionCapturedCount);
    pairs.Number("drifters_hired", regionHiredDrifterCount);
    return pairs.Close();
}

std::string AnalyticsController::GetFullContext() {
    std::string text = GetShortContext();
    text.pop_back(); // the closing brace
    // Types held at 0 (the hero's table is seeded with every catalogue type) are left out.
    for (const auto& [type, amount] : ReadHero().resources) {
        if (amount >= 1) {
            text += ',';
            AppendQuoted(text, std::to_string(type));
            text += ':';
            text += std::to_string(amount);
        }
    }
    text += '}';
    return text;
}

std::string AnalyticsController::GetValidResJson(const ResourceAmounts& resources) {
    const auto* catalogue = Singleton::TryGetSingleton<ResourcesHelpData>();
    if (catalogue == nullptr) {
        ReportMissing("the resource catalogue");
    }
    static const NamedKeyList none;
    const NamedKeyList& names = catalogue != nullptr ? catalogue->resourcesKeys : none;
    validResJson.clear();
    validResJson += '{';
    bool first = true;
    for (const auto& [type, amount] : resources) {
        if (!first) {
            validResJson += ',';
        }
        first = false;
        AppendQuoted(validResJson, NameOfKey(names, type));
        validResJson += ':';
        validResJson += std::to_string(amount);
    }
    validResJson += '}';
    return validResJson;
}

std::string AnalyticsController::GetAssetBundleContext(const AssetBundleAnalyticsData& data) const {
    PairWriter pairs;
    WriteDownloadPairs(pairs, data);
    return pairs.Close();
}

std::string
AnalyticsController::GetAssetBundleFailContext(const AssetBundleAnalyticsData& data) const {
    PairWriter pairs;
    WriteDownloadPairs(pairs, data);
    pairs.Text("error_reason", data.errorReason);
    return pairs.Close();
}

std::string AnalyticsController::GetOfflineIncomeText(const ResourceAmounts& resources) const {
    ResourcesHelpData::SavedResourceData list;
    list.SetResource(resources);
    return engine::WriteRecord(list, true);
}
