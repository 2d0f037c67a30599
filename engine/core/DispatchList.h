#pragma once
// The list of components that one per-frame phase calls. Only components whose type overrides the
// phase's callback, and that are started, enabled and active, are in it, so everything else costs
// nothing per frame.
//
// Removal leaves a hole that a running pass skips; additions during a pass are called from the next
// pass on. Holes are closed before and after each pass, keeping the order of the others.

#include "engine/core/Component.h"

#include <vector>

namespace engine {

class DispatchList {
public:
    explicit DispatchList(int Component::*slotMember) : slot(slotMember) {}

    void Add(Component* c) {
        if (c->*slot >= 0) {
            return;
        }
        c->*slot = static_cast<int>(items.size());
        items.push_back(c);
    }

    void Remove(Component* c) {
        int at = c->*slot;
        if (at < 0) {
            return;
        }
        items[static_cast<std::size_t>(at)] = nullptr;
        c->*slot = -1;
        holes = true;
    }

    // Calls `call(component)` for each component in the list when the pass began.
    template <class F>
    void Run(F&& call) {
        Compact();
        const std::size_t count = items.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (Component* c = items[i]) {
                call(c);
            }
        }
        Compact();
    }

    std::size_t Size() const { return items.size(); }

private:
    void Compact() {
        if (!holes) {
            return;
        }
        std::size_t write = 0;
        for (std::size_t read = 0; read < items.size(); ++read) {
            if (Component* c = items[read]) {
                c->*slot = static_cast<int>(write);
                items[write++] = c;
            }
        }
        items.resize(write);
        holes = false;
    }

    int Component::*slot;
    std::vector<Component*> items;
    bool holes = false;
};

} // namespace engine
