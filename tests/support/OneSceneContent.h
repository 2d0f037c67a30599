#pragma once
// A content folder of one scene, "Main", written into a test's temporary folder and loaded, for
// tests that check what a content file makes of their components. Header-only: the test programs
// that use it already link the content library.

#include "engine/content/ContentFolder.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace test_support {

// Writes build.json and scenes/Main.scene.json holding `objects` (the JSON text of the objects
// array) under <folder>/content, makes it the engine's scene source and loads Main at once.
inline engine::Scene& LoadOneScene(engine::Engine& engine, const TempFolder& folder,
                                   const std::string& objects) {
    folder.Write("content/build.json", R"({ "layers": [], "scenes": [
        { "index": 0, "name": "Main", "path": "scenes/Main.scene.json" } ] })");
    folder.Write("content/scenes/Main.scene.json", R"({ "objects": )" + objects + " }");
    engine.Scenes().SetSource(std::make_shared<engine::ContentFolder>(folder.Path() / "content"));
    return engine.Scenes().Load("Main");
}

// The root object of that name; throws when there is none, so a test fails loudly.
inline engine::SceneObject& RootNamed(engine::Scene& scene, const std::string& name) {
    for (engine::SceneObject* root : scene.RootObjects()) {
        if (root->Name() == name) {
            return *root;
        }
    }
    throw std::runtime_error("no root object named " + name);
}

// A test fixture over one such scene: an engine, a temporary folder for its content, and the two
// helpers above bound to them.
class OneSceneTest : public ::testing::Test {
protected:
    engine::Scene& LoadMain(const std::string& objects) {
        return LoadOneScene(engine, temp, objects);
    }
    static engine::SceneObject& Named(engine::Scene& scene, const std::string& name) {
        return RootNamed(scene, name);
    }

    TempFolder temp;
    engine::Engine engine;
};

} // namespace test_support
