/*
 * Fills a freshly cloned bubble from a cost: Init makes the cells, sizes and mirrors the
 * background, then aims the connecting line. Each part checks its own references, so one left
 * unset is skipped while the others are still built. Cells and ShownCost give back what was built
 * and what was asked for, which differ when the cell template is not set.
 */
#include "game/map_travel/tiles/MapTileOpenCost.h"

#include "engine/core/Clone.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/foundation/startup/Singleton.h"
#include "game/player/inventory/ResourcesHelpData.h"

#include <glm/glm.hpp>

#include <string>

void MapTileOpenCostCell::Setup(const engine::AssetRef<engine::Texture>& sprite, int resValue) {
    if (engine::Image* image = icon.Get()) {
        image->SetSprite(sprite);
    }
    if (engine::TextLabel* label = text.Get()) {
        label->SetText(std::to_string(resValue));
    }
}

// Relies on a fresh bubble: a second call would add cells to those already there and mirror the
// background back, x going from 40 to -40 and then to 40 again for R_UP.
void MapTileOpenCost::Init(const engine::OrderedMap<int, int>& openCost, glm::vec3 /*tileCenter*/,
                           CostCorner costCorner) {
    shownCost = openCost;
    const auto* catalogue = Singleton::TryGetSingleton<ResourcesHelpData>();
    engine::Transform* parent =
        cellssParent.Get() != nullptr ? cellssParent.Get() : &GetTransform();
    for (const auto& [type, amount] : openCost) {
        const MapTileOpenCostCell* prefab = cellPrefab.Get();
        // Tested inside the loop, so an empty cost logs nothing here, and the break keeps it to
        // one error however many entries there are.
        if (prefab == nullptr) {
            engine::Log::Error("MapTileOpenCost on '{}' has no cell template: the cost of {} "
                               "entries is not shown",
                               Object().Name(), openCost.Size());
            break;
        }
        MapTileOpenCostCell& cell = engine::Clone(*prefab, parent);
        cell.Object().SetActive(true);
        engine::AssetRef<engine::Texture> sprite;
        if (catalogue != nullptr && catalogue->HasResourceData(type)) {
            sprite = catalogue->GetResourceData(type).resourceSprite;
        }
        cell.Setup(sprite, amount);
        cells.emplace_back(cell);
    }

    if (engine::RectTransform* bg = cellsBG.Get()) {
        const int count = static_cast<int>(openCost.Size());
        if (const float* height = countSizeBG.Find(count)) {
            bg->SetSize({bg->Width(), *height});
        } else {
            engine::Log::Error("MapTileOpenCost on '{}': no background height for {} cost "
                               "entries; the background keeps its height",
                               Object().Name(), count);
        }
        engine::Transform& placed = bg->GetTransform();
        glm::vec3 position = placed.LocalPosition();
        // The template must be laid out for L_UP. A background at (40, 25) ends at (40, -25) for
        // L_DOWN, (-40, 25) for R_UP and (-40, -25) for R_DOWN.
        if (costCorner == CostCorner::L_DOWN || costCorner == CostCorner::R_DOWN) {
            position.y = -position.y;
        }
        if (costCorner == CostCorner::R_UP || costCorner == CostCorner::R_DOWN) {
            position.x = -position.x;
        }
        placed.SetLocalPosition(position);
    }

    engine::LineView* drawn = line.Get();
    const engine::Transform* end = lineSecondPointPos.Get();
    if (drawn != nullptr && end != nullptr) {
        if (drawn->PointCount() < 2) {
            drawn->SetPointCount(2);
        }
        // Done after the background has moved, so an end point parented under it is read at its
        // mirrored place. The fourth component of 1 makes the matrix apply its translation too.
        drawn->SetPoint(
            1, glm::vec3(GetTransform().WorldToLocal() * glm::vec4(end->WorldPosition(), 1.0f)));
    }
    sortingOrder = SortingOrder;
}

std::vector<MapTileOpenCostCell*> MapTileOpenCost::Cells() const {
    std::vector<MapTileOpenCostCell*> out;
    for (const engine::Ref<MapTileOpenCostCell>& cell : cells) {
        if (MapTileOpenCostCell* c = cell.Get()) {
            out.push_back(c);
        }
    }
    return out;
}
