#pragma once
// FontAsset: a typeface a text label draws with, a data asset so that content and the language
// tables can name it:  { "type": "FontAsset", "fields": { "name": "Roboto-Bold SDF" } }
// Nothing is drawn; only its name is kept.

#include "engine/content/ContentFolder.h"
#include "engine/serial/Fields.h"

#include <string>
#include <utility>

namespace engine {

class FontAsset final : public DataAsset {
public:
    FontAsset() = default;
    explicit FontAsset(std::string fontName) : name(std::move(fontName)) {}

    const std::string& Name() const { return name; }

    FIELDS_FRIEND(FontAsset);

private:
    std::string name;
};
RECORD_FIELDS(FontAsset, name);

} // namespace engine
