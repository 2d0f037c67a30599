#pragma once
// DialogLines: the texts a talking character speaks, resolved from its editor lists. Each code
// of a list is looked up in the current language; a code without a translation takes the default
// text at its own index. A code with neither (a default list shorter than its code list, which
// the editor should never allow) is left out of the resolved list and said once per owner and
// code, so the character never speaks an empty or raw code line.
//
// Pick: a line chosen uniformly at random; none from an empty list. The picks (and the pauses of
// a speaker that calls out on its own) come from the speaker's own stream, seeded from its name,
// not from the game's shared source: a character that talks on a timer in a place every run passes
// must not move the draws of the fights, patrols and attacks around it. Same name, same lines.

#include "engine/core/Random.h"

#include <optional>
#include <set>
#include <string>
#include <vector>

class DialogLines {
public:
    // `owner` names the speaker in the log line.
    explicit DialogLines(std::string owner);

    std::vector<std::string> Resolve(const std::vector<std::string>& codes,
                                     const std::vector<std::string>& defaults);

    std::optional<std::string> Pick(const std::vector<std::string>& lines);
    // Both ends included.
    float Pause(float min, float max) { return random.Range(min, max); }

private:
    std::string speaker;
    engine::Random random;
    std::set<std::string> reported;
};
