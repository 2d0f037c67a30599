/*
 * Keeps one table of services keyed by run-time type and hands them out by that key. Init turns
 * the editor queue into table entries, and AddUnder is the single place where an entry is written
 * and the service is told about it. Both registration and Find create an empty registry on demand,
 * while TryFind leaves things as they are. The static instance is the shared state that these
 * paths go through.
 */
#include "game/foundation/startup/Singleton.h"

#include "engine/core/ComponentType.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

#include <fmt/format.h>

#include <algorithm>

ISingletonObject* SingletonSlot::Service() const {
    // A live component decides the result alone: if it is not a service, the slot counts as empty
    // even when an asset is set.
    if (engine::Component* c = component.Get()) {
        return dynamic_cast<ISingletonObject*>(c);
    }
    if (asset) {
        return dynamic_cast<ISingletonObject*>(asset.get());
    }
    return nullptr;
}

void Singleton::Init() {
    // Empty slots and repeated services go, keeping the first occurrence and the order.
    std::vector<SingletonSlot> cleaned;
    std::vector<ISingletonObject*> seen;
    for (const SingletonSlot& slot : initializationQueue) {
        ISingletonObject* service = slot.Service();
        // Compares objects, not types. Two services of one type both stay and both get
        // OnSingletonCreate, but the later one replaces the earlier in the table.
        if (service == nullptr || std::find(seen.begin(), seen.end(), service) != seen.end()) {
            continue;
        }
        seen.push_back(service);
        cleaned.push_back(slot);
    }
    initializationQueue = std::move(cleaned);

    // Must precede the registrations below: AddUnder writes through instance and would create
    // another registry if it were still null.
    instance = *this;
    engine::KeepAcrossLoads(Object());
    singletonObjectsDict.clear();
    for (const SingletonSlot& slot : initializationQueue) {
        if (ISingletonObject* service = slot.Service()) {
            AddSingleton(*service);
        }
    }
}

void Singleton::EnsureRegistry() {
    if (instance.IsNull()) {
        CreateSingleton();
    }
}

void Singleton::AddSingleton(ISingletonObject& service) {
    // typeid on a polymorphic reference yields the most derived type, so the key is the object's
    // own class.
    AddUnder(typeid(service), service);
}

void Singleton::AddUnder(const std::type_info& type, ISingletonObject& service) {
    EnsureRegistry();
    Registered entry;
    entry.service = &service;
    if (auto* identity = dynamic_cast<engine::Identity*>(&service)) {
        entry.isComponent = true;
        entry.life = engine::Ref<engine::Identity>(identity);
    }
    if (auto* asset = dynamic_cast<engine::DataAsset*>(&service)) {
        // Keep the asset alive for as long as it is registered.
        for (const SingletonSlot& slot : instance->initializationQueue) {
            if (slot.asset.get() == asset) {
                entry.asset = slot.asset;
            }
        }
    }
    // Stored before the callback, so OnSingletonCreate can already look up this service and those
    // queued ahead of it.
    instance->singletonObjectsDict[std::type_index(type)] = std::move(entry);
    service.OnSingletonCreate();
}

ISingletonObject& Singleton::Find(const std::type_info& type) {
    EnsureRegistry();
    auto& table = instance->singletonObjectsDict;
    auto found = table.find(std::type_index(type));
    if (found == table.end()) {
        throw SingletonNotFound(
            fmt::format("Not find {0} singleton!", engine::detail::ReadableTypeName(type)));
    }
    // A destroyed component's pointer must not be touched: the flag says what it was.
    if (found->second.isComponent && found->second.life.IsNull()) {
        throw engine::MissingObjectError();
    }
    return *found->second.service;
}

ISingletonObject* Singleton::TryFind(const std::type_info& type) {
    Singleton* registry = instance.Get();
    if (registry == nullptr) {
        return nullptr;
    }
    auto found = registry->singletonObjectsDict.find(std::type_index(type));
    if (found == registry->singletonObjectsDict.end() ||
        (found->second.isComponent && found->second.life.IsNull())) {
        return nullptr;
    }
    return found->second.service;
}

void Singleton::CreateSingleton() {
    engine::SceneObject& holder = engine::SceneObject::Create("[Singleton]");
    Singleton& made = holder.Add<Singleton>();
    instance = made;
    // The queue is empty here, so this registers nothing and only prepares the object as the
    // registry.
    made.Init();
}
