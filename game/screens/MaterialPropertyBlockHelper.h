#pragma once
// MaterialPropertyBlockHelper: sets shader properties on one renderer without touching its shared
// material. A plain object over the renderer it serves (`rendrer`) with its own block of
// per-renderer overrides (`propertyBlock`).
//
// Every setter first reads the renderer's current overrides into the block, changes the one
// property and writes the block back to the renderer; every getter reads the renderer's overrides
// into the block and returns the property from it. So overrides that other code set on the same
// renderer in the meantime are kept, and a getter always sees the renderer's current value.
// A property the renderer has no override for reads as 0 (or the zero colour).
//
// The map tiles and the value animations drive renderer floats and colours through it. Calls
// after the renderer was destroyed throw engine::MissingObjectError.

#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

#include <cstdint>
#include <memory>
#include <string>

class MaterialPropertyBlockHelper {
public:
    explicit MaterialPropertyBlockHelper(engine::Renderer& renderer);

    void SetTexture(const std::string& name, std::shared_ptr<engine::Texture> texture);
    void SetFloat(const std::string& name, float value);
    void SetColor(const std::string& name, engine::Color color);
    engine::Color GetColor(const std::string& name);
    float GetFloat(const std::string& name);

    // The renderer it serves; null once that renderer is destroyed.
    engine::Renderer* GetRenderer() const { return rendrer.Get(); }
    // The block as last read from (or written to) the renderer.
    const engine::PropertyBlock& Block() const { return propertyBlock; }
    // Which helper this is: new for each helper made from a renderer, carried by its copies and
    // moves (so a copy is the same helper), never reused within a run. Tweens made for a helper
    // are found by it.
    std::uint64_t HelperId() const { return helperId; }

private:
    void ReadBlock();
    void WriteBlock();

    engine::Ref<engine::Renderer> rendrer;
    engine::PropertyBlock propertyBlock;
    std::uint64_t helperId;
};
