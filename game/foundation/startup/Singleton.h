#pragma once
// The service registry. Services (scene components and data assets) listed in the registry's
// queue are registered in queue order when the registry wakes and are handed out by their exact
// run-time type for the rest of the run. A few services register themselves when they wake.
//
// GetSingleton<T>() finds only what was registered under exactly T: a service registered under a
// derived type is not found under its base. A missing service throws "Not find {0} singleton!".
// A registered component that has since been destroyed throws engine::MissingObjectError.

#include "engine/content/ContentFolder.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/serial/Fields.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

class ISingletonObject {
public:
    virtual ~ISingletonObject() = default;
    // Called exactly once per registration, right after the object is stored in the registry.
    virtual void OnSingletonCreate() = 0;
};

// One entry of the editor-set queue: a scene component or a data asset that is a service.
struct SingletonSlot {
    engine::Ref<engine::Component> component;
    engine::AssetRef<engine::DataAsset> asset;

    // The service, or null for an empty slot (missing, destroyed, or not a service).
    ISingletonObject* Service() const;
};

class SingletonNotFound : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Singleton final : public engine::Component {
public:
    // Editor-set: the services to register when the registry wakes, in order.
    std::vector<SingletonSlot> initializationQueue;

    // The registry in use (set by Init), or null.
    static Singleton* Instance() { return instance.Get(); }

    void OnWake() override { Init(); }
    void Init();

    static void AddSingleton(ISingletonObject& service);
    // Registers under T instead of the run-time type.
    template <class T>
    static void AddSingleton(ISingletonObject& service) {
        AddUnder(typeid(T), service);
    }

    template <class T>
    static T& GetSingleton() {
        ISingletonObject& found = Find(typeid(T));
        T* typed = dynamic_cast<T*>(&found);
        if (typed == nullptr) {
            throw std::bad_cast();
        }
        return *typed;
    }

    // The service registered under exactly T, or null when none is (or it has been destroyed).
    // For callers that have a sound fallback without the service; everyone else uses
    // GetSingleton and its error.
    template <class T>
    static T* TryGetSingleton() {
        ISingletonObject* found = TryFind(typeid(T));
        return found != nullptr ? dynamic_cast<T*>(found) : nullptr;
    }

    // Makes an empty registry on a new "[Singleton]" object when none exists.
    static void CreateSingleton();

    std::size_t RegisteredCount() const { return singletonObjectsDict.size(); }

private:
    struct Registered {
        ISingletonObject* service = nullptr;
        bool isComponent = false;
        engine::Ref<engine::Identity> life; // watches a component service
        engine::AssetRef<engine::DataAsset> asset;
    };

    static void AddUnder(const std::type_info& type, ISingletonObject& service);
    static ISingletonObject& Find(const std::type_info& type);
    static ISingletonObject* TryFind(const std::type_info& type);
    static void EnsureRegistry();

    static inline engine::Ref<Singleton> instance;
    std::unordered_map<std::type_index, Registered> singletonObjectsDict;
};

RECORD_FIELDS(Singleton, initializationQueue);
