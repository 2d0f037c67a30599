/*
 * Remembers keys in one process-wide set, so that a caller can do something only the first time.
 */
#include "game/foundation/startup/RunOnce.h"

#include <set>
#include <string>

namespace {

// std::less<> so that a string_view looks up without a copy.
std::set<std::string, std::less<>>& Said() {
    static std::set<std::string, std::less<>> keys;
    return keys;
}

} // namespace

bool RunOnce::First(std::string_view key) {
    auto& said = Said();
    // A key's first call stores it and returns true; repeats return false until Forget or
    // ForgetAll.
    if (said.find(key) != said.end()) {
        return false;
    }
    said.emplace(key);
    return true;
}

void RunOnce::Forget(std::string_view key) {
    auto& said = Said();
    if (auto found = said.find(key); found != said.end()) {
        said.erase(found);
    }
}

void RunOnce::ForgetAll() {
    Said().clear();
}
