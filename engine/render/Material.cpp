/*
 * Stores and finds named values in two shapes. A Material keeps one list per kind of value and
 * scans it by name through FindNamed or SetNamed, while a PropertyBlock keeps one map per kind and
 * reads it by key. The kinds do not share names, so one name can hold a float and a colour at
 * once. Reading a missing name adds nothing to either store.
 */
#include "engine/render/Material.h"

#include <algorithm>

namespace engine {

namespace {

template <class Entry>
const Entry* FindNamed(const std::vector<Entry>& list, const std::string& property) {
    // The first match wins, so when content lists a name twice the later entry is not seen. The
    // pointer leads into the vector and holds only until the list next grows.
    auto found =
        std::find_if(list.begin(), list.end(), [&](const Entry& e) { return e.name == property; });
    return found == list.end() ? nullptr : &*found;
}

template <class Entry, class Value>
void SetNamed(std::vector<Entry>& list, const std::string& property, Value value) {
    // Updates the same entry FindNamed would return, so a read after a write sees the new value
    // even when the name is duplicated.
    for (Entry& e : list) {
        if (e.name == property) {
            e.value = value;
            return;
        }
    }
    list.push_back(Entry{property, value});
}

template <class Value, class Entry>
Value ValueOf(const std::vector<Entry>& list, const std::string& property) {
    const Entry* e = FindNamed(list, property);
    return e == nullptr ? Value{} : e->value;
}

template <class Map>
typename Map::mapped_type Lookup(const Map& map, const std::string& property) {
    // Uses find because operator[] would insert the missing key, which would change IsEmpty and
    // equality.
    auto found = map.find(property);
    return found == map.end() ? typename Map::mapped_type{} : found->second;
}

} // namespace

bool Material::HasProperty(const std::string& property) const {
    return HasFloat(property) || HasInt(property) || HasColor(property) || HasVector(property);
}

bool Material::HasFloat(const std::string& property) const {
    return FindNamed(floats, property) != nullptr;
}
float Material::GetFloat(const std::string& property) const {
    return ValueOf<float>(floats, property);
}
void Material::SetFloat(const std::string& property, float value) {
    SetNamed(floats, property, value);
}

bool Material::HasInt(const std::string& property) const {
    return FindNamed(ints, property) != nullptr;
}
int Material::GetInt(const std::string& property) const {
    return ValueOf<int>(ints, property);
}
void Material::SetInt(const std::string& property, int value) {
    SetNamed(ints, property, value);
}

bool Material::HasColor(const std::string& property) const {
    return FindNamed(colors, property) != nullptr;
}
Color Material::GetColor(const std::string& property) const {
    return ValueOf<Color>(colors, property);
}
void Material::SetColor(const std::string& property, Color value) {
    SetNamed(colors, property, value);
}

bool Material::HasVector(const std::string& property) const {
    return FindNamed(vectors, property) != nullptr;
}
glm::vec4 Material::GetVector(const std::string& property) const {
    const MaterialVector* e = FindNamed(vectors, property);
    // The zero is spelled out, so the result does not rest on what a default-constructed glm::vec4
    // holds.
    return e == nullptr ? glm::vec4(0.0f) : e->value;
}
void Material::SetVector(const std::string& property, glm::vec4 value) {
    SetNamed(vectors, property, value);
}

Color Material::MainColor() const {
    const MaterialColor* e = FindNamed(colors, MainColorName);
    // With no entry this gives white, while GetColor for the same name gives a default Color.
    return e == nullptr ? Color{1.0f, 1.0f, 1.0f, 1.0f} : e->value;
}

std::shared_ptr<Material> Material::Copy() const {
    auto copy = std::make_shared<Material>(name + " (Copy)");
    // The lists are copied by value, so a later Set on either material leaves the other alone.
    // Copying a copy stacks the suffix: "Wall (Copy) (Copy)".
    copy->floats = floats;
    copy->ints = ints;
    copy->colors = colors;
    copy->vectors = vectors;
    return copy;
}

bool PropertyBlock::IsEmpty() const {
    // Counts entries, not values: a float set to 0 makes the block non-empty.
    return floats.empty() && colors.empty() && vectors.empty() && textures.empty();
}

void PropertyBlock::Clear() {
    floats.clear();
    colors.clear();
    vectors.clear();
    textures.clear();
}

float PropertyBlock::GetFloat(const std::string& property) const {
    return Lookup(floats, property);
}
Color PropertyBlock::GetColor(const std::string& property) const {
    return Lookup(colors, property);
}
glm::vec4 PropertyBlock::GetVector(const std::string& property) const {
    auto found = vectors.find(property);
    return found == vectors.end() ? glm::vec4(0.0f) : found->second;
}
std::shared_ptr<Texture> PropertyBlock::GetTexture(const std::string& property) const {
    return Lookup(textures, property);
}

} // namespace engine
