/*
 * Every access refreshes the local block from the renderer first, so the block is a working copy
 * and the renderer holds the real values; setters then push the whole block back.
 */
#include "game/screens/MaterialPropertyBlockHelper.h"

#include <utility>

namespace {

std::uint64_t NextHelperId() {
    // Counting starts at 1, so no helper made from a renderer gets id 0.
    static std::uint64_t next = 0;
    return ++next;
}

} // namespace

MaterialPropertyBlockHelper::MaterialPropertyBlockHelper(engine::Renderer& renderer)
    : rendrer(renderer), helperId(NextHelperId()) {}

void MaterialPropertyBlockHelper::ReadBlock() {
    rendrer->GetPropertyBlock(propertyBlock);
}

// Hands over the whole block, not one property, so a ReadBlock has to come just before the change,
// or overrides set elsewhere would be replaced by older ones.
void MaterialPropertyBlockHelper::WriteBlock() {
    rendrer->SetPropertyBlock(propertyBlock);
}

void MaterialPropertyBlockHelper::SetTexture(const std::string& name,
                                             std::shared_ptr<engine::Texture> texture) {
    ReadBlock();
    propertyBlock.SetTexture(name, std::move(texture));
    WriteBlock();
}

void MaterialPropertyBlockHelper::SetFloat(const std::string& name, float value) {
    ReadBlock();
    propertyBlock.SetFloat(name, value);
    WriteBlock();
}

void MaterialPropertyBlockHelper::SetColor(const std::string& name, engine::Color color) {
    ReadBlock();
    propertyBlock.SetColor(name, color);
    WriteBlock();
}

engine::Color MaterialPropertyBlockHelper::GetColor(const std::string& name) {
    ReadBlock();
    return propertyBlock.GetColor(name);
}

float MaterialPropertyBlockHelper::GetFloat(const std::string& name) {
    ReadBlock();
    return propertyBlock.GetFloat(name);
}
