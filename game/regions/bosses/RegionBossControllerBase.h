#pragma once
// The region bosses, in their first form: what the hero's death report asks of a killer (is it a
// boss, and what is its name). Their attacks, presentation and records come with the region work.
//
// RegionBossTextHelper: the boss's name label among its children; its text names the boss.

#include "engine/core/Component.h"
#include "engine/serial/Fields.h"

#include <string>

class RegionBossControllerBase : public engine::Component {};
RECORD_NO_FIELDS(RegionBossControllerBase);

class RegionBossTextHelper final : public engine::Component {
public:
    std::string text;

    const std::string& Text() const { return text; }
};
RECORD_FIELDS(RegionBossTextHelper, text);
