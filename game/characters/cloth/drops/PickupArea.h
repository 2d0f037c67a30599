#pragma once
// PickupArea: the hero's comings and goings in the pick-up area of a dropped piece (a cloth piece
// the hero wears, a skin its pet wears). Only a character marker whose object carries the
// PlayerController counts; every other marker the area reports is ignored.
//
// - Follow subscribes to the area's reports (replacing an earlier follow). Without an area it
//   says so as an error line ("<what> '<name>': no pick-up area; it can never be collected") and
//   the piece can never be picked up.
// - The hero entering while not counted inside is counted inside and handed to the entry
//   callback; a repeated report (the area reports a marker once per touching collider) is not.
//   The hero leaving counts it outside. The flag survives a new Follow: a piece set up again
//   keeps what its area last said.
// - SetCollectable switches the area's object on or off (no area: nothing).

#include "engine/core/Event.h"
#include "engine/core/Ref.h"

#include <functional>
#include <string>
#include <vector>

class InteractableAreaHelper;
class InteractableObjectMarkerBase;
class PlayerController;

class PickupArea {
public:
    using Entered = std::function<void(PlayerController& hero)>;

    bool Follow(InteractableAreaHelper* area, const char* what, const std::string& name,
                Entered onEntered);
    void Stop() { subscriptions.clear(); }
    static void SetCollectable(InteractableAreaHelper* area, bool value);

    bool IsHeroInside() const { return heroInside; }

private:
    void Added(InteractableObjectMarkerBase& marker);
    void Removed(InteractableObjectMarkerBase& marker);

    Entered entered;
    bool heroInside = false;
    std::vector<engine::ScopedSubscription> subscriptions;
};
