#pragma once
// Tells a component that derives something from the layout of one or two
// UI elements (a scroll view its bounds, a recycling list its visible rows)
// whether what it derived still holds: since it took the mark, neither
// element nor any ancestor up to its canvas has reported a change of a
// layout input (see Transform::NoteLayoutChange), and the world's structure
// has not changed. So a list at rest, on screen or on a hidden screen, need
// not measure itself again every frame, while an animated control elsewhere
// in the UI does not stop it from resting. Asking costs a walk up from each
// element to its canvas.
#include <cstdint>

namespace engine {

class ObjectWorld;
class Transform;

class LayoutMark {
  public:
    // For the elements a and b (either may be null).
    void Take(const ObjectWorld& world, const Transform* a, const Transform* b);
    // False as well when the elements are not the ones of the mark, or the
    // layout does not watch them (nothing would report their changes).
    bool Holds(const ObjectWorld& world, const Transform* a, const Transform* b) const;
    void Forget() { m_taken = false; }

  private:
    // `t` and its watched ancestors were listed in no round from `round` on.
    static bool Quiet(const Transform* t, uint32_t round);

    const Transform* m_a = nullptr;
    const Transform* m_b = nullptr;
    uint64_t m_structureVersion = 0;
    uint32_t m_round = 0;
    bool m_taken = false;
};

}  // namespace engine
