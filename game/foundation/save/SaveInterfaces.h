#pragma once
// The interfaces of persistent things, kept apart from the save system so that headers can name
// them without pulling in the JSON serializer.

#include "engine/core/Component.h"

#include <string>

// The editor-assigned identifier a persistent component saves its record under.
class IGetUniqueId {
public:
    virtual ~IGetUniqueId() = default;
    virtual engine::Component& ThisObject() = 0;
    virtual void SetUniqueIdentificator(std::string identificator) = 0;
    virtual const std::string& UniqueIdentificator() const = 0;
};

class ISaveData {
public:
    virtual ~ISaveData() = default;
    virtual void Save() = 0;
};

class ILoadData {
public:
    virtual ~ILoadData() = default;
    virtual void Load() = 0;
};

class ISaveLoadData : public ISaveData, public ILoadData {};
