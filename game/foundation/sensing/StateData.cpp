/*
 * Turns the compiler's type names into readable class names, for the types of bundle pairs and for
 * run-time classes.
 */
#include "game/foundation/sensing/StateData.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace {

std::string Demangle(const char* name) {
    int status = 0;
    // __cxa_demangle allocates its result with malloc, so the owner must release it with free.
    std::unique_ptr<char, void (*)(void*)> readable(
        abi::__cxa_demangle(name, nullptr, nullptr, &status), std::free);
    // A failed demangle falls back to the raw name.
    return status == 0 && readable ? std::string(readable.get()) : std::string(name);
}

} // namespace

std::string StateData::TypeName(std::type_index type) {
    std::string name = Demangle(type.name());
    // TypeOf names pointer types; the bundle's users think in classes.
    if (!name.empty() && name.back() == '*') {
        name.pop_back();
    }
    return name;
}

std::string StateData::ClassName(const std::type_info& type) {
    return Demangle(type.name());
}
