#pragma once
// The UI's layout pass: brings the Transform of every element under an
// active root canvas in line with its RectTransform (see RectTransform.h),
// and keeps, in drawing order, what a hit-test needs of each element (see
// UiRaycaster). It lays the UI out again only when something it depends on
// changed since its last run:
//   - the world's structure (an element added, destroyed, shown, hidden,
//     enabled, disabled, reparented; the screen resized), from the world's
//     structure version;
//   - a field of an element: its RectTransform's anchors, pivot, size,
//     position and feedback scale, its Transform's pose, its CanvasGroup's
//     input switches, its graphics' raycastTarget, its canvas's sorting
//     order and reference resolution. These are plain fields that anyone
//     writes, so the pass keeps a copy of them per element and compares.
// A steady UI costs one comparison of that copy per frame; an element whose
// fields changed (an animated button) is laid out again with its subtree
// only. A hit-test at a pointer that did not move can reuse the last answer
// while version() stays the same. The elements' UiNode::alpha is what it was
// at their last layout: alpha is for drawing, which walks the tree itself.
//
// The engine runs the pass at the start of each frame, before the pointer is
// routed; a hit-test runs it first too, so that a test made later in a frame
// sees what moved since.
#include <cstdint>
#include <vector>

#include "platform/ui/UiNode.h"

namespace engine {

class Canvas;
class CanvasGroup;
class GameObject;
class Graphic;
class ObjectWorld;
class RectTransform;
class Transform;

class UiLayout {
  public:
    // One element of a canvas tree as the last pass saw it.
    struct Element {
        UiNode node;
        const Transform* transform = nullptr;
        const RectTransform* rectTransform = nullptr;
        const CanvasGroup* group = nullptr;
        const Graphic* graphic = nullptr;  // the first, when it has any
        bool moreGraphics = false;
        int parent = -1;        // index of the parent element, -1 for a root canvas
        size_t subtreeEnd = 0;  // one past the element's last descendant
        // The fields the element's layout and hit-test were made from.
        // (Pose, rect transform fields, group switches, raycast targets: one
        // bit per graphic.)
        struct Inputs {
            float values[19] = {};
        } inputs;
    };
    // A root canvas and its elements, [begin, end) of elements().
    struct CanvasSpan {
        Canvas* canvas = nullptr;
        int sortingOrder = 0;
        Vec2 referenceResolution;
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

  private:
    // Lays out again each element whose fields changed, with its subtree;
    // true when any did.
    bool RefreshChanged();
    // A canvas's sorting order or reference resolution changed.
    bool CanvasesChanged() const;
    void Rebuild(const ObjectWorld& world);
    void Add(GameObject& o, int parent);
    void Place(Element& e);
    static void Capture(Element& e);
    static bool Unchanged(const Element& e);

    std::vector<CanvasSpan> m_canvases;
    std::vector<Element> m_elements;
    std::vector<Canvas*> m_scratch;
    uint64_t m_structureVersion = 0;
    uint64_t m_version = 0;
    bool m_laidOut = false;
};

}  // namespace engine
