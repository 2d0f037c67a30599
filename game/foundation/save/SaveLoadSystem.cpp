#include "game/foundation/save/SaveLoadSystem.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/foundation/startup/RunOnce.h"

#include <string>

namespace {

// Without a store nothing can be kept; say so once rather than on every save.
engine::PreferenceStore* Store() {
    engine::PreferenceStore* store = engine::PreferenceStore::Current();
    if (store == nullptr && RunOnce::First("save: no store")) {
        engine::Log::Error("no preference store is open: records are neither saved nor loaded");
    }
    return store;
}

} // namespace

SaveLoadSystem& SaveLoadSystem::Instance() {
    if (SaveLoadSystem* live = instance.Get()) {
        return *live;
    }
    engine::SceneObject& holder = engine::SceneObject::Create("[SaveLoadSystem]");
    engine::KeepAcrossLoads(holder);
    SaveLoadSystem& made = holder.Add<SaveLoadSystem>();
    instance = made;
    engine::Ref<SaveLoadSystem> self(made);
    made.flushHook = engine::Engine::Get().AddHook(
        engine::FramePhase::EndOfFrame,
        [self] {
            if (SaveLoadSystem* live = self.Get()) {
                live->FlushIfDue();
            }
        },
        "save flush");
    return made;
}

void SaveLoadSystem::OnDestroyed() {
    if (flushHook != 0 && engine::Engine::IsRunning()) {
        engine::Engine::Get().RemoveHook(flushHook);
    }
    flushHook = 0;
}

void SaveLoadSystem::FlushIfDue() {
    if (!flushDue) {
        return;
    }
    flushDue = false;
    // A failed flush keeps its writes pending (and says so once); the next due flush takes them.
    if (engine::PreferenceStore* store = engine::PreferenceStore::Current()) {
        store->Flush();
    }
}

void SaveLoadSystem::SaveText(std::string_view key, std::string text) {
    SaveLoadSystem& self = Instance();
    engine::PreferenceStore* store = Store();
    if (store == nullptr) {
        return;
    }
    store->SetString(key, std::move(text));
    double now = engine::GameClock().Time();
    if (now > self.nextSaveTime) {
        self.nextSaveTime = now + saveCD;
        self.flushDue = true;
    }
}

std::string SaveLoadSystem::LoadText(std::string_view key) {
    Instance();
    engine::PreferenceStore* store = Store();
    return store != nullptr ? store->GetString(key) : std::string();
}

bool SaveLoadSystem::HasKey(std::string_view key) {
    engine::PreferenceStore* store = Store();
    return store != nullptr && store->HasKey(key);
}

void SaveLoadSystem::ForseSave() {
    SaveLoadSystem& self = Instance();
    if (Store() != nullptr) {
        self.flushDue = true;
    }
}

void SaveLoadSystem::SetAsideUnreadable(std::string_view key, const std::string& text,
                                        const std::string& error) {
    engine::PreferenceStore* store = Store();
    if (store == nullptr) {
        return;
    }
    // The copy is written before Load returns, so it is in the store before the owner's next
    // save of the key; both reach the disk in the same flush, the copy first.
    std::string keptUnder;
    for (int n = 1;; ++n) {
        keptUnder = std::string(key) + UnreadableSuffix + (n == 1 ? "" : "_" + std::to_string(n));
        if (!store->HasKey(keptUnder)) {
            store->SetString(keptUnder, text);
            break;
        }
        if (store->GetString(keptUnder) == text) {
            break;
        }
    }
    engine::Log::Warning("stored record '{}' cannot be read ({}); its defaults are used and the "
                         "stored text is kept under '{}'",
                         key, error, keptUnder);
}
