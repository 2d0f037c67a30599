#pragma once
// ITransformProvider: where a state chain measures from. Both state drivers implement it with the
// transform of the character they drive, so that a state never needs to know which kind of
// driver owns it to sort its targets by distance.
//
// The transform must outlive the states that read it: drivers own their states, and the states
// only read the provider while their driver is alive (the chain checks the driver first).

namespace engine {
class Transform;
}

class ITransformProvider {
public:
    virtual ~ITransformProvider() = default;

    // The owner's transform; read only.
    virtual const engine::Transform& Transform() const = 0;

protected:
    ITransformProvider() = default;
    ITransformProvider(const ITransformProvider&) = default;
    ITransformProvider& operator=(const ITransformProvider&) = default;
};
