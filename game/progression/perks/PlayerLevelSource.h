#pragma once
// What the perk re-choice window needs of the hero's level: the level index reached (0 at the
// first level). The hero's PlayerLevelController implements it and registers itself under this
// type (Singleton::AddSingleton<PlayerLevelSource>) when the hero initialises it, so that the
// perk screens do not depend on how levels are counted.

class PlayerLevelSource {
public:
    virtual ~PlayerLevelSource() = default;
    virtual int PlayerLevel() const = 0;
};
