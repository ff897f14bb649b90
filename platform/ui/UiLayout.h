#pragma once
// The UI's layout pass: brings the Transform of every element under an
// active root canvas in line with its RectTransform (see RectTransform.h),
// and keeps, in drawing order, what a hit-test needs of each element (see
// UiRaycaster). It lays the UI out again only when something it depends on
// changed since its last run:
//   - the world's structure (an element added, destroyed, shown, hidden,
//     enabled, disabled, reparented; the screen resized; a canvas's sorting
//     order or reference resolution set), from the world's structure
//     version: the whole UI is laid out again;
//   - a layout input of an element: its RectTransform's anchors, pivot,
//     size, position and feedback scale, its Transform's pose, its
//     CanvasGroup's input switches, its graphics' raycastTarget. Their
//     setters report the element to the world (Transform::NoteLayoutChange),
//     and the pass lays out again each reported element with its subtree,
//     and nothing else;
// A steady UI costs a look at an empty list per frame. A hit-test at a
// pointer that did not move can reuse the last answer while version() stays
// the same. The elements' UiNode::alpha is what it was at their last layout:
// alpha is for drawing, which walks the tree itself. One pass per world:
// it takes the world's list of changes.
//
// The engine runs the pass at the start of each frame, before the pointer is
// routed; a hit-test runs it first too, so that a test made later in a frame
// sees what moved since.
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/ui/UiNode.h"

namespace engine {

class Canvas;
class GameObject;
class ObjectWorld;
class Transform;

class UiLayout {
  public:
    // One element of a canvas tree as the last pass saw it.
    struct Element {
        UiNode node;
        int parent = -1;        // index of the parent element, -1 for a root canvas
        size_t subtreeEnd = 0;  // one past the element's last descendant
    };
    // A root canvas and its elements, [begin, end) of elements().
    struct CanvasSpan {
        Canvas* canvas = nullptr;
        size_t begin = 0;
        size_t end = 0;
    };

    // Lays the UI out again when anything it depends on changed; true when
    // it did.
    bool Update(const ObjectWorld& world);
    // Goes up with every new layout.
    uint64_t version() const { return m_version; }

    // In drawing order: canvases lowest sortingOrder first, and in a canvas
    // an element before its children, earlier siblings first.
    const std::vector<CanvasSpan>& canvases() const { return m_canvases; }
    const std::vector<Element>& elements() const { return m_elements; }

    // Elements placed by the last Update that laid anything out (all of them
    // after a change of structure), and by every Update so far: the work
    // the layout took, for tests and benchmarks.
    size_t lastPlacedCount() const { return m_lastPlaced; }
    uint64_t placedCount() const { return m_placed; }

  private:
    // Lays out again each reported element, with its subtree; true when any
    // was.
    bool RefreshChanged(const ObjectWorld& world);
    void Rebuild(const ObjectWorld& world);
    void Add(GameObject& o, int parent);
    void Place(Element& e);
    // The element of a Transform, or -1 when it is none (any more).
    int IndexOf(const Transform* t) const;

    std::vector<CanvasSpan> m_canvases;
    std::vector<Element> m_elements;
    // Every element's Transform with its index, by address.
    std::vector<std::pair<const Transform*, uint32_t>> m_byTransform;
    std::vector<uint32_t> m_changed;  // scratch of RefreshChanged
    std::vector<Canvas*> m_scratch;
    size_t m_lastPlaced = 0;
    uint64_t m_placed = 0;
    uint64_t m_structureVersion = 0;
    uint64_t m_version = 0;
    bool m_laidOut = false;
};

}  // namespace engine
