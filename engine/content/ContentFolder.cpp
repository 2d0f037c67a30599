/*
 * Reads the build list, scenes, prefabs and data assets of one content folder, and holds the
 * registries that map names in content files to component, asset and operation types. Build,
 * LoadPrefab and LoadAsset go through Recorded, which notes refusals, to a matching Read method
 * that does the work with an ObjectFileReader. Prefabs and assets are cached by path, so repeated
 * loads share one instance. The loading stack catches files that reach themselves, and a failed
 * scene rolls both caches back.
 */
#include "engine/content/ContentFolder.h"
#include "engine/content/ContentTypes.h"
#include "engine/content/ObjectFileReader.h"
#include "engine/core/Layers.h"
#include "engine/core/World.h"
#include "engine/serial/Json.h"
#include "engine/serial/TextFile.h"

#include <algorithm>
#include <fstream>
#include <limits>
#include <map>
#include <optional>
#include <sstream>
#include <stdexcept>

namespace engine {

namespace {
// SetCurrent only stores this pointer; it takes no ownership of the folder.
ContentFolder* currentFolder = nullptr;

// Refuses absolute paths and ".." so that a content file can only name files inside its folder.
bool IsInsideFolder(const std::string& relative) {
    std::filesystem::path p(relative);
    if (p.is_absolute() || relative.empty()) {
        return false;
    }
    // Compares whole path parts, so "a/../b.json" is refused even though it would end up inside,
    // while a file called "a..b" passes.
    return std::none_of(p.begin(), p.end(),
                        [](const std::filesystem::path& part) { return part == ".."; });
}
// Runs `read` with `path` on the stack of files being read, refusing a file that is already on it
// (a prefab or asset reaching itself through its references).
template <class F>
auto ReadGuarded(std::vector<std::string>& loading, const std::string& path, F&& read) {
    // If A names B and B names A, the stack holds A, B when A is asked for again, and the read
    // stops here instead of recursing without end.
    if (std::find(loading.begin(), loading.end(), path) != loading.end()) {
        throw ContentError(path + ": refers to itself through its references");
    }
    loading.push_back(path);
    // The destructor pops on a throw as well as on a return; a path left behind by a failed read
    // would make every later read of that file look like a cycle. It is created after the push, so
    // it only removes what was added.
    struct Pop {
        std::vector<std::string>& stack;
        ~Pop() { stack.pop_back(); }
    } pop{loading};
    return read();
}
} // namespace

ContentFolder* ContentFolder::Current() {
    return currentFolder;
}
void ContentFolder::SetCurrent(ContentFolder* folder) {
    currentFolder = folder;
}

std::string ContentFolder::ReadText(const std::string& path) const {
    if (!IsInsideFolder(path)) {
        throw ContentError(path + ": not a path inside the content folder");
    }
    TextFileResult read = ReadTextFile(root / path, MaxContentFileBytes);
    if (!read) {
        throw ContentError(path + ": " + read.problem + " (in " + root.string() + ")");
    }
    // A member of a local is not moved implicitly on return, so the move is spelled out to spare a
    // copy of the whole text.
    return std::move(read.text);
}

// Reads build.json at once and throws ContentError on the first problem, so a constructed folder
// has a checked scene list. Layers are handled before scenes.
ContentFolder::ContentFolder(std::filesystem::path folder) : root(std::move(folder)) {
    const std::string file = "build.json";
    auto fail = [&](const std::string& problem) {
        throw ContentError(file + ": " + problem);
    };
    Json document;
    if (ReadResult parsed = ParseJsonText(ReadText(file), document); !parsed) {
        fail("not valid JSON: " + parsed.error);
    }
    if (!document.is_object() || !document.contains("scenes") || !document["scenes"].is_array()) {
        fail("expected an object with a \"scenes\" array");
    }
    if (document.contains("layers")) {
        if (!document["layers"].is_array()) {
            fail("\"layers\" must be an array");
        }
        for (const Json& layer : document["layers"]) {
            if (!layer.is_object() || !layer.contains("index") ||
                !layer["index"].is_number_integer() || !layer.contains("name") ||
                !layer["name"].is_string()) {
                fail("each layer needs an integer \"index\" and a \"name\"");
            }
            // The range check comes before the cast to int below, so a large value is refused
            // rather than narrowed. Index 0 is refused too.
            const std::optional<std::int64_t> index =
                IntegerIn(layer["index"], 1, Layers::Count - 1);
            if (!index) {
                fail("layer index " + layer["index"].dump() + " is outside 1..31");
            }
            Layers::Define(static_cast<int>(*index), layer["name"].get<std::string>());
        }
    }
    for (const Json& scene : document["scenes"]) {
        if (!scene.is_object() || !scene.contains("index") || !scene["index"].is_number_integer() ||
            !scene.contains("name") || !scene["name"].is_string() || !scene.contains("path") ||
            !scene["path"].is_string()) {
            fail("each scene needs an integer \"index\", a \"name\" and a \"path\"");
        }
        // Never negative: -1 is the build index of every scene that is not in the build.
        const std::optional<std::int64_t> index =
            IntegerIn(scene["index"], 0, std::numeric_limits<int>::max());
        if (!index) {
            fail("scene '" + scene["name"].get<std::string>() + "': index " +
                 scene["index"].dump() + " is outside 0.." +
                 std::to_string(std::numeric_limits<int>::max()));
        }
        BuildScene entry{static_cast<int>(*index), scene["name"].get<std::string>(),
                         scene["path"].get<std::string>()};
        // Each entry is compared with all earlier ones, so both the index and the name identify a
        // single scene.
        for (const BuildScene& other : buildScenes) {
            if (other.index == entry.index || other.name == entry.name) {
                fail("scene '" + entry.name + "' repeats an index or a name");
            }
        }
        buildScenes.push_back(std::move(entry));
    }
    // Indices are unique here, so the order is fully determined. Gaps are allowed: with indices 0
    // and 5, the scene of index 5 stands at position 1, so a position is not a build index.
    std::sort(buildScenes.begin(), buildScenes.end(),
              [](const BuildScene& a, const BuildScene& b) { return a.index < b.index; });
}

// The return type is deduced, so this definition has to stand above its callers; decltype(auto)
// lets LoadPrefab's reference through as a reference.
template <class F>
decltype(auto) ContentFolder::Recorded(F&& read) {
    struct Depth {
        int& depth;
        ~Depth() { --depth; }
    } depth{++readDepth};
    try {
        return read();
    } catch (const ContentError& refused) {
        // Only the outermost call records. When a load made during a Build fails, it is seen here
        // at depth 2 and rethrown, then noted once at depth 1. Exceptions other than ContentError
        // pass through without being recorded.
        if (readDepth == 1) {
            refusals.emplace_back(refused.what());
        }
        throw;
    }
}

std::vector<SceneObject*> ContentFolder::Build(const BuildScene& scene) {
    return Recorded([&] { return ReadScene(scene); });
}

std::vector<SceneObject*> ContentFolder::ReadScene(const BuildScene& scene) {
    // A refused scene leaves nothing behind: the prefabs and assets first read for it go too.
    const auto prefabsBefore = prefabs;
    // Copying the map also holds a reference to each cached asset, so none of them can go while
    // the scene is read.
    const auto assetsBefore = assets;
    try {
        ObjectFileReader reader(*this, scene.path);
        return reader.ReadObjects();
    } catch (...) {
        assets = assetsBefore;
        // Runs before prefabs is restored, because the current map is what still names the newly
        // made objects. An entry whose object is already gone reads false and is skipped.
        for (auto& [path, made] : prefabs) {
            if (prefabsBefore.count(path) == 0 && made) {
                World::Current().DestroyNow(*made);
            }
        }
        prefabs = prefabsBefore;
        throw;
    }
}

SceneObject& ContentFolder::LoadPrefab(const std::string& path) {
    return Recorded([&]() -> SceneObject& { return ReadPrefab(path); });
}

SceneObject& ContentFolder::ReadPrefab(const std::string& path) {
    auto found = prefabs.find(path);
    // The cache holds a Ref, not ownership: if the prefab object was destroyed meanwhile, the file
    // is read again and the entry replaced below.
    if (found != prefabs.end() && found->second) {
        return *found->second;
    }
    std::vector<SceneObject*> roots = ReadGuarded(loading, path, [&] {
        ObjectFileReader reader(*this, path);
        return reader.ReadObjects();
    });
    if (roots.size() != 1) {
        // The objects already exist in the world by now, so they are destroyed before the throw; a
        // refused prefab leaves neither roots nor a cache entry.
        for (SceneObject* made : roots) {
            World::Current().DestroyNow(*made);
        }
        throw ContentError(path + ": a prefab needs exactly one root object, found " +
                           std::to_string(roots.size()));
    }
    // Stored only after a complete read. While the file is being read it is not in the cache,
    // which is why a reference back to it reaches the guard in ReadGuarded.
    prefabs[path] = Ref<SceneObject>(roots.front());
    return *roots.front();
}

std::shared_ptr<DataAsset> ContentFolder::LoadAsset(const std::string& path) {
    return Recorded([&] { return ReadAsset(path); });
}

std::shared_ptr<DataAsset> ContentFolder::ReadAsset(const std::string& path) {
    auto found = assets.find(path);
    if (found != assets.end()) {
        // Every caller gets the same object, so a change made through one pointer is seen by all
        // holders.
        return found->second;
    }
    std::shared_ptr<DataAsset> asset = ReadGuarded(loading, path, [&] {
        ObjectFileReader reader(*this, path);
        return reader.ReadAsset();
    });
    asset->assetPath = path;
    assets[path] = asset;
    return asset;
}

namespace {
// Built on first use, so registration works even from static initialisers in other files.
// std::less<> allows lookup by string_view without making a string, and map nodes do not move, so
// pointers handed out by the Find methods stay valid as more names are added.
std::map<std::string, ContentComponentType, std::less<>>& Components() {
    static std::map<std::string, ContentComponentType, std::less<>> types;
    return types;
}
std::map<std::string, ContentAssetType, std::less<>>& Assets() {
    static std::map<std::string, ContentAssetType, std::less<>> types;
    return types;
}
std::map<const ComponentType*, std::map<std::string, ContentOperation, std::less<>>>& Operations() {
    static std::map<const ComponentType*, std::map<std::string, ContentOperation, std::less<>>>
        operations;
    return operations;
}
} // namespace

void ContentTypes::AddComponent(std::string name, ContentComponentType entry) {
    auto& types = Components();
    auto found = types.find(name);
    // Registering the same type again under its name just replaces the entry, which lets
    // registration run more than once. A different type under a taken name is a programming error,
    // hence logic_error and not ContentError.
    if (found != types.end() && found->second.type != entry.type) {
        throw std::logic_error("two component types registered for content as " + name);
    }
    types[std::move(name)] = std::move(entry);
}

void ContentTypes::AddAsset(ContentAssetType entry) {
    auto& types = Assets();
    std::string name = entry.name;
    // Unlike AddComponent, a repeated name replaces the earlier entry without a check.
    types[std::move(name)] = std::move(entry);
}

const ContentComponentType* ContentTypes::FindComponent(std::string_view name) {
    auto& types = Components();
    auto found = types.find(name);
    return found == types.end() ? nullptr : &found->second;
}

void ContentTypes::AddOperation(ContentOperation entry) {
    // Operations are grouped by owner type, so two component types may use the same operation
    // name.
    auto& ofType = Operations()[entry.owner];
    std::string name = entry.name;
    ofType[std::move(name)] = std::move(entry);
}

const ContentOperation* ContentTypes::FindOperation(const ComponentType& type,
                                                    std::string_view name) {
    auto& operations = Operations();
    // Uses find rather than indexing, so asking about a type without operations adds no empty
    // group. Only the exact type is looked up.
    auto ofType = operations.find(&type);
    if (ofType == operations.end()) {
        return nullptr;
    }
    auto found = ofType->second.find(name);
    return found == ofType->second.end() ? nullptr : &found->second;
}

std::vector<std::pair<std::string, const ComponentType*>> ContentTypes::ComponentTypes() {
    std::vector<std::pair<std::string, const ComponentType*>> out;
    // The result comes out sorted by name, and a type registered under two names appears twice.
    for (const auto& [name, entry] : Components()) {
        out.emplace_back(name, entry.type);
    }
    return out;
}

const ContentAssetType* ContentTypes::FindAsset(std::string_view name) {
    auto& types = Assets();
    auto found = types.find(name);
    return found == types.end() ? nullptr : &found->second;
}

} // namespace engine

namespace engine {

std::size_t ContentFolder::ReleaseUnusedAssets() {
    // A count of 1 means the cache is the sole owner. An asset held only by another asset may be
    // visited before its holder is erased; it then stays until the next call.
    return std::erase_if(assets, [](const auto& entry) { return entry.second.use_count() == 1; });
}

} // namespace engine
