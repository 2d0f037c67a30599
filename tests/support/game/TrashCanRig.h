#pragma once
// A complete trash can made in code as content lays one out, and the services it uses. Header
// only.
//
// AddLootableTrashCan: a root with a trigger collider, an item marker with hit points (and one look
// point, for the hero's collect state) and the can; below it a model (ModelMarker) holding the
// door, the door's open target (turned -100 degrees about X), the trash parent with its pieces
// (made highest first, so the can has to sort them), the parent of two hit particles and the
// interaction block; and build parts without renderers (so they count as seen) at rising heights.
// Every child reference of the can is left empty: the can finds them by their tags.
//
// TrashServices: the drop generator, the transfer service, the TrashCanData asset (read from the
// remote text given) and a catalogue whose resources 1 and 2 have a flight model and an icon.

#include "tests/support/game/CounterRig.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/pool/ObjectPool.h"
#include "engine/render/ParticleEmitter.h"
#include "game/characters/drops/DropGenerator.h"
#include "game/characters/drops/DropTableData.h"
#include "game/foundation/build/AnimationBuilderParts.h"
#include "game/foundation/sensing/InteractableMarkers.h"
#include "game/foundation/startup/Singleton.h"
#include "game/interaction/trash/TrashCan.h"
#include "game/interaction/trash/TrashCanData.h"
#include "game/interaction/trash/TrashCanMarkers.h"
#include "game/player/combat/Damagable.h"
#include "game/player/inventory/MoveResourceController.h"
#include "game/player/inventory/ResourcesHelpData.h"
#include "sdk/SdkSettings.h"
#include "sdk/ZellKitGameConfig.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <memory>
#include <string>
#include <vector>

namespace game_tests {

struct TrashCanOptions {
    float maxHP = 30.0f;
    int dropCount = 3;
    std::vector<DropItemsChance> rows{{1, 1.0f}};
    // Heights of the trash pieces, in the order they are made.
    std::vector<float> trashHeights{0.8f, 0.6f, 0.4f, 0.2f};
    // Heights of the build parts, in the order they are made.
    std::vector<float> buildPartHeights{0.5f, 0.1f, 0.3f};
    float animationTime = 0.5f;
    // Cans take the shared regeneration time and drop multiplier unless these are off.
    bool isRemoteRegenerationTime = true;
    float regenerationTime = 8.0f;
    bool isRemoteDropMultiplayer = true;
    bool isDropTrash = true;
    // A water marker (only the hero's fishing takes the can) instead of a plain item marker.
    bool water = false;
};

struct TrashCanParts {
    TrashCan* can = nullptr;
    ItemInteractableObjectMarker* marker = nullptr;
    Damagable* hp = nullptr;
    engine::Transform* model = nullptr;
    engine::Transform* door = nullptr;
    engine::Transform* openTarget = nullptr;
    engine::Transform* block = nullptr;
    std::vector<engine::Transform*> trash; // in the order made
    std::vector<engine::ParticleEmitter*> particles;
    std::vector<AnimationBuilderPart*> buildParts; // in the order made
    std::shared_ptr<DropTableData> table;

    engine::SceneObject& Object() const { return can->Object(); }
    float HitPoints() const { return hp->CurHPCount(); }
    // Trash pieces switched on now.
    int ShownTrash() const {
        int shown = 0;
        for (engine::Transform* piece : trash) {
            shown += piece->Object().IsActiveSelf() ? 1 : 0;
        }
        return shown;
    }
};

inline engine::Transform& AddChild(engine::Transform& parent, const std::string& name,
                                   glm::vec3 local = glm::vec3(0.0f)) {
    engine::SceneObject& child = engine::SceneObject::Create(name, &parent);
    child.GetTransform().SetLocalPosition(local);
    return child.GetTransform();
}

// Can: TrashCan or a kind of it (the fishing spot); its own fields are set by the caller on
// parts.can after the call (before the first step, when it starts).
template <class Can = TrashCan>
TrashCanParts AddLootableTrashCan(const std::string& name, glm::vec3 at,
                                  ResourceDropCounter* counterTemplate,
                                  const TrashCanOptions& options = {}) {
    TrashCanParts parts;
    engine::SceneObject& root = engine::SceneObject::Create(name);
    // Off while it is put together: the can looks for its children when it wakes.
    root.SetActive(false);
    root.GetTransform().SetWorldPosition(at);
    root.Add<engine::Collider>().SetTrigger(true);
    parts.hp = &root.Add<Damagable>();
    engine::Transform& looks = AddChild(root.GetTransform(), name + " Look Points");
    AddChild(looks, name + " Look Point", {0.0f, 0.5f, 0.0f});
    LookPointController& look = looks.Object().Add<LookPointController>();
    parts.marker = options.water ? &root.Add<WaterItemInteractableObjectMarker>()
                                 : &root.Add<ItemInteractableObjectMarker>();
    parts.marker->damagable = parts.hp;
    parts.marker->lookPointController = look;

    parts.model = &AddChild(root.GetTransform(), "Model");
    parts.model->Object().Add<ModelMarker>();
    parts.door = &AddChild(*parts.model, "Door", {0.0f, 1.0f, 0.0f});
    parts.door->Object().Add<TrashCanDoorMarker>();
    parts.openTarget = &AddChild(*parts.model, "Door Open", {0.0f, 1.0f, 0.0f});
    parts.openTarget->SetLocalRotation(glm::quat(glm::radians(glm::vec3(-100.0f, 0.0f, 0.0f))));
    parts.openTarget->Object().Add<TrashCanDoorOpenTargetMarker>();
    engine::Transform& trashParent = AddChild(*parts.model, "Trash");
    trashParent.Object().Add<TrashCanTrashParrentMarker>();
    for (std::size_t i = 0; i < options.trashHeights.size(); ++i) {
        parts.trash.push_back(&AddChild(trashParent, "Trash " + std::to_string(i),
                                        {0.0f, options.trashHeights[i], 0.0f}));
    }
    engine::Transform& effects = AddChild(root.GetTransform(), "Hit VFX");
    effects.Object().Add<TrashCanDamageVFXParrentMarker>();
    for (int i = 0; i < 2; ++i) {
        parts.particles.push_back(&AddChild(effects, "Puff " + std::to_string(i))
                                       .Object()
                                       .Add<engine::ParticleEmitter>());
    }
    parts.block = &AddChild(root.GetTransform(), "Block", {0.0f, 1.5f, 0.0f});
    parts.block->Object().Add<TrashCanInteractableBlockMarker>();

    std::vector<engine::Ref<AnimationBuilderPart>> buildParts;
    for (std::size_t i = 0; i < options.buildPartHeights.size(); ++i) {
        engine::Transform& piece = AddChild(*parts.model, "Piece " + std::to_string(i),
                                            {0.0f, options.buildPartHeights[i], 0.0f});
        parts.buildParts.push_back(&piece.Object().Add<AnimationBuilderPart>());
        buildParts.emplace_back(parts.buildParts.back());
    }

    parts.table = std::make_shared<DropTableData>();
    parts.table->dropCount = options.dropCount;
    parts.table->dropItems = options.rows;

    Can& can = root.Add<Can>();
    can.maxHP = options.maxHP;
    can.canDropTable = parts.table;
    can.animationTime = options.animationTime;
    can.moveRenderers = buildParts;
    can.isRemoteRegenerationTime = options.isRemoteRegenerationTime;
    can.regenerationTime = options.regenerationTime;
    can.isRemoteDropMultiplayer = options.isRemoteDropMultiplayer;
    can.isDropTrash = options.isDropTrash;
    can.dropCounterPrefab = counterTemplate;
    parts.can = &can;
    root.SetActive(true);
    return parts;
}

class TrashServices {
public:
    explicit TrashServices(engine::Engine& engine, const std::string& remoteTrashCanData = "") {
        sdk::SdkSettings settings;
        settings.remoteSettings = ZellKitGameConfig{};
        settings.remoteSettings->TrashCanData = remoteTrashCanData;
        sdk::Configure(settings);
        Singleton::AddSingleton(*trashCanData);

        for (const char* name : {"Bottle Model", "Scrap Model"}) {
            engine::SceneObject& model = engine.GetWorld().CreateDetached(name, nullptr);
            models.push_back(&model);
        }
        for (int type : {1, 2}) {
            ResourcesHelpData::ResourceDataRow& row = icons.catalogue->data[type - 1];
            row.value.resourceModelPrefab =
                engine::Ref<engine::Transform>(models[type - 1]->GetTransform());
        }
        counterTemplate = &MakeCounterTemplate(engine);
        generator = &engine::SceneObject::Create("DropGenerator").Add<DropGenerator>();
        Singleton::AddSingleton(*generator);
        flights =
            &engine::SceneObject::Create("MoveResourceController").Add<MoveResourceController>();
        Singleton::AddSingleton(*flights);
    }

    // Flight models of the resource out in the world now.
    int Flying(int type) const {
        return engine::ObjectPool::Shared().SpawnedCount(*models[type - 1]);
    }

    std::shared_ptr<TrashCanData> trashCanData = std::make_shared<TrashCanData>();
    IconCatalogue icons;
    std::vector<engine::SceneObject*> models;
    ResourceDropCounter* counterTemplate = nullptr;
    DropGenerator* generator = nullptr;
    MoveResourceController* flights = nullptr;
};

} // namespace game_tests
