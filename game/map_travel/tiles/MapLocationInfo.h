#pragma once
// MapLocationInfo: the label of a location on the world map (a canvas group): the location's
// name, the leader line and the eliminated-bosses line. The map shows it for every region reached
// with the number of the region's killed defence bosses (SetupInfo) and hides it (alpha 0) when
// it closes. It rewrites its texts when the language changes.
//
// SetupText: name = the text of `loc_code`; L = the text of "map_leader". With more than 4 kills
// (a region has five defence bosses) the leader line is L + ": " + the text of "map_you" and the
// eliminate line is hidden; otherwise the leader line is L + ": " + the text of `mainBoss_code`
// and the eliminate line (shown) is the text of "map_bosses_eliminate" + ": " + the count + "/5".
//
//   { "type": "MapLocationInfo", "fields": { "locationNameText": { "ref": "name",
//     "component": "TextLabel" }, "leaderText": { ... }, "eliminateText": { ... },
//     "loc_code": "loc_slums", "mainBoss_code": "boss_slums" } }

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/serial/Fields.h"
#include "engine/ui/TextLabel.h"

#include <string>

class MapLocationInfo final : public engine::Component {
public:
    static constexpr const char* LeaderCode = "map_leader";
    static constexpr const char* EliminateCode = "map_bosses_eliminate";
    static constexpr const char* YouCode = "map_you";

    engine::Ref<engine::TextLabel> locationNameText;
    engine::Ref<engine::TextLabel> leaderText;
    engine::Ref<engine::TextLabel> eliminateText;
    std::string loc_code;
    std::string mainBoss_code;

    void OnStart() override;

    void SetupInfo(int killedBossCount);
    void SetupText();
    void Hide();

    int KilledBossCount() const { return killedBossCount; }

    FIELDS_FRIEND(MapLocationInfo);

private:
    int killedBossCount = 0;
    bool subscribed = false;
};
RECORD_FIELDS(MapLocationInfo, locationNameText, leaderText, eliminateText, loc_code,
              mainBoss_code);
