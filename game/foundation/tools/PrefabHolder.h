#pragma once
// PrefabHolder: the registered data asset of shared templates that other parts take from the
// registry: the object shown at spawn points, the fishing rod and shovel models the hero takes in
// hand, the cloth drop item and the experience icon. Its registration does nothing.
//
//   { "type": "PrefabHolder", "fields": { "spawnPointMarker": { "prefab": "prefabs/Spawn.json" },
//     "fishRodModel": { "prefab": "prefabs/FishRod.json" }, "shovelModel": { "prefab": ... },
//     "dropClothItem": { "prefab": ... }, "xpSprite": { "asset": "data/XpIcon.json" } } }
//
// The weapon models and the drop item are held as template objects until their own component
// types exist; the icon is a Texture asset.

#include "engine/content/ContentFolder.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Material.h"
#include "engine/serial/Fields.h"
#include "game/foundation/startup/Singleton.h"

class PrefabHolder final : public engine::DataAsset, public ISingletonObject {
public:
    engine::Ref<engine::SceneObject> spawnPointMarker;
    engine::Ref<engine::SceneObject> fishRodModel;
    engine::Ref<engine::SceneObject> shovelModel;
    engine::Ref<engine::SceneObject> dropClothItem;
    engine::AssetRef<engine::Texture> xpSprite;

    void OnSingletonCreate() override {}

    // The registered holder (the registry's error when none is registered).
    static PrefabHolder& Instance() { return Singleton::GetSingleton<PrefabHolder>(); }
};
RECORD_FIELDS(PrefabHolder, spawnPointMarker, fishRodModel, shovelModel, dropClothItem, xpSprite);
