#pragma once
// HeavyResourceType: the kind of a heavy item that a cart or a pallet truck carries; storages,
// podiums and cart places are keyed by it and save lists of these numbers, so the values bind.
// Partial home: the heavy item itself (SomeHeavyItem, which names this kind as its own nested
// type) comes with the cart's load; until then the kind lives here, where the transport registry
// and the pallet items use it.

enum class HeavyResourceType : int {
    Item_0 = 0,
    Item_1 = 5,
    Item_2 = 10,
    Item_3 = 15,
    Item_4 = 20,
    Item_5 = 25,
    Item_6 = 30,
    Item_7 = 35,
    Item_8 = 40,
    Item_9 = 45,
};
