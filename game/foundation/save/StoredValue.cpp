/*
 * Moves a StoredValue between memory and the preference store. Save wraps the current value in a
 * one-field record and passes it to SaveLoadSystem under the name found in KeyNames; Load looks up
 * the same name and unwraps the record. SetValue calls Save after each accepted change.
 */
#include "game/foundation/save/StoredValue.h"

#include "engine/core/Log.h"
#include "game/foundation/save/SaveLoadSystem.h"
#include "sdk/ZellKit.h"

#include <array>
#include <utility>

namespace {

// What a stored value writes and reads: its value alone. A plain copyable record, so the
// all-or-nothing text reader can work on a copy.
template <class T>
struct StoredForm {
    T currentValue{};
};
template <class V, class T>
void VisitFields(V& visitor, StoredForm<T>& record) {
    visitor("currentValue", record.currentValue);
}
template <class V, class T>
void VisitFields(V& visitor, const StoredForm<T>& record) {
    visitor("currentValue", record.currentValue);
}

// Stored data is found by these strings, so changing one leaves values saved under the old name
// unread. A new enum member needs its own row here and a larger array size.
constexpr std::array<std::pair<StoredValueKey, std::string_view>, 13> KeyNames{{
    {StoredValueKey::SoundsSettings, "SoundsSettings"},
    {StoredValueKey::MusicSettings, "MusicSettings"},
    {StoredValueKey::VibrationSettings, "VibrationSettings"},
    {StoredValueKey::QualitySettings, "QualitySettings"},
    {StoredValueKey::AutoQualitySettings, "AutoQualitySettings"},
    {StoredValueKey::LanguageSettings, "LanguageSettings"},
    {StoredValueKey::RewardTickets, "RewardTickets"},
    {StoredValueKey::IsRangeWeaponUnlocked, "IsRangeWeaponUnlocked"},
    {StoredValueKey::IsDiscordPopUpRequired, "IsDiscordPopUpRequired"},
    {StoredValueKey::ModifierIndex, "ModifierIndex"},
    {StoredValueKey::RvModifierIndex, "RvModifierIndex"},
    {StoredValueKey::ExtraModifierIndex, "ExtraModifierIndex"},
    {StoredValueKey::IsHasShovel, "IsHasShovel"},
}};

} // namespace

std::string_view StoredValueKeyName(StoredValueKey key) {
    for (const auto& [member, name] : KeyNames) {
        if (member == key) {
            return name;
        }
    }
    return {};
}

template <class T>
void StoredValue<T>::Save() {
    SaveLoadSystem::Save(StoredValueKeyName(storedKey), StoredForm<T>{currentValue});
}

template <class T>
void StoredValue<T>::Load() {
    std::string_view key = StoredValueKeyName(storedKey);
    // A missing key would load as a default record, so a setting constructed with true would turn
    // false without this check.
    if (!SaveLoadSystem::HasKey(key)) {
        return;
    }
    // Assigned directly, not through SetValue: loading raises no OnValueChanged and writes nothing
    // back.
    currentValue = SaveLoadSystem::Load<StoredForm<T>>(key).currentValue;
}

template <class T>
void StoredValue<T>::RefuseNotFinite() const {
    engine::Log::Error("stored value '{}' refuses a value that is not a finite number; it keeps "
                       "its value",
                       StoredValueKeyName(storedKey));
}

// Save and Load are defined only in this file, so another T fails to link until it has a line
// here.
template class StoredValue<bool>;
template class StoredValue<int>;
template class StoredValue<float>;
template class StoredValue<ZellKitLanguage>;
