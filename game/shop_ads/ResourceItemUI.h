#pragma once
// ResourceItemUI: one reward cell of a resource list on a screen (the offline income's list, an
// offer's contents): the resource's picture on its icon and mini icon and the amount in the short
// big-number form ("999", "1.3k", "2.5m"). The screen that owns the list clones the cell from its
// template and calls Init once; a cell holds nothing else and saves nothing. A reference that is
// not set in the editor is left out (the cell shows what it has).
//
// Partial: used by the offline-income screen so far; the offers work completes its use with the
// offer screen's ResourcesBar, which pools its cells in two rows.

#include "engine/content/ContentFolder.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/serial/Fields.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"

class ResourceItemUI final : public engine::Component {
public:
    // Editor-set.
    engine::Ref<engine::Image> Icon;
    engine::Ref<engine::Image> MiniIcon;
    engine::Ref<engine::TextLabel> AmountText;

    void Init(int amount, engine::AssetRef<engine::Texture> picture);

    // What the last Init showed (0 and no picture before it).
    int Amount() const { return amount; }
    const engine::AssetRef<engine::Texture>& Picture() const { return picture; }

private:
    int amount = 0;
    engine::AssetRef<engine::Texture> picture;
};
RECORD_FIELDS(ResourceItemUI, Icon, MiniIcon, AmountText);
