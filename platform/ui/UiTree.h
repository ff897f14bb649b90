#pragma once
// Walks a root canvas's tree in drawing order: an object before its
// children, earlier siblings first (so later siblings draw on top and win the
// pointer). Inactive objects and their subtrees are skipped. On the way, each
// RectTransform's Transform is brought in line with its layout.
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiNode.h"

namespace engine {

class UiTree {
  public:
    // visit(const UiNode&) for every active object of the canvas's tree.
    template <typename F>
    static void Walk(Canvas& canvas, F&& visit) {
        Visit(canvas.gameObject(), nullptr, visit);
    }

    // Only brings the Transforms in line with the layout, in the same order
    // as Walk, for a frame that needs nothing else of the UI.
    static void SyncLayout(Canvas& canvas) { SyncBelow(canvas.gameObject(), UiRect{}); }

    // The node of `o` under a parent whose children inherit `parent` (see
    // ChildBase; nullptr for a root canvas). Writes the object's layout
    // into its Transform on the way.
    static UiNode MakeNode(GameObject& o, const UiNode* parent) {
        UiNode node;
        if (parent) node = *parent;
        node.object = &o;
        const RectTransform::Placement p = Sync(o, parent ? parent->rect : UiRect{});
        node.rect = p.rect;
        node.toCanvas = parent ? parent->toCanvas * p.toParent : p.toParent;
        if (const CanvasGroup* g = o.GetComponent<CanvasGroup>(); g && g->enabled()) {
            node.alpha *= g->alpha;
            node.interactable = node.interactable && g->interactable();
            node.blocksRaycasts = node.blocksRaycasts && g->blocksRaycasts();
        }
        return node;
    }
    // What the children of a node inherit: the node, clipped to its bounds
    // when it masks them.
    static UiNode ChildBase(const UiNode& node) {
        UiNode base = node;
        if (const Mask* m = node.object->GetComponent<Mask>(); m && m->enabled()) {
            const UiRect bounds = node.CanvasBounds();
            base.clip = node.clipped ? node.clip.Intersect(bounds) : bounds;
            base.clipped = true;
        }
        return base;
    }

  private:
    static RectTransform::Placement Sync(GameObject& o, const UiRect& parentRect) {
        if (RectTransform* rt = o.GetComponent<RectTransform>())
            return rt->SyncTransform(parentRect);
        return RectTransform::Place(o, parentRect);
    }
    static void SyncBelow(GameObject& o, const UiRect& parentRect) {
        if (!o.activeSelf() || o.IsDestroyPending()) return;
        const UiRect rect = Sync(o, parentRect).rect;
        const auto& children = o.children();
        for (size_t i = 0; i < children.size(); ++i) SyncBelow(*children[i], rect);
    }

    template <typename F>
    static void Visit(GameObject& o, const UiNode* parent, F& visit) {
        if (!o.activeSelf() || o.IsDestroyPending()) return;
        const UiNode node = MakeNode(o, parent);
        visit(node);
        const UiNode base = ChildBase(node);
        const auto& children = o.children();
        for (size_t i = 0; i < children.size(); ++i) Visit(*children[i], &base, visit);
    }
};

}  // namespace engine
