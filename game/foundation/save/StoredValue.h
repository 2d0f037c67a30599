#pragma once
// StoredValue<T>: one persisted, observable setting. Its store key is the name of its
// StoredValueKey member and its stored form is {"currentValue":<value>}.
//
// Setting a value equal to the current one does nothing; a real change is saved first, then
// OnValueChanged is raised with the new value. A float that is not finite (NaN, an infinity)
// cannot be stored as JSON: it is refused with a log line and changes nothing. Load reads the store
// only when the key exists, so a missing key keeps the value given to the constructor, while a
// stored record without "currentValue" (or one that cannot be read) loads as T's own default.
//
// Used with bool, int, float and the SDK's language enumeration (the instantiations live in
// StoredValue.cpp, which keeps the JSON serializer out of this header).

#include "engine/core/Event.h"
#include "game/foundation/save/SaveInterfaces.h"

#include <cmath>
#include <string_view>
#include <type_traits>

enum class StoredValueKey {
    SoundsSettings = 10,
    MusicSettings = 11,
    VibrationSettings = 12,
    QualitySettings = 13,
    AutoQualitySettings = 14,
    LanguageSettings = 15,
    RewardTickets = 30,
    IsRangeWeaponUnlocked = 40,
    IsDiscordPopUpRequired = 45,
    ModifierIndex = 50,
    RvModifierIndex = 51,
    ExtraModifierIndex = 52,
    IsHasShovel = 55,
};

// The member's name, which is also its store key ("" for a value that names no member).
std::string_view StoredValueKeyName(StoredValueKey key);

template <class T>
class StoredValue : public ISaveLoadData {
public:
    StoredValue() = default;
    StoredValue(T value, StoredValueKey key) : currentValue(value), storedKey(key) {}
    StoredValue(const StoredValue&) = delete;
    StoredValue& operator=(const StoredValue&) = delete;

    // The only member written to the store.
    T currentValue{};

    StoredValueKey Key() const { return storedKey; }
    const T& Value() const { return currentValue; }
    void SetValue(T value) {
        if (value == currentValue) {
            return;
        }
        if constexpr (std::is_floating_point_v<T>) {
            if (!std::isfinite(value)) {
                RefuseNotFinite();
                return;
            }
        }
        currentValue = value;
        Save();
        OnValueChanged.Raise(currentValue);
    }

    void Save() override;
    void Load() override;

    engine::Event<T> OnValueChanged;

private:
    void RefuseNotFinite() const;

    StoredValueKey storedKey = StoredValueKey::SoundsSettings;
};
