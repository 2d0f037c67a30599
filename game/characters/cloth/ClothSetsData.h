#pragma once
// ClothSetsData: the table of cloth sets (which pieces make a set, and the perk bonuses of the
// complete set, applied by the cloth screens through Modifiers). A registered service.
//
// Names are localised lazily: the first GetAllSets after registration fills every set name that
// has a text and starts following language changes; later calls return the list at once. A set
// whose code has no text keeps its previous name. GetSetByID never localises.
//
// Content form: setParts and setModidiers are lists of {key, value} rows (slot -> skin, modifier
// key -> bonus).

#include "engine/content/ContentFolder.h"
#include "engine/core/Event.h"
#include "engine/serial/Fields.h"
#include "game/characters/cloth/ClothTypes.h"
#include "game/foundation/startup/Singleton.h"
#include "game/progression/perks/ModifierKey.h"

#include <string>
#include <vector>

struct ClothSetPart {
    struct Piece {
        ClothType key = ClothType::Hat;
        SkinType value = SkinType::Player1;
    };
    struct Bonus {
        ModifierKey key{};
        float value = 0.0f;
    };

    std::string setUniqueID;
    std::string setName_key;
    std::string setName_localized;
    std::vector<Piece> setParts;
    std::vector<Bonus> setModidiers;
};
RECORD_FIELDS(ClothSetPart::Piece, key, value);
RECORD_FIELDS(ClothSetPart::Bonus, key, value);
RECORD_FIELDS(ClothSetPart, setUniqueID, setName_key, setName_localized, setParts, setModidiers);

class ClothSetsData final : public engine::DataAsset, public ISingletonObject {
public:
    std::vector<ClothSetPart> clothSetsTable;

    void OnSingletonCreate() override;

    // The live list; the first call localises and follows language changes.
    std::vector<ClothSetPart>& GetAllSets();
    // The first set with exactly this id, or null.
    const ClothSetPart* GetSetByID(const std::string& lastSelectedSet) const;
    bool Localized() const { return localized; }

private:
    void Localize();

    bool localized = false;
    engine::ScopedSubscription languageSubscription;
};
RECORD_FIELDS(ClothSetsData, clothSetsTable);
