// The service registry and the routine host.

#include "tests/support/game/GameTestWorld.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "game/foundation/startup/Coroutines.h"
#include "game/foundation/startup/Singleton.h"

#include <gtest/gtest.h>

namespace game_tests {
namespace {

// A service that counts its registrations.
class CountedService : public engine::Component, public ISingletonObject {
public:
    // A count rather than a flag, so that registering the same object again shows up as 2.
    int created = 0;
    void OnSingletonCreate() override { ++created; }
};
// Adds only a type of its own, so that lookups by exact type can tell it from its base.
class DerivedService final : public CountedService {};

class Registry : public ::testing::Test {
protected:
    // A registry on a detached object whose queue is set before it wakes, as a scene's is.
    Singleton& MakeRegistry(std::vector<SingletonSlot> queue) {
        // The registry works through its queue when it wakes, which AddToScene brings about, so
        // the queue has to be filled between Add and that call. Services must exist before their
        // slots are made.
        engine::SceneObject& o = engine::World::Current().CreateDetached("[Registry]", nullptr);
        Singleton& registry = o.Add<Singleton>();
        registry.initializationQueue = std::move(queue);
        engine::World::Current().AddToScene({&o}, *world.Engine().Scenes().ActiveScene());
        return registry;
    }
    template <class T>
    T& MakeService(const char* name) {
        return engine::SceneObject::Create(name).Add<T>();
    }
    static SingletonSlot Slot(engine::Component* c) {
        return SingletonSlot{engine::Ref<engine::Component>(c), nullptr};
    }

    GameTestWorld world;
};

// Five slots shrink to two: both empty ones and the second a go, which leaves a and b. The queue
// itself is trimmed, not just the table.
TEST_F(Registry, RepeatedAndEmptySlotsAreDroppedAndTheRestRegisterInOrder) {
    auto& a = MakeService<CountedService>("a");
    auto& b = MakeService<DerivedService>("b");
    Singleton& registry =
        MakeRegistry({Slot(nullptr), Slot(&a), Slot(&a), Slot(nullptr), Slot(&b)});
    EXPECT_EQ(a.created, 1);
    EXPECT_EQ(b.created, 1);
    EXPECT_EQ(registry.initializationQueue.size(), 2u);
    EXPECT_EQ(registry.RegisteredCount(), 2u);
    EXPECT_EQ(Singleton::Instance(), &registry);
    // Slots hold plain Component references, yet each service is found under its actual type, so b
    // does not take the place of a, its base type's entry.
    EXPECT_EQ(&Singleton::GetSingleton<CountedService>(), &a);
    EXPECT_EQ(&Singleton::GetSingleton<DerivedService>(), &b);
    // MakeRegistry put the registry into the active scene; waking has moved it to the kept one.
    EXPECT_EQ(registry.Object().GetScene(), &world.Engine().Scenes().KeptScene());
}

TEST_F(Registry, ALaterRegistrationOfTheSameTypeWinsAndBothAreCreated) {
    auto& first = MakeService<CountedService>("first");
    auto& second = MakeService<CountedService>("second");
    // Both services share one key, so the second replaces the first in the table, while the
    // creation call still reaches each of them.
    MakeRegistry({Slot(&first), Slot(&second)});
    EXPECT_EQ(first.created, 1);
    EXPECT_EQ(second.created, 1);
    EXPECT_EQ(&Singleton::GetSingleton<CountedService>(), &second);
}

TEST_F(Registry, LookupsAreByExactTypeOnly) {
    auto& derived = MakeService<DerivedService>("derived");
    MakeRegistry({Slot(&derived)});
    try {
        Singleton::GetSingleton<CountedService>();
        FAIL() << "a base type must not find a derived service";
    } catch (const SingletonNotFound& e) {
        EXPECT_STREQ(e.what(), "Not find CountedService singleton!");
    }
    // Registered under the base type on purpose, it is found there.
    Singleton::AddSingleton<CountedService>(derived);
    EXPECT_EQ(&Singleton::GetSingleton<CountedService>(), &derived);
    // Once from the queue and once from AddSingleton, which calls OnSingletonCreate again for an
    // object already registered.
    EXPECT_EQ(derived.created, 2);
}

TEST_F(Registry, ALookupBeforeAnyRegistryMakesAnEmptyOneThatTheScenesRegistryReplaces) {
    // The lookup fails but leaves a registry behind, and AddSingleton below fills that one. Its
    // object's name tells it apart from MakeRegistry's.
    EXPECT_THROW(Singleton::GetSingleton<CountedService>(), SingletonNotFound);
    ASSERT_NE(Singleton::Instance(), nullptr);
    EXPECT_EQ(Singleton::Instance()->Object().Name(), "[Singleton]");
    auto& early = MakeService<CountedService>("early");
    Singleton::AddSingleton(early);
    EXPECT_EQ(&Singleton::GetSingleton<CountedService>(), &early);

    // The early service still exists, but its entry belonged to the replaced registry and is not
    // carried over.
    MakeRegistry({});
    EXPECT_THROW(Singleton::GetSingleton<CountedService>(), SingletonNotFound)
        << "the scene's registry starts from an empty table";
}

TEST_F(Registry, ADestroyedServiceIsReportedAsMissing) {
    auto& service = MakeService<CountedService>("gone");
    MakeRegistry({Slot(&service)});
    engine::Destroy(service.Object());
    world.StepFrames(1);
    // The type was registered, so the error is not SingletonNotFound: the entry is known but its
    // object is gone.
    EXPECT_THROW(Singleton::GetSingleton<CountedService>(), engine::MissingObjectError);
}

TEST(RoutineHost, IsMadeOnceKeptAcrossLoadsAndIgnoresNullStops) {
    GameTestWorld world;
    EXPECT_FALSE(Coroutines::isInitialized());
    int ticks = 0;
    // A coroutine lambda's captures live in the closure, not in the coroutine's frame, so tick
    // must stay in scope for as long as its routines are resumed.
    auto tick = [&]() -> engine::Routine {
        while (true) {
            ++ticks;
            co_await engine::NextFrame{};
        }
    };
    engine::RoutineHandle first = Coroutines::StartRoutine(tick());
    Coroutines& host = Coroutines::GetInstance();
    engine::RoutineHandle second = Coroutines::StartRoutine(tick());
    EXPECT_EQ(&Coroutines::GetInstance(), &host);
    EXPECT_EQ(host.Object().Name(), Coroutines::NAME);
    EXPECT_EQ(host.Object().GetScene(), &world.Engine().Scenes().KeptScene());
    // A default handle refers to no routine, and stopping it must leave both running ones alone.
    Coroutines::StopRoutine(engine::RoutineHandle());
    Coroutines::StopRoutine(first);
    world.StepFrames(3);
    EXPECT_FALSE(first.IsRunning());
    EXPECT_TRUE(second.IsRunning());
    // Each routine ticks once as it starts, which makes 2. The first is stopped before any frame
    // passes, so only the second adds its 3.
    EXPECT_EQ(ticks, 2 + 3);
}

} // namespace
} // namespace game_tests
