#pragma once
// MapTileOpenCost: the cost bubble of a map tile that can be opened next, a small canvas that the
// tile clones from the map's template under itself. MapTileOpenCostCell: one of its cells, a
// resource icon with the amount written as a plain integer.
//
// Init(openCost, tileCenter, costCorner):
//   1. one cell per (resource type, amount) of the cost, in the cost's order, under
//      `cellssParent`, with the resource's icon from the catalogue (ResourcesHelpData; a blank
//      icon without one);
//   2. the background's height becomes the `countSizeBG` entry for the number of entries, its
//      width kept; a count missing from `countSizeBG` is a configuration error: one error line,
//      and the background keeps its height (the cells are shown all the same);
//   3. the background's local position is mirrored by corner: L_UP as placed, L_DOWN y negated,
//      R_UP x negated, R_DOWN both;
//   4. the line's second point (index 1) becomes the place of `lineSecondPointPos` in the
//      bubble's local space (a line with fewer points is grown to two);
//   5. the sorting order becomes 99, over the tiles. `tileCenter` is not used.
// A bubble is placed by its tile's corner once: Init is called once per bubble.
//
//   { "type": "MapTileOpenCost", "fields": { "cellPrefab": { "ref": "cell", "component":
//     "MapTileOpenCostCell" }, "cellssParent": { "ref": "cells" }, "cellsBG": { "ref": "bg",
//     "component": "RectTransform" }, "countSizeBG": [ { "key": 1, "value": 60 } ],
//     "line": { "ref": "line", "component": "LineView" },
//     "lineSecondPointPos": { "ref": "line-end" } } }

#include "engine/core/Component.h"
#include "engine/core/OrderedMap.h"
#include "engine/core/OrderedMapJson.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"
#include "engine/serial/Fields.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"

#include <vector>

// The corner of a tile at which its cost bubble opens.
enum class CostCorner { L_UP = 0, L_DOWN = 1, R_UP = 2, R_DOWN = 3 };

class MapTileOpenCostCell final : public engine::Component {
public:
    engine::Ref<engine::TextLabel> text;
    engine::Ref<engine::Image> icon;

    void Setup(const engine::AssetRef<engine::Texture>& sprite, int resValue);

    FIELDS_FRIEND(MapTileOpenCostCell);
};
RECORD_FIELDS(MapTileOpenCostCell, text, icon);

class MapTileOpenCost final : public engine::Component {
public:
    static constexpr int SortingOrder = 99;

    // Editor-set.
    engine::Ref<MapTileOpenCostCell> cellPrefab;
    engine::Ref<engine::Transform> cellssParent;
    engine::Ref<engine::RectTransform> cellsBG;
    engine::OrderedMap<int, float> countSizeBG;
    engine::Ref<engine::LineView> line;
    engine::Ref<engine::Transform> lineSecondPointPos;

    void Init(const engine::OrderedMap<int, int>& openCost, glm::vec3 tileCenter,
              CostCorner costCorner);

    // The cells made by Init, in the cost's order.
    std::vector<MapTileOpenCostCell*> Cells() const;
    // The cost Init was handed (resource type -> amount), in its order.
    const engine::OrderedMap<int, int>& ShownCost() const { return shownCost; }
    int SortingOrderNow() const { return sortingOrder; }

    FIELDS_FRIEND(MapTileOpenCost);

private:
    std::vector<engine::Ref<MapTileOpenCostCell>> cells;
    engine::OrderedMap<int, int> shownCost;
    int sortingOrder = 0;
};
RECORD_FIELDS(MapTileOpenCost, cellPrefab, cellssParent, cellsBG, countSizeBG, line,
              lineSecondPointPos);
