/*
 * Gives each content test a temporary folder, an engine that reads from it and a journal of probe
 * callbacks. Written scenes pile up in a list from which build.json is rebuilt each time, and
 * UseFolder then reads that file and hands the folder to the engine. LoadScene does this by itself
 * when no folder is set, so a test writes its scenes before its first load. The journal pointer
 * and the layer names are global, so the fixture sets them up and clears them around each test.
 */
#include "tests/engine/content/ContentTestSupport.h"

#include "engine/content/RegisterContent.h"

#include <fstream>
#include <stdexcept>
#include <unistd.h>

namespace content_tests {

Journal*& ProbeJournal() {
    static Journal* journal = nullptr;
    return journal;
}

void RegisterTestTypes() {
    engine::RegisterContentComponent<ContentProbe>("ContentProbe");
    engine::RegisterContentComponent<ContentMover>("ContentMover");
    engine::RegisterContentComponent<ContentLinker>("ContentLinker");
    engine::RegisterContentAsset<ContentCatalog>("ContentCatalog");
    engine::RegisterContentAsset<ContentPalette>("ContentPalette");
}

ContentTest::ContentTest() {
    RegisterTestTypes();
    engine::Layers::Reset();
    ProbeJournal() = &journal;
}

ContentTest::~ContentTest() {
    // Runs before the members are destroyed. The journal is declared after the engine and so dies
    // first; with the pointer cleared, a probe called while the engine shuts down writes nothing
    // instead of touching a dead vector.
    ProbeJournal() = nullptr;
    engine::Layers::Reset();
}

void ContentTest::Write(const std::string& relative, const std::string& text) const {
    temp.Write("content/" + relative, text);
}

void ContentTest::WriteScene(const std::string& name, const std::string& text) {
    Write("scenes/" + name + ".scene.json", text);
    scenes.push_back(name);
    WriteBuild();
}

void ContentTest::SetLayers(std::string layerList) {
    layers = std::move(layerList);
    WriteBuild();
}

void ContentTest::WriteBuild() const {
    std::string text = "{ \"layers\": " + layers + ", \"scenes\": [";
    // The index is the order of the WriteScene calls, starting at 0. Each name may be written only
    // once, since a second entry with that name makes build.json refused.
    for (std::size_t i = 0; i < scenes.size(); ++i) {
        text += (i == 0 ? "" : ", ") + std::string("{ \"index\": ") + std::to_string(i) +
                ", \"name\": \"" + scenes[i] + "\", \"path\": \"scenes/" + scenes[i] +
                ".scene.json\" }";
    }
    Write("build.json", text + "] }");
}

engine::ContentFolder& ContentTest::UseFolder() {
    folder = std::make_shared<engine::ContentFolder>(ContentRoot());
    engine.Scenes().SetSource(folder);
    return *folder;
}

engine::Scene& ContentTest::LoadScene(const std::string& name) {
    if (!folder) {
        UseFolder();
    }
    return engine.Scenes().Load(name);
}

std::vector<engine::SceneObject*> ContentTest::ObjectsInScenes() const {
    std::vector<engine::SceneObject*> out;
    for (engine::Scene* scene : engine::ScenesForSearch()) {
        for (engine::SceneObject* root : scene->RootObjects()) {
            root->VisitSubtree(true, [&](const engine::SceneObject& o) {
                out.push_back(const_cast<engine::SceneObject*>(&o));
                return true;
            });
        }
    }
    return out;
}

engine::SceneObject* ContentTest::Named(const std::string& name) const {
    for (engine::SceneObject* o : ObjectsInScenes()) {
        if (o->Name() == name) {
            return o;
        }
    }
    return nullptr;
}

} // namespace content_tests
