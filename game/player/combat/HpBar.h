#pragma once
// HpBar: the screen widget over a hit object. A coloured fill (green for the hero, red otherwise)
// follows the hit points in 0.5 s, a yellow fill trails it by another 0.5 s, the whole bar fades
// out when full or empty and in otherwise, and every loss spawns a floating number from the
// object pool.
//
// curHP is the HP the bar last showed and the base of the next number: a change that leaves the
// HP at or above it (healing, a raised maximum) spawns none.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/serial/Fields.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/player/combat/DamageText.h"

class HpBar final : public engine::Component {
public:
    static constexpr float FillDuration = 0.5f;
    static constexpr float FadeDuration = 0.5f;

    // The hero's bar: green fill and the hero's number style; otherwise red and the enemy style.
    bool isPlayer = false;
    engine::Ref<engine::CanvasGroup> content;
    engine::Ref<engine::Image> yellowFill;
    engine::Ref<engine::Image> greenFill;
    engine::Ref<engine::Image> redFill;
    // Number templates, spawned through the shared object pool under damageTextParrent.
    engine::Ref<DamageText> playerDamageText;
    engine::Ref<DamageText> enemyDamageText;
    engine::Ref<engine::Transform> damageTextParrent;

    float curHP = 0.0f;
    // Green or red, chosen in Setup.
    engine::Ref<engine::Image> targetFillImage;

    void Setup(float maxHP);
    void UpdateValues(float hp, float maxHp, bool isCriticalDamage);

    FIELDS_FRIEND(HpBar);

private:
    void CheckToHideBar();
    void SpawnDamagetext(float damage, bool isCriticalDamage);
};
RECORD_FIELDS(HpBar, isPlayer, content, yellowFill, greenFill, redFill, playerDamageText,
              enemyDamageText, damageTextParrent);
