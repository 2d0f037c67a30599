#pragma once
// The trash-can tests' world: a game test world with the audio service (the loot, container-hit
// and ready sounds as clips of their own names), the can's services (TrashCanRig.h) and hitters:
// a hero (inventory and PlayerController), other characters (inventory only) and bare objects.
// Hits go through the can's Damagable with the hitter as owner, as the loot states deal them.
// Header only.

#include "tests/support/game/AudioTestRig.h"
#include "tests/support/game/GameTestWorld.h"
#include "tests/support/game/TrashCanRig.h"

#include "engine/audio/AudioLog.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/foundation/startup/RunOnce.h"
#include "game/player/hero/PlayerController.h"
#include "game/player/inventory/InventoryDataHolder.h"

#include <gtest/gtest.h>

#include <string>

namespace game_tests {

class TrashWorld {
public:
    static constexpr double Frame = 1.0 / 60.0;

    explicit TrashWorld(const std::string& remoteTrashCanData = "") {
        RunOnce::ForgetAll();
        engine::AudioLog::Clear();
        for (AudioKey key : {AudioKey::Loot_Item_01, AudioKey::Loot_Item_02, AudioKey::Loot_Item_03,
                             AudioKey::Trash_Container_Hit, AudioKey::Trash_Container_Ready}) {
            audio.Add(key, 0.2f, false, 1.0f);
        }
        audio.Start();
        services = std::make_unique<TrashServices>(world.Engine(), remoteTrashCanData);
        world.StepFrames(1);
        engine::AudioLog::Clear();
        log.Clear();
    }
    ~TrashWorld() {
        engine::AudioLog::Clear();
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
        EXPECT_EQ(log.Count(engine::LogLevel::Warning, "trash can"), 0u)
            << "every can found what it needs";
    }

    TrashCanParts Can(const TrashCanOptions& options = {}, glm::vec3 at = glm::vec3(0.0f)) {
        TrashCanParts parts = AddLootableTrashCan("Can " + std::to_string(++cans), at,
                                                  services->counterTemplate, options);
        Step(); // the can starts
        return parts;
    }

    InventoryDataHolder& Character(const std::string& name, glm::vec3 at = {5.0f, 0.0f, 0.0f}) {
        engine::SceneObject& object = engine::SceneObject::Create(name);
        object.GetTransform().SetWorldPosition(at);
        return object.Add<InventoryDataHolder>();
    }
    // Carries a PlayerController: the can counts its hits as the player's.
    InventoryDataHolder& Hero(glm::vec3 at = {-5.0f, 0.0f, 0.0f}) {
        InventoryDataHolder& inventory = Character("Hero", at);
        inventory.Object().Add<PlayerController>();
        return inventory;
    }
    engine::SceneObject& Bare(const std::string& name) { return engine::SceneObject::Create(name); }

    // One hit named after its owner; the damage the Damagable took.
    static float Hit(const TrashCanParts& can, engine::SceneObject& owner, float damage) {
        const float before = can.HitPoints();
        can.hp->Damage(&owner, damage, false);
        return before - can.HitPoints();
    }

    static int Held(const InventoryDataHolder& inventory) {
        int sum = 0;
        for (const auto& [type, count] : inventory.GetAllResource()) {
            sum += count;
        }
        return sum;
    }

    void Step(int frames = 1) { world.StepFrames(frames, Frame); }
    void StepSeconds(double seconds) { world.StepSeconds(seconds, Frame); }
    double Now() { return world.Engine().GetClock().Time(); }
    static std::size_t Plays(AudioKey key) { return engine::AudioLog::Count(EnumName(key)); }

    GameTestWorld world;
    engine::LogCapture log;
    audio_tests::AudioTestRig audio;
    std::unique_ptr<TrashServices> services;

private:
    int cans = 0;
};

} // namespace game_tests
