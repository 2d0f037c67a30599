// The report's "bosses": every region boss of the loaded scenes at the end of the run.

#include "app/RunReport.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "game/player/combat/Damagable.h"
#include "game/regions/bosses/RegionBossAttackBase.h"
#include "game/regions/bosses/RegionBossControllerBase.h"

#include <algorithm>
#include <tuple>

namespace drifters {

std::vector<BossReport> CollectBosses() {
    std::vector<BossReport> bosses;
    for (const RegionBossControllerBase* boss : engine::FindAllOfType<RegionBossControllerBase>()) {
        BossReport entry;
        entry.name = boss->Name();
        if (const RegionBossAttackBase* pattern = boss->bossAttackType.Get()) {
            entry.pattern = pattern->TypeName();
        }
        entry.band = boss->myBandType;
        if (const Damagable* hp = boss->Damagable()) {
            entry.hitPoints = hp->CurHPCount();
            entry.immune = hp->IsGoodMode();
        }
        entry.dead = boss->IsDeath();
        bosses.push_back(std::move(entry));
    }
    // Scene order is no promise: by name, then by the rest, so that two runs report alike.
    std::sort(bosses.begin(), bosses.end(), [](const BossReport& a, const BossReport& b) {
        return std::tie(a.name, a.pattern, a.band) < std::tie(b.name, b.pattern, b.band);
    });
    return bosses;
}

engine::Json BossesJson(const std::vector<BossReport>& bosses) {
    engine::Json out = engine::Json::array();
    for (const BossReport& boss : bosses) {
        out.push_back(engine::Json{{"name", boss.name},
                                   {"pattern", boss.pattern},
                                   {"band", boss.band},
                                   {"hitPoints", boss.hitPoints},
                                   {"immune", boss.immune},
                                   {"dead", boss.dead}});
    }
    return out;
}

} // namespace drifters
