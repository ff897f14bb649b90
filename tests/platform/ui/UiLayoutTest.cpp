/*
 * Checks that the layout kept by the engine follows changes to the UI, and that it does no more
 * work than a change calls for. The tests share a pattern: build a small tree, run frames so that
 * a first layout exists, change something, run again and compare. That first run has to come
 * before the change, or the initial layout could not be told apart from the one under test. The
 * outcome is read from the object under the pointer, from positions, or from counters: version()
 * shows whether a new layout was made, and lastPlacedCount() how many elements it placed.
 */
#include <gtest/gtest.h>

#include <functional>

#include "UiTestScene.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiTweens.h"

using namespace engine;
using namespace engine::testing;

namespace {

// Creates the image first and then places its RectTransform, so that position and size are given
// from the parent's bottom-left corner, in canvas units.
UiImage& MakeImage(Transform& parent, const char* name, Vec2 bottomLeft, Vec2 size) {
    UiImage& image = UiFactory::CreateImage(parent, name);
    PlaceAt(*image.GetComponent<RectTransform>(), bottomLeft, size);
    return image;
}

}  // namespace

// The pointer is still (no event at all), and the UI changes under it: the
// next frame's answer must follow, though nothing was hit-tested for it.
TEST(UiLayout, APointerThatStaysPutSeesTheUiChangeUnderIt) {
    struct Case {
        const char* what;
        std::function<void(UiTestScene&, UiImage& cover, CanvasGroup& group)> change;
        const char* hit;  // name of the object under the pointer afterwards, or ""
    };
    const Case cases[] = {
        {"cover hidden",
         [](UiTestScene&, UiImage& c, CanvasGroup&) { c.gameObject().SetActive(false); }, "below"},
        {"cover disabled", [](UiTestScene&, UiImage& c, CanvasGroup&) { c.SetEnabled(false); },
         "below"},
        {"cover takes no raycasts",
         [](UiTestScene&, UiImage& c, CanvasGroup&) { c.SetRaycastTarget(false); }, "below"},
        {"group lets the pointer through",
         [](UiTestScene&, UiImage&, CanvasGroup& g) { g.SetBlocksRaycasts(false); }, "below"},
        {"cover's field moved away",
         [](UiTestScene&, UiImage& c, CanvasGroup&) {
             // Position can be written through the RectTransform's field or, as in the next case,
             // straight through the Transform. Both have to reach hit testing.
             c.GetComponent<RectTransform>()->SetAnchoredPosition({600, 600});
         },
         "below"},
        {"cover's Transform moved away",
         [](UiTestScene&, UiImage& c, CanvasGroup&) {
             c.transform().SetLocalPosition({700, 700, 0});
         },
         "below"},
        {"cover's parent shrunk: the stretched cover with it",
         [](UiTestScene&, UiImage&, CanvasGroup& g) {
             // The cover itself is not touched. It is stretched over the panel, so at 50 x 50 it
             // no longer reaches the pointer.
             g.GetComponent<RectTransform>()->SetSizeDelta({50, 50});
         },
         "below"},
        {"a new element on top",
         [](UiTestScene& s, UiImage&, CanvasGroup&) {
             // Created after the panel under the same parent, so it comes later in the hierarchy
             // and lies above the cover.
             MakeImage(s.root(), "new", {0, 0}, {400, 400});
         },
         "new"},
        {"a canvas drawn over",
         [](UiTestScene& s, UiImage&, CanvasGroup&) {
             Canvas& top = UiFactory::CreateCanvas(s.engine, "top");
             // Here the canvas's sorting order puts the image on top, not its place among
             // siblings.
             top.SetSortingOrder(3);
             MakeImage(top.transform(), "on top", {0, 0}, {400, 400});
         },
         "on top"},
    };
    // Each case gets its own scene, since the changes hide, move or add objects and would spoil
    // the starting state of the next one.
    for (const Case& c : cases) {
        UiTestScene scene;
        MakeImage(scene.root(), "below", {0, 0}, {400, 400});
        RectTransform& panel =
            PlaceAt(UiFactory::CreateElement(scene.root(), "panel"), {0, 0}, {400, 400});
        CanvasGroup& group = panel.gameObject().AddComponent<CanvasGroup>();
        UiImage& cover = UiFactory::CreateImage(panel.transform(), "cover");
        // Stretching ties the cover's rectangle to the panel's, which the case that shrinks the
        // parent relies on.
        cover.GetComponent<RectTransform>()->Stretch();
        // This is the only pointer event of the case. Everything after it has to come from frames
        // alone.
        scene.Move({150, 150});
        scene.Frames(2);
        // The cover must be hit to begin with; otherwise "below" could be the answer without the
        // change having had any effect.
        ASSERT_EQ(scene.events->hitObject(), &cover.gameObject()) << c.what;

        c.change(scene, cover, group);
        // One frame is all the update gets, so an answer that lags by a frame fails.
        scene.Frame();
        GameObject* hit = scene.events->hitObject();
        // No hit is compared as an empty name, which keeps a null pointer from being dereferenced.
        EXPECT_EQ(hit ? hit->name() : std::string(), c.hit) << c.what;
        EXPECT_EQ(scene.events->IsPointerOverGameObject(), *c.hit != '\0') << c.what;
    }
}

TEST(UiLayout, AMovedElementTakesItsSubtreeAlongAndNothingElseIsLaidOutAgain) {
    // No event system: the layout is the engine's own pass.
    Engine engine;
    engine.SetScreenSize(540, 960);
    Canvas& canvas = UiFactory::CreateCanvas(engine);
    // The child sits at (10, 20) inside a parent at (100, 100), so it should come out at (110,
    // 120). These are canvas units: the 540 x 960 screen size does not scale them.
    RectTransform& parent =
        PlaceAt(UiFactory::CreateElement(canvas.transform(), "parent"), {100, 100}, {200, 200});
    RectTransform& child =
        PlaceAt(UiFactory::CreateElement(parent.transform(), "child"), {10, 20}, {50, 50});
    // These two have no canvas above them, so nothing they do is an input to the layout.
    GameObject& level = engine.CreateGameObject("level object");
    GameObject& dot = engine.CreateGameObject("dot", &level.transform());
    engine.RunFrame(1.0 / 60);
    EXPECT_FLOAT_EQ(child.transform().position().x, 110);
    EXPECT_FLOAT_EQ(child.transform().position().y, 120);

    // Only the parent is written. The child keeps its offset of (10, 20) and has to arrive at
    // (310, 420) through its parent.
    parent.SetAnchoredPosition({300, 400});
    engine.RunFrame(1.0 / 60);
    EXPECT_FLOAT_EQ(child.transform().position().x, 310);
    EXPECT_FLOAT_EQ(child.transform().position().y, 420);

    // What happens outside every canvas leaves the layout as it was.
    const uint64_t version = engine.uiLayout().version();
    for (int i = 0; i < 3; ++i) {
        // Goes off, on and off again for i = 0, 1, 2, so both directions of activation are covered
        // along with the moves.
        dot.SetActive(i % 2 == 1);
        dot.transform().SetLocalPosition({static_cast<float>(i), 0, 0});
        engine.RunFrame(1.0 / 60);
    }
    EXPECT_EQ(engine.uiLayout().version(), version);
    // And a steady UI is not laid out again either, though the renderer sets
    // the screen's size before every drawn frame; a new size is a change.
    engine.SetScreenSize(540, 960);
    engine.RunFrame(1.0 / 60);
    EXPECT_EQ(engine.uiLayout().version(), version);
    engine.SetScreenSize(1080, 1920);
    engine.RunFrame(1.0 / 60);
    EXPECT_GT(engine.uiLayout().version(), version);
}

// Every writer of a layout input, through whatever path (a tween, a control's
// feedback, a game switching a group), must reach the layout: what it keeps
// must then be what a fresh computation from the fields gives, and only the
// changed subtree is laid out again.
TEST(UiLayout, EveryWriterOfALayoutInputIsSeenAndOnlyItsSubtreeLaidOutAgain) {
    // Bundles an engine with pointers to the objects a case may change. The engine owns those
    // objects, so the pointers are good only as long as the Scene lives.
    struct Scene {
        Engine engine;
        RectTransform* panel = nullptr;
        RectTransform* child = nullptr;
        CanvasGroup* group = nullptr;
        UiImage* image = nullptr;
    };
    struct Case {
        const char* what;
        std::function<void(Scene&)> change;
        size_t placed;  // elements laid out again; 0: no new layout at all
    };
    // The panel has one child, so a change that is passed down the tree places 2 elements and a
    // change to the child alone places 1. The group cases count 2 as well, because a CanvasGroup's
    // flags also hold for what is below it.
    const Case cases[] = {
        {"anchoredPosition tweened",
         [](Scene& s) {
             // 0.05 s is three frames at 60 per second, so the tween has ended well before the six
             // frames run below are over.
             AnchorPos(s.engine.tweens(), *s.panel, {300, 400}, 0.05f);
         },
         2},
        {"Transform tweened",
         [](Scene& s) {
             s.engine.tweens().LocalMove(s.panel->transform(), {50, 60, 0}, 0.05f);
         },
         2},
        {"Transform rotated", [](Scene& s) { s.panel->transform().Rotate(30); }, 2},
        {"Transform scaled",
         [](Scene& s) {
             s.panel->transform().SetLocalScale({2, 2, 1});
         },
         2},
        {"feedback scale of a pressed control", [](Scene& s) { s.panel->SetFeedbackScale(0.9f); },
         2},
        {"size",
         [](Scene& s) {
             s.panel->SetSizeDelta({50, 80});
         },
         2},
        {"size along one axis", [](Scene& s) { s.panel->SetSizeWithCurrentAnchors(true, 90); }, 2},
        {"pivot",
         [](Scene& s) {
             s.panel->SetPivot({0, 1});
         },
         2},
        {"anchors",
         [](Scene& s) {
             s.panel->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
         },
         2},
        {"group made non-interactable", [](Scene& s) { s.group->SetInteractable(false); }, 2},
        {"group lets raycasts through", [](Scene& s) { s.group->SetBlocksRaycasts(false); }, 2},
        {"raycastTarget flipped", [](Scene& s) { s.image->SetRaycastTarget(false); }, 1},
        {"the child alone",
         [](Scene& s) {
             s.child->SetAnchoredPosition({5, 5});
         },
         1},
        {"child and parent: the parent's subtree once",
         [](Scene& s) {
             // The child is changed before its parent on purpose: counting both changes separately
             // would give 3 instead of 2.
             s.child->SetSizeDelta({-10, -10});
             s.panel->SetAnchoredPosition({20, 30});
         },
         2},
        {"same values written again",
         [](Scene& s) {
             // Setters have to compare before they report a change. The group starts out
             // interactable and the image as a raycast target, so writing true to them is no
             // change either.
             s.panel->SetAnchoredPosition(s.panel->anchoredPosition());
             s.panel->SetSizeDelta(s.panel->sizeDelta());
             s.group->SetInteractable(true);
             s.image->SetRaycastTarget(true);
             s.panel->transform().SetLocalPosition(s.panel->transform().localPosition());
         },
         0},
    };
    for (const Case& c : cases) {
        Scene s;
        Canvas& canvas = UiFactory::CreateCanvas(s.engine);
        // An image outside the panel's subtree. If a change caused the whole canvas to be laid out
        // again, it would push the count above 2.
        MakeImage(canvas.transform(), "elsewhere", {600, 600}, {100, 100});
        s.panel =
            &PlaceAt(UiFactory::CreateElement(canvas.transform(), "panel"), {100, 100}, {200, 200});
        s.group = &s.panel->gameObject().AddComponent<CanvasGroup>();
        s.image = &UiFactory::CreateImage(s.panel->transform(), "child");
        s.child = s.image->GetComponent<RectTransform>();
        s.child->Stretch();
        s.engine.RunFrame(1.0 / 60);
        const uint64_t version = s.engine.uiLayout().version();

        c.change(s);
        // Six frames give tweens time to finish. For the immediate changes most of these frames
        // are idle, so lastPlacedCount() has to keep the number from the latest layout that was
        // really made.
        for (int i = 0; i < 6; ++i) s.engine.RunFrame(1.0 / 60);
        const UiLayout& layout = s.engine.uiLayout();
        if (c.placed == 0) {
            EXPECT_EQ(layout.version(), version) << c.what;
            continue;
        }
        EXPECT_GT(layout.version(), version) << c.what;
        EXPECT_EQ(layout.lastPlacedCount(), c.placed) << c.what;
        // Goes over all kept elements, not just those placed again, so one that was wrongly left
        // out shows up as a difference from its fresh placement.
        for (const UiLayout::Element& e : layout.elements()) {
            const GameObject& o = *e.node.object;
            const RectTransform::Placement fresh = RectTransform::PlaceInCanvas(o);
            // Offsets run into the hundreds of units and get a tolerance of 1e-3; the matrix
            // coefficients are around 1 and get a tighter 1e-5.
            EXPECT_NEAR(e.node.toCanvas.tx, fresh.toParent.tx, 1e-3f) << c.what << ": " << o.name();
            EXPECT_NEAR(e.node.toCanvas.ty, fresh.toParent.ty, 1e-3f) << c.what << ": " << o.name();
            EXPECT_NEAR(e.node.toCanvas.a, fresh.toParent.a, 1e-5f) << c.what << ": " << o.name();
            EXPECT_NEAR(e.node.toCanvas.b, fresh.toParent.b, 1e-5f) << c.what << ": " << o.name();
            EXPECT_NEAR(e.node.rect.width, fresh.rect.width, 1e-3f) << c.what << ": " << o.name();
            EXPECT_NEAR(e.node.rect.height, fresh.rect.height, 1e-3f) << c.what << ": " << o.name();
            // The flags kept with an element already include its groups, so they are compared with
            // a fresh answer for the object.
            EXPECT_EQ(e.node.interactable, CanvasGroup::AllowsInteraction(o)) << c.what;
            EXPECT_EQ(e.node.blocksRaycasts, CanvasGroup::AllowsRaycasts(o)) << c.what;
        }
    }
}

// An element that leaves the UI (a pooled effect handed back to the scene)
// stops counting as a layout change: the controls that keep what they made
// of the layout would otherwise work again on every frame it moves.
TEST(UiLayout, AnObjectThatLeftTheUiNoLongerCountsAsALayoutChange) {
    Engine engine;
    Canvas& canvas = UiFactory::CreateCanvas(engine);
    RectTransform& effect =
        PlaceAt(UiFactory::CreateElement(canvas.transform(), "effect"), {10, 10}, {20, 20});
    GameObject& scene = engine.CreateGameObject("scene");
    engine.RunFrame(1.0 / 60);
    // The new parent has no canvas above it. The frame that follows lets the layout notice that
    // the element has gone.
    effect.transform().SetParent(&scene.transform());
    engine.RunFrame(1.0 / 60);
    for (int i = 1; i <= 3; ++i) {
        effect.transform().SetLocalPosition({static_cast<float>(i), 0, 0});
        engine.RunFrame(1.0 / 60);
    }
    // Read only after the element has left and moved a few times, so that whatever leaving itself
    // counted is already included and just the move to (9, 9) is measured.
    const uint64_t changes = engine.layoutChangeCount();
    const uint64_t version = engine.uiLayout().version();
    effect.transform().SetLocalPosition({9, 9, 0});
    engine.RunFrame(1.0 / 60);
    EXPECT_EQ(engine.layoutChangeCount(), changes);
    EXPECT_EQ(engine.uiLayout().version(), version);

    // Back in the UI, it is laid out and watched again.
    effect.transform().SetParent(&canvas.transform(), false);
    engine.RunFrame(1.0 / 60);
    // Moved after a frame back under the canvas, so this checks that changes are noticed again,
    // beyond the element being placed once on its return.
    effect.SetAnchoredPosition({300, 300});
    engine.RunFrame(1.0 / 60);
    EXPECT_GT(engine.layoutChangeCount(), changes);
    EXPECT_NEAR(effect.transform().position().x,
                RectTransform::PlaceInCanvas(effect.gameObject()).toParent.tx, 1e-3f);
}
