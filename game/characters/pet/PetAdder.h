#pragma once
// PetAdder: the catch-up that gives the dog to a hero who killed region 0's defence boss with
// drifter type 4 without owning the dog (an older save, or a cage the hero never passed). One
// second after the location starts: nothing when the dog is owned or region 0 has no saved record
// or its killed list lacks 4; else the hero's control goes off, the dog is spawned at a random
// point of a 3 m sphere around the hero (moved onto the navigation mesh, PetController), the pet
// camera shows it for 3 s, and the camera and control come back. At most once per location start.

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"
#include "engine/serial/Fields.h"

class PetAdder final : public engine::Component {
public:
    static constexpr int RegionType = 0;
    static constexpr int BossType = 4;
    static constexpr float SpawnRadius = 3.0f;

    void OnStart() override;
    bool Acted() const { return acted; }

private:
    engine::Routine Run();

    bool acted = false;
};
RECORD_NO_FIELDS(PetAdder);
