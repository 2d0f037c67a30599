#pragma once
// AttackMapRegionUI: the banner the map shows when it opens on a region under attack (a canvas
// group). It remembers where its name block stands when it starts and hides (alpha 0); it shows
// on the hub's OnMapRegionAttack and fades out over 0.5 s on OnHideMap.
//
// ShowAttackText: the attacked location's name; alpha 1; the ribbon grows from 0 to 1 over 0.5 s
// (out-back); the name block waits at the ribbon with scale 0 and, once the ribbon has grown,
// takes scale 1 and moves back to its place over 0.7 s (out-quint). Each red image turns a full
// turn about the screen's normal every 5 s (linear, without end) and its scale goes from 0 to 1
// over 1 s (out-quad) and back to 0 once.
//
//   { "type": "AttackMapRegionUI", "fields": { "locationNameText": { ... },
//     "contentLenta": { "ref": "ribbon" }, "contentLocName": { "ref": "name-block" },
//     "redSprites": [ { "ref": "red-1", "component": "Image" } ] } }

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/serial/Fields.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"

#include <glm/vec3.hpp>

#include <vector>

class AttackMapRegionUI final : public engine::Component {
public:
    engine::Ref<engine::TextLabel> locationNameText;
    engine::Ref<engine::Transform> contentLenta;
    engine::Ref<engine::Transform> contentLocName;
    std::vector<engine::Ref<engine::Image>> redSprites;

    void OnStart() override;
    void OnDestroyed() override;

    void ShowAttackText();
    void MapClose();

    FIELDS_FRIEND(AttackMapRegionUI);

private:
    glm::vec3 contentLocNamePos{0.0f};
    std::vector<engine::ScopedSubscription> subscriptions;
};
RECORD_FIELDS(AttackMapRegionUI, locationNameText, contentLenta, contentLocName, redSprites);
