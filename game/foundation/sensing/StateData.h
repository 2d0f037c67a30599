#pragma once
// StateData: the bundle a state chain hands to the state it chose: an ordered list of
// (type, value) pairs. The type is the one the value was added under, not the value's run-time
// class, so a state asks for exactly the type the bundle builder used.
//
// Types are identified by the pointer type (typeid(T*)): that works for classes that are only
// declared here, which is how the chain names the animation, weapon and movement parts of the
// characters without including them. Each pair also carries the type's key (KeyOf), an address
// that only that type has: lookups compare keys first, so a bundle is searched without comparing
// type names (which is what comparing two different type_info objects does). Values are non-owning
// pointers and may be null; the bundle is rebuilt on every evaluation that chooses the state, so it
// never outlives one running of a state for long, but a state must not keep a value past its own
// end.

#include <any>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <vector>

class StateData {
public:
    struct SendDataEntry {
        std::type_index type;
        std::any value;            // holds the T* it was added as
        const void* address;       // the same pointer, for null tests without knowing T
        const void* key = nullptr; // KeyOf the type it was added under
    };
    using SendDataList = std::vector<SendDataEntry>;

    StateData() = default;
    explicit StateData(SendDataList list) : sendData(std::move(list)) {}

    SendDataList& SendData() { return sendData; }
    const SendDataList& SendData() const { return sendData; }

    template <class T>
    void AddSendData(T* value) {
        sendData.push_back(SendDataEntry{TypeOf<T>(), std::any(value), value, KeyOf<T>()});
    }

    // The value of the first pair added under T; null when there is none or its value is none.
    template <class T>
    T* Find() const {
        const SendDataEntry* entry = Entry<T>();
        return entry != nullptr ? std::any_cast<T*>(entry->value) : nullptr;
    }

    // A pair added under T exists (its value may be none).
    template <class T>
    bool Contains() const {
        return Entry<T>() != nullptr;
    }

    // The value of the pair at `index` as a T. Out of range: std::out_of_range. A pair added
    // under another type: std::bad_cast (an invalid cast). A none value: null, whatever T is.
    template <class T>
    T* ConvertData(std::size_t index) const {
        const SendDataEntry& entry = sendData.at(index);
        if (entry.address == nullptr) {
            return nullptr;
        }
        if (const auto* typed = std::any_cast<T*>(&entry.value)) {
            return *typed;
        }
        throw std::bad_cast();
    }

    template <class T>
    static std::type_index TypeOf() {
        return std::type_index(typeid(T*));
    }
    // An address of T's own: two types never share one.
    template <class T>
    static const void* KeyOf() {
        static const char key = 0;
        return &key;
    }

    // Readable class name of a type from TypeOf ("CharacterAnimationController").
    static std::string TypeName(std::type_index type);
    // Readable name of an object's run-time class.
    static std::string ClassName(const std::type_info& type);

private:
    // The first pair added under T: told by its key, or by its type for a pair built without one.
    template <class T>
    const SendDataEntry* Entry() const {
        for (const SendDataEntry& entry : sendData) {
            if (entry.key == KeyOf<T>() || (entry.key == nullptr && entry.type == TypeOf<T>())) {
                return &entry;
            }
        }
        return nullptr;
    }

    SendDataList sendData;
};
