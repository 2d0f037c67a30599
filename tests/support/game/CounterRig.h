#pragma once
// A floating counter template as content makes it (outside every scene: the counter and its
// content group on one object, the number and the icon below it) and a catalogue whose resources
// 1 and 2 have icons, registered. Header only.

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/foundation/startup/Singleton.h"
#include "game/player/drops/ResourceDropCounter.h"
#include "game/player/inventory/ResourcesHelpData.h"

#include <memory>
#include <string>

namespace game_tests {

inline ResourceDropCounter& MakeCounterTemplate(engine::Engine& engine,
                                                const std::string& name = "Counter") {
    engine::SceneObject& root = engine.GetWorld().CreateDetached(name, nullptr);
    auto& counter = root.Add<ResourceDropCounter>();
    counter.content = root.Add<engine::CanvasGroup>();
    counter.text =
        engine.GetWorld().CreateDetached("Text", &root.GetTransform()).Add<engine::TextLabel>();
    counter.resourceImage =
        engine.GetWorld().CreateDetached("Icon", &root.GetTransform()).Add<engine::Image>();
    return counter;
}

struct IconCatalogue {
    IconCatalogue() {
        catalogue->resourcesKeys = {{"Bottles", 1}, {"Scrap", 2}};
        catalogue->data = {{1, {bottle, {}, 0}}, {2, {scrap, {}, 0}}};
        Singleton::AddSingleton(*catalogue);
    }
    std::shared_ptr<engine::Texture> bottle = std::make_shared<engine::Texture>("bottle.png");
    std::shared_ptr<engine::Texture> scrap = std::make_shared<engine::Texture>("scrap.png");
    std::shared_ptr<ResourcesHelpData> catalogue = std::make_shared<ResourcesHelpData>();
};

} // namespace game_tests
