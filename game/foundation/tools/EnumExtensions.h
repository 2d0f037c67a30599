#pragma once
// EnumExtensions: enumeration names computed once per member and kept in a static table, for
// code that names animator states and parameters by an enumeration member every frame.
//
// An enumeration takes part by declaring, next to itself, a name function found by argument-
// dependent lookup:
//
//     enum class AnimationKeys { Idle = 0, Run = 1 };
//     std::string_view EnumName(AnimationKeys key); // "Idle", "Run"
//
//     const std::string& name = EnumExtensions::ToStringCached(AnimationKeys::Run);
//
// Later calls for the same member return the same string object. A value that is no member
// caches whatever EnumName gives for it (by convention its number as text). The tables are for
// the main thread only.

#include <concepts>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E value) {
    { EnumName(value) } -> std::convertible_to<std::string_view>;
};

class EnumExtensions {
public:
    template <NamedEnum E>
    static const std::string& ToStringCached(E value) {
        auto& table = Table<E>();
        auto key = static_cast<std::underlying_type_t<E>>(value);
        auto found = table.find(key);
        if (found == table.end()) {
            found = table.emplace(key, std::string(std::string_view(EnumName(value)))).first;
        }
        return found->second;
    }

    // How many members of E have been named so far.
    template <NamedEnum E>
    static std::size_t CachedCount() {
        return Table<E>().size();
    }

private:
    template <class E>
    static std::map<std::underlying_type_t<E>, std::string>& Table() {
        static std::map<std::underlying_type_t<E>, std::string> table;
        return table;
    }
};
