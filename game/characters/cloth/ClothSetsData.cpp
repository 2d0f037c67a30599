/*
 * Serves the set table, filling display names on the first full request and again on language
 * changes.
 */
#include "game/characters/cloth/ClothSetsData.h"

#include "game/foundation/localisation/Localization.h"

void ClothSetsData::OnSingletonCreate() {
    // Clearing both lets the next GetAllSets localise and subscribe afresh.
    localized = false;
    languageSubscription = {};
}

std::vector<ClothSetPart>& ClothSetsData::GetAllSets() {
    if (!localized) {
        Localize();
        languageSubscription =
            LocalizationHelper::OnChangeLanguage.SubscribeScoped([this] { Localize(); });
        // Set once the names are filled, so repeated calls add no further subscriptions.
        localized = true;
    }
    return clothSetsTable;
}

const ClothSetPart* ClothSetsData::GetSetByID(const std::string& lastSelectedSet) const {
    for (const ClothSetPart& set : clothSetsTable) {
        // Ids are compared exactly, including case.
        if (set.setUniqueID == lastSelectedSet) {
            return &set;
        }
    }
    return nullptr;
}

void ClothSetsData::Localize() {
    for (ClothSetPart& set : clothSetsTable) {
        if (LocalizationHelper::HasLocalizedMessage(set.setName_key)) {
            set.setName_localized = LocalizationHelper::GetLocalizedMessage(set.setName_key).text;
        }
    }
}
