/*
 * Looks up location records, stores the opened-tile list and matches scene names against scene
 * paths. Record lookups go through the registered LocationData instance, and the tile list is
 * wrapped in TilesData on its way to and from the save system. Both scene checks share StemOf and
 * a comparison that ignores case, so a name matches a build list and a given path list by the same
 * rule.
 */
#include "game/foundation/world/LocationData.h"

#include "engine/core/Engine.h"
#include "game/foundation/save/SaveLoadSystem.h"
#include "game/foundation/world/SceneController.h"

#include <cctype>

LocationData& LocationData::Instance() {
    return Singleton::GetSingleton<LocationData>();
}

LocationData::LocationSettings LocationData::GetLocationSettings(int key) {
    const LocationSettings* found = nullptr;
    // The scan does not stop at a match, so with two rows for key 3 the later one wins.
    for (const LocationSettingsRow& row : Instance().locationSettings) {
        if (row.key == key) {
            found = &row.settings;
        }
    }
    return found != nullptr ? *found : LocationSettings{};
}

const NamedKeyList& LocationData::GetLocationoKeys() {
    return SceneControllerData::GetLocationoKeys();
}

void TilesSaver::SaveTiles(const std::vector<int>& tiles) {
    SaveLoadSystem::Save(saveKey, TilesData{tiles});
}

std::optional<std::vector<int>> TilesSaver::GetOpenedTiles() const {
    // Tells "never saved" apart from a saved empty list, which comes back as an empty vector.
    if (!SaveLoadSystem::HasKey(saveKey)) {
        return std::nullopt;
    }
    return SaveLoadSystem::Load<TilesData>(saveKey).tiles;
}

namespace {

// The file name of a path without its extension: after the last "/", up to the last ".". Our
// scene files end in ".scene.json", which counts as one extension.
std::string_view StemOf(std::string_view path) {
    std::size_t slash = path.rfind('/');
    std::string_view file = slash == std::string_view::npos ? path : path.substr(slash + 1);
    constexpr std::string_view sceneSuffix = ".scene.json";
    // "maps/Town.scene.json" gives "Town"; cutting at the last dot alone would leave "Town.scene".
    if (file.size() > sceneSuffix.size() && file.ends_with(sceneSuffix)) {
        return file.substr(0, file.size() - sceneSuffix.size());
    }
    std::size_t dot = file.rfind('.');
    return dot == std::string_view::npos ? file : file.substr(0, dot);
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        // tolower is undefined for negative values, which a plain char can hold for non-ASCII
        // bytes, hence the casts.
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

} // namespace

bool SceneUtils::DoesSceneExist(std::string_view name, const std::vector<std::string>& paths) {
    if (name.empty()) {
        return false;
    }
    for (const std::string& path : paths) {
        if (EqualsIgnoringCase(StemOf(path), name)) {
            return true;
        }
    }
    return false;
}

bool SceneUtils::DoesSceneExist(std::string_view name) {
    // Index 0 is a valid scene, so only -1 means absent.
    return BuildIndexOf(name) >= 0;
}

int SceneUtils::BuildIndexOf(std::string_view name) {
    if (name.empty()) {
        return -1;
    }
    for (const engine::BuildScene& scene : engine::Engine::Get().Scenes().BuildScenes()) {
        // Downloaded scenes join the loader's list without a build index; they are not installed.
        if (scene.index >= 0 && EqualsIgnoringCase(StemOf(scene.path), name)) {
            return scene.index;
        }
    }
    return -1;
}
