#pragma once
// Every engine thing that game code can hold a reference to (objects and
// components) is an Object with a slot in one table. References are checked
// weak handles: once the object is destroyed its slot's generation moves on,
// and every Ref to it reads as absent instead of dangling.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <type_traits>
#include <vector>

namespace engine {

class Object {
  public:
    virtual ~Object();

    uint32_t InstanceSlot() const { return m_slot; }
    uint32_t InstanceGeneration() const { return m_generation; }

  protected:
    Object();
    // A copy is a new object with a slot of its own.
    Object(const Object&);
    Object& operator=(const Object&) { return *this; }

  private:
    uint32_t m_slot;
    uint32_t m_generation;
};

// The process-wide table behind every Ref. Main thread only.
class ObjectTable {
  public:
    struct Slot {
        Object* object = nullptr;
        uint32_t generation = 1;
    };

    // Every Ref read comes here: inline, with no guard of a function-local
    // static on the way (before the first Object there is no table, and no
    // Ref can name anything).
    static Object* Lookup(uint32_t slot, uint32_t generation) {
        const std::vector<Slot>* slots = s_slots;
        if (!slots || slot >= slots->size()) return nullptr;
        const Slot& s = (*slots)[slot];
        return s.generation == generation ? s.object : nullptr;
    }
    static size_t LiveCount();

  private:
    friend class Object;
    static std::vector<Slot>& Slots();
    static std::vector<uint32_t>& FreeSlots();
    // Set by the first call of Slots(); constant-initialised, so it is null
    // (never garbage) for a Ref read during static initialisation.
    static inline std::vector<Slot>* s_slots = nullptr;
};

// A checked weak reference to an Object of type T (or a subclass).
template <typename T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT: reads like a null pointer
    Ref(T* object) {        // NOLINT: game code assigns raw results of GetComponent
        if (object) {
            m_slot = object->InstanceSlot();
            m_generation = object->InstanceGeneration();
        }
    }
    Ref(T& object) : Ref(&object) {}  // NOLINT
    template <typename U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.Get()) {}  // NOLINT

    // The object, or nullptr when it was never set or has been destroyed.
    T* Get() const {
        Object* o = ObjectTable::Lookup(m_slot, m_generation);
        return o ? static_cast<T*>(o) : nullptr;
    }
    T* operator->() const {
        T* p = Get();
        if (!p) {
            // Reaching through a dead reference is a programming error in the
            // game; stop loudly instead of touching freed memory.
            std::fputs("engine: dereferenced a missing or destroyed object\n", stderr);
            std::abort();
        }
        return p;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    bool operator==(const T* p) const { return Get() == p; }
    void Reset() {
        m_slot = 0;
        m_generation = 0;
    }

  private:
    uint32_t m_slot = 0;
    uint32_t m_generation = 0;
};

}  // namespace engine
