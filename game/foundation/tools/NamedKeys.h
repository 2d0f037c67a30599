#pragma once
// The editor's named key lists: ordered (display text, integer key) items that give the integer
// keys of locations, tiles, regions, bosses and resources their names. A key's name is the text of
// the first item with that key; its position is the zero-based index of that item.

#include "engine/serial/Fields.h"

#include <string>
#include <vector>

struct NamedKey {
    std::string text;
    int value = 0;
};
RECORD_FIELDS(NamedKey, text, value);

using NamedKeyList = std::vector<NamedKey>;

// The text of the first item with the key; "" when no item has it.
inline std::string NameOfKey(const NamedKeyList& list, int key) {
    for (const NamedKey& item : list) {
        if (item.value == key) {
            return item.text;
        }
    }
    return {};
}

// The index of the first item with the key; -1 when no item has it.
inline int PositionOfKey(const NamedKeyList& list, int key) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].value == key) {
            return static_cast<int>(i);
        }
    }
    return -1;
}
