#pragma once
// Shared fixtures for the content loader tests: component and asset types that content files can
// name, and a per-test temporary content folder with an engine reading from it.

#include "engine/content/ContentFolder.h"
#include "engine/core/Engine.h"
#include "engine/core/Layers.h"
#include "engine/core/OrderedMap.h"
#include "engine/core/OrderedMapJson.h"
#include "engine/core/SceneObject.h"
#include "engine/serial/Fields.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace content_tests {

using Journal = std::vector<std::string>;

// Every ContentProbe writes "<label>:<callback>" here while a test has set it.
Journal*& ProbeJournal();

class ContentProbe : public engine::Component {
public:
    std::string label;

    void OnWake() override { Note("wake"); }
    void OnEnabled() override { Note("enabled"); }
    void OnStart() override { Note("start"); }
    void OnDisabled() override { Note("disabled"); }

private:
    void Note(const char* what) {
        if (ProbeJournal() != nullptr) {
            ProbeJournal()->push_back(label + ":" + what);
        }
    }
};
RECORD_FIELDS(ContentProbe, label);

// Plain values of several kinds, each away from what a file sets in the tests.
class ContentMover : public engine::Component {
public:
    float speed = 1.5f;
    int laps = 3;
    std::string title = "untitled";
    bool reversed = false;
    std::vector<int> stops;
};
RECORD_FIELDS(ContentMover, speed, laps, title, reversed, stops);

class ContentCatalog : public engine::DataAsset {
public:
    int size = 0;
    std::string title;
    engine::AssetRef<ContentCatalog> parent;
    engine::Ref<engine::SceneObject> sample;
};
RECORD_FIELDS(ContentCatalog, size, title, parent, sample);

class ContentPalette : public engine::DataAsset {
public:
    int colours = 0;
};
RECORD_FIELDS(ContentPalette, colours);

// Every kind of reference a content field can hold.
class ContentLinker : public engine::Component {
public:
    engine::Ref<engine::SceneObject> target;
    engine::Ref<ContentMover> mover;
    engine::Ref<engine::Component> picked;
    std::vector<engine::Ref<engine::SceneObject>> path;
    engine::Ref<engine::SceneObject> prefab;
    engine::AssetRef<ContentCatalog> catalog;
    std::vector<engine::AssetRef<ContentCatalog>> catalogs;
    engine::OrderedMap<int, engine::Ref<ContentMover>> byKey;
};
RECORD_FIELDS(ContentLinker, target, mover, picked, path, prefab, catalog, catalogs, byKey);

// Registers the types above under the names the test files use.
void RegisterTestTypes();

using test_support::TempFolder;

// A running engine, a temporary folder holding content/ and a journal for the probes.
class ContentTest : public ::testing::Test {
protected:
    ContentTest();
    ~ContentTest() override;

    std::filesystem::path ContentRoot() const { return temp.Path() / "content"; }
    // Writes a file inside content/.
    void Write(const std::string& relative, const std::string& text) const;
    // Writes scenes/<name>.scene.json and adds it to build.json (next free index).
    void WriteScene(const std::string& name, const std::string& text);
    // Sets build.json's "layers" array (JSON text) and rewrites build.json.
    void SetLayers(std::string layerList);
    // Writes build.json with the scenes written so far and the layers set.
    void WriteBuild() const;

    // Reads build.json and makes the folder the engine's scene source.
    engine::ContentFolder& UseFolder();
    engine::Scene& LoadScene(const std::string& name);

    // The object with that name among every scene's objects (inactive included), or null.
    engine::SceneObject* Named(const std::string& name) const;
    // Every object that is part of some scene, in hierarchy order.
    std::vector<engine::SceneObject*> ObjectsInScenes() const;

    // The text of the ContentError that `action` throws; fails the test when it throws none.
    template <class F>
    std::string ContentErrorOf(F&& action) {
        try {
            action();
        } catch (const engine::ContentError& e) {
            return e.what();
        }
        ADD_FAILURE() << "no ContentError was thrown";
        return {};
    }

    TempFolder temp;
    engine::Engine engine;
    Journal journal;
    std::shared_ptr<engine::ContentFolder> folder;

private:
    std::vector<std::string> scenes;
    std::string layers = "[]";
};

} // namespace content_tests
