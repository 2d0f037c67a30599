#include "engine/ui/TextLabel.h"

#include <utility>

namespace engine {

void TextLabel::SetText(std::string value) {
    text = std::move(value);
    ++setCount;
}

} // namespace engine
