// The report's "hud": the resource strip, the weapon switch and the inventory screen as they
// stand at the end of the run.

#include "app/RunReport.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "game/screens/hud/FastResourcePanel.h"
#include "game/screens/hud/InventoryUI.h"
#include "game/screens/hud/WeaponChangeUI.h"

#include <algorithm>

namespace drifters {

namespace {

// An unset reference counts as not shown, so CollectHud can pass the panel's button fields without
// checking them first.
bool ButtonShown(const engine::Ref<engine::Button>& button) {
    const engine::Button* live = button.Get();
    return live != nullptr && live->Object().IsActiveInScene();
}

} // namespace

std::optional<HudReport> CollectHud() {
    // The first panel found stands for the strip. With none, the whole report is null, even if a
    // weapon switch or inventory screen exists.
    const std::vector<FastResourcePanel*> panels = engine::FindAllOfType<FastResourcePanel>();
    if (panels.empty()) {
        return std::nullopt;
    }
    const FastResourcePanel& panel = *panels.front();
    HudReport hud;
    // Each row is kept with its index among its siblings, because UiParts need not list the rows
    // in the order they hold in the hierarchy. Rows at 2, 0 and 1 are reported as 0, 1, 2; the
    // index itself is then dropped.
    std::vector<std::pair<std::size_t, HudReport::Row>> placed;
    for (const auto& [type, ref] : panel.UiParts()) {
        const FastResourceUIPart* row = ref.Get();
        if (row == nullptr) {
            continue;
        }
        HudReport::Row entry;
        entry.type = type;
        entry.count = row->Count();
        // Both conditions are needed: a row that counts itself as showed is still reported as not
        // shown while its object is inactive.
        entry.shown = row->IsShowed() && row->Object().IsActiveInScene();
        placed.emplace_back(row->GetTransform().IndexInParent(), entry);
    }
    std::sort(placed.begin(), placed.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [index, row] : placed) {
        hud.rows.push_back(row);
    }
    hud.stripShown = panel.IsShowed();
    hud.openButton = ButtonShown(panel.openFullInventoryButton);
    hud.closeButton = ButtonShown(panel.closeFullInventoryButton);
    hud.fullListOpen = panel.IsOpenFullInventory();
    // Without a weapon switch both fields stay unset and become null in the JSON, which keeps "no
    // switch" apart from "switch hidden" (false). A switch without a count label gives an empty
    // string, not null.
    if (const auto switches = engine::FindAllOfType<WeaponChangeUI>(); !switches.empty()) {
        const WeaponChangeUI& weaponSwitch = *switches.front();
        hud.switchShown = weaponSwitch.IsShown();
        const engine::TextLabel* count = weaponSwitch.bulletCountText.Get();
        hud.switchCount = count != nullptr ? count->Text() : std::string();
    }
    if (const auto screens = engine::FindAllOfType<InventoryUI>(); !screens.empty()) {
        hud.inventoryOpen = screens.front()->IsOpen();
    }
    return hud;
}

engine::Json HudJson(const std::optional<HudReport>& hud) {
    if (!hud) {
        return nullptr;
    }
    engine::Json rows = engine::Json::array();
    for (const HudReport::Row& row : hud->rows) {
        rows.push_back(
            engine::Json{{"type", row.type}, {"count", row.count}, {"shown", row.shown}});
    }
    engine::Json out{{"rows", std::move(rows)},
                     {"stripShown", hud->stripShown},
                     {"openButton", hud->openButton},
                     {"closeButton", hud->closeButton},
                     {"fullListOpen", hud->fullListOpen}};
    // Both branches are wrapped in Json because the conditional operator needs one common type for
    // the value and the null.
    out["switchShown"] = hud->switchShown ? engine::Json(*hud->switchShown) : engine::Json(nullptr);
    out["switchCount"] = hud->switchCount ? engine::Json(*hud->switchCount) : engine::Json(nullptr);
    out["inventoryOpen"] =
        hud->inventoryOpen ? engine::Json(*hud->inventoryOpen) : engine::Json(nullptr);
    return out;
}

} // namespace drifters
