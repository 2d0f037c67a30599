#pragma once
// ContentFolder: scenes, prefabs and data assets read from a folder of JSON files.
//
//   build.json    { "layers": [ { "index": 8, "name": "NoIncludeInNavMesh" } ],
//                   "scenes": [ { "index": 0, "name": "Loading", "path":
//                   "scenes/Loading.scene.json" } ] }
//   a scene or prefab file
//                 { "objects": [ { "id": "tile", "name": "Tile 201", "parent": "location",
//                     "active": true, "layer": "Default", "tag": "", "position": [0, 0, 10],
//                     "rotation": [0, 90, 0], "scale": [1, 1, 1],
//                     "components": [ { "type": "TileController", "enabled": true,
//                                       "fields": { "tileKey": 201 } } ] } ] }
//                 rotation is Euler degrees [x, y, z] or a quaternion [x, y, z, w]; a prefab has
//                 exactly one root object.
//   a data asset  { "type": "ResourceCatalog", "fields": { ... } }
//
// Paths inside files are relative to the folder and may be neither absolute nor hold a ".." part,
// so a content file names only files inside its folder. A file is read whole before anything of it
// is used: references are resolved after every object exists, and any error (unreadable or
// malformed file, unknown component or asset type, a field of the wrong type, a missing parent, a
// reference to no object) refuses the whole file with one ContentError naming the file and the
// object. Unknown field names are reported as warnings and ignored. The calls of a scene-event
// field (SceneEvent.h) are the exception: a call that cannot be made (an unknown target, component
// type or operation) is left out with one error line, and the rest of the file loads.
//
// Prefabs and assets are read once per path and kept for the folder's lifetime (the folder must
// not outlive the engine that holds the prefabs' template objects).

#include "engine/core/Ref.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/SceneObject.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// The one error a broken content file produces. Its text names the file and, where it applies,
// the object: "scenes/Main.scene.json: object 'tile-201' (Tile 201): component TileController:
// field playerSpawnPoint: no object with id 'tile-201-spawn'".

class ContentError : public SceneLoadError {
public:
    using SceneLoadError::SceneLoadError;
};

// DataAsset: a shared block of editor-made data (balance tables, catalogues), read from a JSON file
// typed by its asset class:  { "type": "ResourceCatalog", "fields": { ... } }
//
// Assets are loaded once per path and shared: every field that names the same file gets the same
// instance. Fields hold them as AssetRef<T>.

class DataAsset {
public:
    virtual ~DataAsset() = default;

    // The content-relative path the asset was read from ("" for assets made in code).
    const std::string& AssetPath() const { return assetPath; }
    const std::string& AssetType() const { return assetType; }

private:
    friend class ContentFolder;
    friend class ObjectFileReader;
    std::string assetPath;
    std::string assetType;
};

template <class T>
using AssetRef = std::shared_ptr<T>;

class ContentFolder final : public SceneSource {
public:
    // Reads build.json; throws ContentError when it is missing or broken.
    explicit ContentFolder(std::filesystem::path root);

    const std::filesystem::path& Root() const { return root; }

    std::vector<BuildScene> BuildScenes() override { return buildScenes; }
    std::vector<SceneObject*> Build(const BuildScene& scene) override;
    // Data assets that only this cache still holds are dropped (read again on next use); prefab
    // templates stay, since clones and pools read them at any time.
    std::size_t ReleaseUnusedAssets() override;

    // The template root of a prefab file; throws ContentError.
    SceneObject& LoadPrefab(const std::string& path);
    // A data asset; throws ContentError.
    std::shared_ptr<DataAsset> LoadAsset(const std::string& path);
    template <class T>
    std::shared_ptr<T> LoadAssetOf(const std::string& path) {
        return std::dynamic_pointer_cast<T>(LoadAsset(path));
    }

    // Every refusal of a file read for the game (a scene, prefab or asset the game asked for and
    // could not have), in order: one ContentError message each, naming the file. A file read on
    // behalf of another counts once, as the outer read's refusal. Runners stop on it: the game
    // needs every content file it asks for.
    const std::vector<std::string>& Refusals() const { return refusals; }

    // The folder the running game reads (set by whoever made it current); null when none.
    static ContentFolder* Current();
    static void SetCurrent(ContentFolder* folder);

private:
    friend class ObjectFileReader;
    std::string ReadText(const std::string& path) const;
    // Runs a top-level or nested read; a ContentError leaving the outermost one is recorded.
    template <class F>
    decltype(auto) Recorded(F&& read);
    std::vector<SceneObject*> ReadScene(const BuildScene& scene);
    SceneObject& ReadPrefab(const std::string& path);
    std::shared_ptr<DataAsset> ReadAsset(const std::string& path);

    std::filesystem::path root;
    std::vector<BuildScene> buildScenes;
    std::map<std::string, Ref<SceneObject>> prefabs;
    std::map<std::string, std::shared_ptr<DataAsset>> assets;
    std::vector<std::string> loading; // files being read, to refuse reference cycles
    std::vector<std::string> refusals;
    int readDepth = 0;
};

} // namespace engine
