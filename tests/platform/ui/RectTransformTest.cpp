/*
 * Checks where UI elements end up from their anchors, pivot, position and size, and how those
 * places convert between canvas, screen, local and world space. Elements are built under a 1080 x
 * 1920 canvas, apart from one test with a square screen, and compared with rectangles worked out
 * by hand in canvas units. The later tests change the same element from two sides, through its
 * layout values and through its Transform, and use a frame as the point where the two are brought
 * together.
 */
#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "platform/render/Camera.h"

using namespace engine;
using namespace engine::testing;

namespace {

// Allows a small error because the rectangles come out of float arithmetic; what names the failing
// case.
void ExpectRect(const UiRect& r, float x, float y, float w, float h, const std::string& what) {
    EXPECT_NEAR(r.x, x, 1e-3f) << what;
    EXPECT_NEAR(r.y, y, 1e-3f) << what;
    EXPECT_NEAR(r.width, w, 1e-3f) << what;
    EXPECT_NEAR(r.height, h, 1e-3f) << what;
}

}  // namespace

TEST(RectTransform, LayoutInTheCanvasFollowsAnchorsPivotAndPosition) {
    struct Case {
        const char* what;
        Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
        UiRect expected;  // canvas units, bottom-left origin
    };
    // The pivot point is placed at the anchor reference plus anchoredPosition, and sizeDelta is
    // added to the span between the anchors. For the top bar both anchors have y 1, that is 1920;
    // 50 lower is 1870, and with the pivot at the top and a height of 300 the bottom is at 1570.
    // In the last case the reference is a quarter along the anchors, 270, and the pivot takes a
    // quarter of 1080 off again, which gives x 0.
    const Case cases[] = {
        {"centred",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {200, 100},
         {440, 910, 200, 100}},
        {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {10, 20, 100, 50}},
        {"stretched with margins",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {-100, -200},
         {50, 100, 980, 1720}},
        {"top bar", {0, 1}, {1, 1}, {0.5f, 1}, {0, -50}, {0, 300}, {0, 1570, 1080, 300}},
        {"right edge, pivot right",
         {1, 0.5f},
         {1, 0.5f},
         {1, 0.5f},
         {-20, 0},
         {100, 100},
         {960, 910, 100, 100}},
        {"pivot top-left at the centre",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 1},
         {0, 0},
         {100, 100},
         {540, 860, 100, 100}},
        {"stretched pivot is the anchors' reference",
         {0, 0},
         {1, 0},
         {0.25f, 0},
         {0, 0},
         {0, 80},
         {0, 0, 1080, 80}},
    };
    // Shared by all cases. Each one adds its own child to the root and reads only that, so they do
    // not disturb each other.
    UiTestScene scene;
    for (const Case& c : cases) {
        RectTransform& rt = UiFactory::CreateElement(scene.root(), c.what);
        rt.SetAnchors(c.anchorMin, c.anchorMax);
        rt.SetPivot(c.pivot);
        rt.SetAnchoredPosition(c.anchoredPosition);
        rt.SetSizeDelta(c.sizeDelta);
        ExpectRect(rt.GetWorldRect(), c.expected.x, c.expected.y, c.expected.width,
                   c.expected.height, c.what);
        // rect() is in the element's own space, with the pivot at the origin.
        const UiRect local = rt.rect();
        // The centred 200 x 100 element, for example, starts at (-100, -50) in its own space.
        EXPECT_NEAR(local.x, -c.pivot.x * c.expected.width, 1e-3f) << c.what;
        EXPECT_NEAR(local.y, -c.pivot.y * c.expected.height, 1e-3f) << c.what;
    }
}

TEST(RectTransform, ChildrenLayOutInTheirParentAndFollowItsScale) {
    UiTestScene scene;
    RectTransform& panel =
        PlaceAt(UiFactory::CreateElement(scene.root(), "panel"), {100, 200}, {400, 400});
    RectTransform& child = UiFactory::CreateElement(panel.transform(), "child");
    // Ten units in from every side: 400 - 20 leaves 380, starting at (110, 210).
    child.Stretch(10);
    ExpectRect(child.GetWorldRect(), 110, 210, 380, 380, "inset child");

    // Scale about the parent's pivot (its bottom-left corner here).
    panel.transform().SetLocalScale({2, 2, 1});
    // Distances from the panel's corner (100, 200) double: the inset of 10 becomes 20 and the size
    // of 380 becomes 760.
    ExpectRect(child.GetWorldRect(), 120, 220, 760, 760, "scaled parent");
    EXPECT_TRUE(child.ContainsCanvasPoint({500, 500}));
    // Inside the scaled panel, which starts at x 100, but left of the child, which now starts at
    // 120.
    EXPECT_FALSE(child.ContainsCanvasPoint({115, 500}));

    // A plain object (no RectTransform) between them passes the rectangle on.
    panel.transform().SetLocalScale({1, 1, 1});
    GameObject& plain = scene.engine.CreateGameObject("plain", &panel.transform());
    RectTransform& grandchild = UiFactory::CreateElement(plain.transform(), "grandchild");
    grandchild.Stretch();
    ExpectRect(grandchild.GetWorldRect(), 100, 200, 400, 400, "through a plain object");
}

TEST(RectTransform, ScreenAndCanvasConversionsMeetAtTheCorners) {
    UiTestScene scene;  // 540 x 960 pixels: half a canvas unit per pixel
    EXPECT_EQ(scene.canvas->size(), Vec2(1080, 1920));
    EXPECT_FLOAT_EQ(scene.canvas->scaleFactor(), 0.5f);
    // Pixels count down from the top and canvas units up from the bottom, so the first pixel is
    // the canvas's top-left corner.
    EXPECT_EQ(scene.canvas->ScreenToCanvas({0, 0}), Vec2(0, 1920));
    EXPECT_EQ(scene.canvas->ScreenToCanvas({540, 960}), Vec2(1080, 0));
    // Across, 270 / 2 = 135; down, (1920 - 480) / 2 = 720.
    EXPECT_EQ(scene.canvas->CanvasToScreen({270, 480}), Vec2(135, 720));

    RectTransform& box =
        PlaceAt(UiFactory::CreateElement(scene.root(), "box"), {100, 100}, {200, 200});
    EXPECT_EQ(box.ScreenToLocal({50, 910}), Vec2(0, 0));  // its bottom-left corner
    // Local (200, 200) is canvas (300, 300), so the pixel is 150 across and (1920 - 300) / 2 = 810
    // down.
    EXPECT_EQ(box.LocalToScreen({200, 200}), Vec2(150, 810));

    // Through the camera to the world and back.
    GameObject& cam = scene.engine.CreateGameObject("Main Camera");
    Camera& camera = cam.AddComponent<Camera>();
    // The camera was not moved, so the world origin falls in the middle of the canvas.
    const Vec2 centre = scene.canvas->WorldToCanvas(camera, {0, 0, 0});
    EXPECT_EQ(centre, Vec2(540, 960));
    const Vec3 top = scene.canvas->CanvasToWorld(camera, {540, 1920});
    // The top edge of the view lies orthographicSize above the camera's centre, which is at y 0.
    EXPECT_NEAR(top.y, camera.orthographicSize, 1e-4f);
}

TEST(RectTransform, AWiderScreenWidensTheCanvasInsteadOfStretchingIt) {
    // A square screen keeps the canvas height of 1920 and widens the canvas from 1080 to 1920, so
    // the centre moves to x 960.
    UiTestScene scene(1000, 1000);
    const Vec2 size = scene.canvas->size();
    EXPECT_NEAR(size.y, 1920, 1e-2f);
    EXPECT_NEAR(size.x, 1920, 1e-2f);
    RectTransform& centred = UiFactory::CreateElement(scene.root(), "centred", {100, 100});
    EXPECT_NEAR(centred.GetWorldRect().center().x, 960, 1e-2f);
}

TEST(RectTransform, TransformMirrorsTheLayoutAndItsMovesMoveTheElement) {
    UiTestScene scene;
    RectTransform& box =
        PlaceAt(UiFactory::CreateElement(scene.root(), "box"), {100, 100}, {200, 200});
    // The Transform takes on the layout in a frame, so one has to run before its position is read.
    scene.Frame();
    // Transform world positions of UI objects are canvas units.
    EXPECT_EQ(box.transform().position().XY(), Vec2(100, 100));

    // Someone moves the Transform (a move tween): the element follows, and
    // the move lands in anchoredPosition at the next sync.
    box.transform().SetPosition({130, 90, 0});
    // The new place already shows before any sync, while anchoredPosition is read only after the
    // frame below.
    EXPECT_EQ(box.CanvasPosition(), Vec2(130, 90));
    scene.Frame();
    EXPECT_EQ(box.anchoredPosition(), Vec2(130, 90));
    EXPECT_EQ(box.transform().position().XY(), Vec2(130, 90));

    // Both sides can move in the same frame.
    box.SetAnchoredPosition(box.anchoredPosition() + Vec2{10, 0});
    // The Transform still has the position from the last sync, so only its own change of 5 in y is
    // added to the layout's change of 10 in x: (130, 90) becomes (140, 95).
    box.transform().SetLocalPosition(box.transform().localPosition() + Vec3{0, 5, 0});
    scene.Frame();
    EXPECT_EQ(box.anchoredPosition(), Vec2(140, 95));

    // An Instantiate copy keeps the layout.
    GameObject& copy = scene.engine.Instantiate(box.gameObject(), {&scene.root()});
    EXPECT_EQ(copy.GetComponent<RectTransform>()->GetWorldRect(), box.GetWorldRect());
}

TEST(RectTransform, OffsetsAndSizesEditTheRectangleInPlace) {
    UiTestScene scene;
    RectTransform& bar = UiFactory::CreateElement(scene.root(), "bar");
    bar.SetAnchors({0, 0}, {1, 0});
    bar.SetPivot({0.5f, 0});
    // Offsets are measured from the anchor corners (0, 0) and (1080, 0), so the bar runs from x 20
    // to 1060 and from y 30 to 130.
    bar.SetOffsets({20, 30}, {-20, 130});
    ExpectRect(bar.GetWorldRect(), 20, 30, 1040, 100, "offsets");
    EXPECT_EQ(bar.offsetMin(), Vec2(20, 30));
    EXPECT_EQ(bar.offsetMax(), Vec2(-20, 130));
    // Passing false resizes the width. The pivot stays at x 540, half way along, so the left edge
    // moves to 540 - 250 = 290.
    bar.SetSizeWithCurrentAnchors(false, 500);
    ExpectRect(bar.GetWorldRect(), 290, 30, 500, 100, "resized about the pivot");
    // Puts the pivot, the middle of the bottom edge, at this point; the size does not change.
    bar.SetCanvasPosition({540, 600});
    ExpectRect(bar.GetWorldRect(), 290, 600, 500, 100, "moved");
}
