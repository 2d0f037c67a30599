// Registration of the hit-point types. It sits beside the stats asset, the one type here without
// behaviour of its own, so that the heavy JSON headers stay out of the component sources.

#include "game/player/combat/CharacterStats.h"

#include "engine/content/RegisterContent.h"
#include "game/player/combat/Damagable.h"
#include "game/player/combat/DamageText.h"
#include "game/player/combat/HpBar.h"

void RegisterHitPointsTypes() {
    engine::RegisterContentAsset<CharacterStats>("CharacterStats");
    engine::RegisterContentComponent<Damagable>("Damagable");
    engine::RegisterContentComponent<RemoveFromFlick>("RemoveFromFlick");
    engine::RegisterContentComponent<HpBar>("HpBar");
    engine::RegisterContentComponent<DamageText>("DamageText");
}
