#pragma once
// Ref<T>: a weak reference to a scene object, a component or anything else with an Identity.
// It reads as null once its target is destroyed, which is what every "missing or destroyed" test
// in game code relies on. Game code holds Refs, never raw long-lived pointers to scene objects.

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <type_traits>

namespace engine {

// What scene objects and components share: a unique instance id, a name and a life flag that weak
// references watch. The flag goes false when the engine actually destroys the thing (at the end of
// the frame for a deferred destroy), and stays readable for as long as any Ref holds it.
struct LifeFlag {
    bool alive = true;
};

class Identity {
public:
    Identity() : instanceId(NextInstanceId()), life(std::make_shared<LifeFlag>()) {}
    virtual ~Identity() { life->alive = false; }
    Identity(const Identity&) = delete;
    Identity& operator=(const Identity&) = delete;

    std::int64_t InstanceId() const { return instanceId; }
    bool IsAlive() const { return life->alive; }
    const std::shared_ptr<LifeFlag>& Life() const { return life; }

protected:
    // Engine only: marks the thing destroyed for every Ref that watches it.
    void MarkDestroyed() { life->alive = false; }

private:
    static std::int64_t NextInstanceId() {
        static std::int64_t next = 1;
        return next++;
    }

    std::int64_t instanceId;
    std::shared_ptr<LifeFlag> life;
};

class MissingObjectError : public std::logic_error {
public:
    MissingObjectError()
        : std::logic_error("the object behind this reference is missing or destroyed") {}
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* pointee) { Reset(pointee); }
    Ref(T& pointee) { Reset(&pointee); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) {
        Reset(other.Get());
    }

    // Null when never set, set to null, or the target has been destroyed.
    T* Get() const { return (life && life->alive) ? target : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }
    bool IsNull() const { return Get() == nullptr; }

    // Dereferencing a missing target throws instead of crashing.
    T* operator->() const { return Checked(); }
    T& operator*() const { return *Checked(); }

    void Reset(T* newTarget = nullptr) {
        if (newTarget == nullptr) {
            target = nullptr;
            life.reset();
            return;
        }
        target = newTarget;
        life = static_cast<const Identity*>(newTarget)->Life();
    }

    // A destroyed target compares equal to null, as a missing reference should.
    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

private:
    T* Checked() const {
        T* p = Get();
        if (p == nullptr) {
            throw MissingObjectError();
        }
        return p;
    }

    T* target = nullptr;
    std::shared_ptr<const LifeFlag> life;
};

// Checked down-cast: null when the target is missing or not a U.
template <class U, class T>
Ref<U> RefCast(const Ref<T>& ref) {
    return Ref<U>(dynamic_cast<U*>(ref.Get()));
}

} // namespace engine
