#pragma once
// State that belongs to one live instance and is never copied with it: the
// body a collider built, the voice a source plays, a block's progress in a
// level. Instantiate copies a component field by field; a member of this
// type comes out of the copy as a default-constructed T, so the copy starts
// fresh instead of sharing (or double-freeing) what the original holds.
//
//     struct State { b2Body* body = nullptr; ... };
//     RuntimeState<State> m_state;      // m_state.body, as with a plain State
//
// It cannot be assigned from another instance, which would either copy the
// state or silently keep it; Reset() says which is meant.
#include <type_traits>

namespace engine {

template <typename T>
class RuntimeState : public T {
    static_assert(std::is_class_v<T>, "RuntimeState holds a struct of the state");

  public:
    RuntimeState() = default;
    RuntimeState(const RuntimeState&) : T() {}
    RuntimeState& operator=(const RuntimeState&) = delete;

    // Back to a default-constructed value.
    void Reset() { static_cast<T&>(*this) = T(); }
};

}  // namespace engine
