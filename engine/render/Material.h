#pragma once
// Material: a shared set of named shader properties (floats, integers, colours, vectors), a data
// asset so that content can name it:
//   { "type": "Material", "fields": { "name": "Wall", "floats": [ { "name": "_CuttoffSize",
//     "value": 0 } ], "colors": [ { "name": "_Color", "value": { "r": 1, "g": 1, "b": 1,
//     "a": 1 } } ], "ints": [], "vectors": [] } }
// Nothing is drawn; the values are kept so that game code and tests can read what would be.
//
// Texture: an image a property can name (only its name is kept).
// PropertyBlock: per-renderer overrides of material properties, a plain value that a renderer
// copies in and out (see Renderer.h); it never changes a shared material.

#include "engine/content/ContentFolder.h"
#include "engine/core/Color.h"
#include "engine/serial/Fields.h"

#include <glm/vec4.hpp>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct MaterialFloat {
    std::string name;
    float value = 0.0f;
};
RECORD_FIELDS(MaterialFloat, name, value);

struct MaterialInt {
    std::string name;
    int value = 0;
};
RECORD_FIELDS(MaterialInt, name, value);

struct MaterialColor {
    std::string name;
    Color value;
};
RECORD_FIELDS(MaterialColor, name, value);

struct MaterialVector {
    std::string name;
    glm::vec4 value{0.0f};
};
RECORD_FIELDS(MaterialVector, name, value);

class Material final : public DataAsset {
public:
    // The property most shaders read as their tint.
    static constexpr const char* MainColorName = "_Color";

    Material() = default;
    explicit Material(std::string materialName) : name(std::move(materialName)) {}

    const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }

    // A property of that name of any kind.
    bool HasProperty(const std::string& property) const;

    // Getters return 0 (or the zero colour or vector) for a property the material does not have;
    // setters add the property or replace its value.
    bool HasFloat(const std::string& property) const;
    float GetFloat(const std::string& property) const;
    void SetFloat(const std::string& property, float value);

    bool HasInt(const std::string& property) const;
    int GetInt(const std::string& property) const;
    void SetInt(const std::string& property, int value);

    bool HasColor(const std::string& property) const;
    Color GetColor(const std::string& property) const;
    void SetColor(const std::string& property, Color value);

    bool HasVector(const std::string& property) const;
    glm::vec4 GetVector(const std::string& property) const;
    void SetVector(const std::string& property, glm::vec4 value);

    // "_Color"; white when the material has none.
    Color MainColor() const;
    void SetMainColor(Color value) { SetColor(MainColorName, value); }

    // A private copy with the same properties, named "<name> (Copy)" and read from no file.
    std::shared_ptr<Material> Copy() const;

    FIELDS_FRIEND(Material);

private:
    std::string name;
    std::vector<MaterialFloat> floats;
    std::vector<MaterialInt> ints;
    std::vector<MaterialColor> colors;
    std::vector<MaterialVector> vectors;
};
RECORD_FIELDS(Material, name, floats, ints, colors, vectors);

class Texture final : public DataAsset {
public:
    Texture() = default;
    explicit Texture(std::string textureName) : name(std::move(textureName)) {}
    const std::string& Name() const { return name; }

    FIELDS_FRIEND(Texture);

private:
    std::string name;
};
RECORD_FIELDS(Texture, name);

class PropertyBlock {
public:
    bool IsEmpty() const;
    void Clear();

    // Getters return 0, the zero colour or vector, or a null texture for a missing property.
    bool HasFloat(const std::string& property) const { return floats.contains(property); }
    float GetFloat(const std::string& property) const;
    void SetFloat(const std::string& property, float value) { floats[property] = value; }

    bool HasColor(const std::string& property) const { return colors.contains(property); }
    Color GetColor(const std::string& property) const;
    void SetColor(const std::string& property, Color value) { colors[property] = value; }

    bool HasVector(const std::string& property) const { return vectors.contains(property); }
    glm::vec4 GetVector(const std::string& property) const;
    void SetVector(const std::string& property, glm::vec4 value) { vectors[property] = value; }

    bool HasTexture(const std::string& property) const { return textures.contains(property); }
    std::shared_ptr<Texture> GetTexture(const std::string& property) const;
    void SetTexture(const std::string& property, std::shared_ptr<Texture> value) {
        textures[property] = std::move(value);
    }

    friend bool operator==(const PropertyBlock&, const PropertyBlock&) = default;

private:
    std::map<std::string, float> floats;
    std::map<std::string, Color> colors;
    std::map<std::string, glm::vec4> vectors;
    std::map<std::string, std::shared_ptr<Texture>> textures;
};

} // namespace engine
