#pragma once
// The resource transfer service as the main scene holds it, made in code: the settings and audio
// services (AudioTestRig: GlobalSaveData first, then the audio service with the spend sound), a
// catalogue whose resources 1 and 2 have a model (a switched-off template at half scale; 3 has an
// entry without a model), and the transfer service on its own object, started. Every step of a
// transfer is recorded with its game time. Header only.

#include "tests/support/game/AudioTestRig.h"
#include "tests/support/game/GameTestWorld.h"

#include "engine/audio/AudioLog.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/pool/ObjectPool.h"
#include "game/foundation/save/GlobalSaveData.h"
#include "game/foundation/startup/RunOnce.h"
#include "game/foundation/startup/Singleton.h"
#include "game/player/inventory/InventoryDataHolder.h"
#include "game/player/inventory/MoveResourceController.h"
#include "game/player/inventory/ResourcesHelpData.h"
#include "game/shop_ads/ADSController.h"

#include <glm/vec3.hpp>

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace game_tests {

using Table = MoveResourceController::ResourceTable;

// A table of (type, count) rows in the order written.
inline Table Of(std::initializer_list<std::pair<int, int>> rows) {
    Table table;
    for (const auto& [type, count] : rows) {
        table.Set(type, count);
    }
    return table;
}

struct TransferStep {
    double time = 0.0; // game time of the callback
    int type = 0;
    int count = 0;
};

class TransferRig {
public:
    static constexpr float ModelScale = 0.5f;

    // `quality`: the stored graphics quality level, set before the service starts.
    explicit TransferRig(int quality = 1) {
        RunOnce::ForgetAll();
        engine::AudioLog::Clear();
        audio.Start();
        audio.Save().data->qualitySettings.SetValue(quality);

        for (const char* name : {"Bottle Model", "Scrap Model"}) {
            engine::SceneObject& model = engine::SceneObject::Create(name);
            model.SetActive(false);
            model.GetTransform().SetLocalScale(glm::vec3(ModelScale));
            models.push_back(&model);
        }
        catalogue->resourcesKeys = {{"Bottles", 1}, {"Scrap", 2}, {"Rags", 3}};
        for (int type : {1, 2}) {
            ResourcesHelpData::ResourceDataRow row;
            row.key = type;
            row.value.resourceModelPrefab =
                engine::Ref<engine::Transform>(models[type - 1]->GetTransform());
            catalogue->data.push_back(row);
        }
        catalogue->data.push_back({3, {}});
        Singleton::AddSingleton(*catalogue);

        engine::SceneObject& holder = engine::SceneObject::Create("MoveResourceController");
        service = &holder.Add<MoveResourceController>();
        Singleton::AddSingleton(*service);
        world.StepFrames(1); // the service starts
        engine::AudioLog::Clear();
        // The audio service without a scene controller says so once; not these tests' concern.
        log.Clear();
    }
    ~TransferRig() {
        engine::AudioLog::Clear();
        ADSController::ResetRunState();
    }
    TransferRig(const TransferRig&) = delete;
    TransferRig& operator=(const TransferRig&) = delete;

    MoveResourceController& Service() { return *service; }
    GlobalSaveData& Settings() { return audio.Save(); }
    double Now() { return world.Engine().GetClock().Time(); }

    InventoryDataHolder& MakeHolder(const std::string& name, const Table& counts = {}) {
        InventoryDataHolder& holder = engine::SceneObject::Create(name).Add<InventoryDataHolder>();
        for (const auto& [type, count] : counts) {
            holder.AddResource(type, count);
        }
        return holder;
    }
    // A callback that records each step into `steps`.
    MoveResourceController::StepCallback Recorder(std::vector<TransferStep>& steps) {
        return [this, &steps](int type, int count) {
            steps.push_back({Now(), type, count});
        };
    }
    engine::Transform& Point(const std::string& name, glm::vec3 at) {
        engine::Transform& point = engine::SceneObject::Create(name).GetTransform();
        point.SetWorldPosition(at);
        return point;
    }
    // The flights' models out in the world now, of the resource's model.
    int Flying(int type = 1) const {
        return engine::ObjectPool::Shared().SpawnedCount(*models[type - 1]);
    }
    int Parked(int type = 1) const {
        return engine::ObjectPool::Shared().FreeCount(*models[type - 1]);
    }
    // The one spawned model of the resource, or null.
    engine::SceneObject* FlyingModel(int type = 1) const {
        engine::SceneObject* found = nullptr;
        for (engine::Transform* at : engine::FindAllOfType<engine::Transform>()) {
            engine::SceneObject& object = at->Object();
            if (object.Name().rfind(models[type - 1]->Name(), 0) == 0 &&
                engine::ObjectPool::Shared().IsSpawned(object)) {
                found = &object;
            }
        }
        return found;
    }
    engine::RoutineHandle Fly(engine::Transform& from, engine::Transform& to, bool withSound,
                              glm::vec3 centerOffset = glm::vec3(0.0f), int type = 1) {
        return service->MoveOneResourceAnimation(type, from, to, glm::vec3(0.0f), glm::vec3(0.0f),
                                                 centerOffset, withSound);
    }
    static std::size_t SpendSounds() { return engine::AudioLog::Count("Resource_Item_Spend"); }

    GameTestWorld world;
    engine::LogCapture log;
    audio_tests::AudioTestRig audio;
    std::shared_ptr<ResourcesHelpData> catalogue = std::make_shared<ResourcesHelpData>();
    std::vector<engine::SceneObject*> models;
    MoveResourceController* service = nullptr;
};

} // namespace game_tests
