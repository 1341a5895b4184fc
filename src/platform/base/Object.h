#pragma once
// Base of everything that lives in a scene (objects, transforms, components) and the handles to them.
// Every object holds a slot in one handle table; a slot's generation changes when its object dies,
// so a Ref to a destroyed object reads as empty even after the slot is reused.
#include <cstdint>
#include <type_traits>

class Object;

namespace detail {
struct HandleSlot {
    Object* object = nullptr;
    std::uint32_t generation = 1;
};
// The handle table's slots as they stand, where the inline liveness check reads them.
inline const HandleSlot* handleSlots = nullptr;
inline std::uint32_t handleSlotCount = 0;
} // namespace detail

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Unique and increasing over the process.
    int GetInstanceID() const { return _instanceId; }
    std::uint32_t HandleSlot() const { return _slot; }
    std::uint32_t HandleGeneration() const { return _generation; }

    // Whether the object behind a slot and generation is still alive.
    static bool IsAlive(std::uint32_t slot, std::uint32_t generation) {
        return slot < detail::handleSlotCount && detail::handleSlots[slot].generation == generation &&
               detail::handleSlots[slot].object;
    }

private:
    std::uint32_t _slot;
    std::uint32_t _generation;
    int _instanceId;
};

// Non-owning handle to an Object (or a type derived from it) that reads as empty once its target is
// destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { Reset(target); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) {
        Reset(other.Get());
    }

    T* Get() const { return _target && Object::IsAlive(_slot, _generation) ? _target : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    // Liveness is asked only of a match, so searching a list of handles for one object stays cheap.
    bool operator==(const T* p) const {
        return p ? _target == p && Object::IsAlive(_slot, _generation) : !Get();
    }
    void Reset(T* target = nullptr) {
        _target = target;
        if (target) {
            const Object* o = target;
            _slot = o->HandleSlot();
            _generation = o->HandleGeneration();
        }
    }

private:
    T* _target = nullptr;
    std::uint32_t _slot = 0;
    std::uint32_t _generation = 0;
};
