#pragma once
// SwitchRecord: the record a lever or a pressure plate keeps under its bare unique id, read once
// and written with a flush forced.
//
// - Read: the first Load reads the store (a missing or unreadable record gives the defaults, as
//   SaveLoadSystem::Load does); later calls keep what was read, so a value changed since in
//   memory is never overwritten by the store. Without an id the defaults stay and the switch
//   saves nothing, said once per object ("<kind> '<name>' has no unique id: it saves nothing").
// - Save: reads first (nothing stored is overwritten unread), then writes the record and forces
//   a flush at the frame's end, so the opening a switch wires reaches the disk with it.

#include "engine/core/Log.h"
#include "game/foundation/save/SaveLoadSystem.h"
#include "game/foundation/startup/RunOnce.h"

#include <string>

template <class Data>
class SwitchRecord {
public:
    // `kind` names the switch in the log ("lever", "pressure plate").
    explicit SwitchRecord(const char* switchKind) : kind(switchKind) {}

    Data& Load(const std::string& id, const std::string& objectName) {
        if (loaded) {
            return data;
        }
        loaded = true;
        if (!id.empty()) {
            data = SaveLoadSystem::Load<Data>(id);
        } else if (RunOnce::First(std::string(kind) + " without id " + objectName)) {
            engine::Log::Warning("{} '{}' has no unique id: it saves nothing", kind, objectName);
        }
        return data;
    }

    void Save(const std::string& id, const std::string& objectName) {
        Load(id, objectName);
        if (id.empty()) {
            return;
        }
        SaveLoadSystem::Save(id, data);
        SaveLoadSystem::ForseSave();
    }

    Data& Value() { return data; }
    const Data& Value() const { return data; }
    bool IsLoaded() const { return loaded; }

private:
    const char* kind;
    Data data{};
    bool loaded = false;
};
