#include <gtest/gtest.h>

#include <functional>

#include "UiTestScene.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiImage.h"

using namespace engine;
using namespace engine::testing;

namespace {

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
         [](UiTestScene&, UiImage& c, CanvasGroup&) { c.raycastTarget = false; }, "below"},
        {"group lets the pointer through",
         [](UiTestScene&, UiImage&, CanvasGroup& g) { g.blocksRaycasts = false; }, "below"},
        {"cover's field moved away",
         [](UiTestScene&, UiImage& c, CanvasGroup&) {
             c.GetComponent<RectTransform>()->anchoredPosition = {600, 600};
         },
         "below"},
        {"cover's Transform moved away",
         [](UiTestScene&, UiImage& c, CanvasGroup&) {
             c.transform().SetLocalPosition({700, 700, 0});
         },
         "below"},
        {"cover's parent shrunk: the stretched cover with it",
         [](UiTestScene&, UiImage&, CanvasGroup& g) {
             g.GetComponent<RectTransform>()->sizeDelta = {50, 50};
         },
         "below"},
        {"a new element on top",
         [](UiTestScene& s, UiImage&, CanvasGroup&) {
             MakeImage(s.root(), "new", {0, 0}, {400, 400});
         },
         "new"},
        {"a canvas drawn over",
         [](UiTestScene& s, UiImage&, CanvasGroup&) {
             Canvas& top = UiFactory::CreateCanvas(s.engine, "top");
             top.sortingOrder = 3;
             MakeImage(top.transform(), "on top", {0, 0}, {400, 400});
         },
         "on top"},
    };
    for (const Case& c : cases) {
        UiTestScene scene;
        MakeImage(scene.root(), "below", {0, 0}, {400, 400});
        RectTransform& panel =
            PlaceAt(UiFactory::CreateElement(scene.root(), "panel"), {0, 0}, {400, 400});
        CanvasGroup& group = panel.gameObject().AddComponent<CanvasGroup>();
        UiImage& cover = UiFactory::CreateImage(panel.transform(), "cover");
        cover.GetComponent<RectTransform>()->Stretch();
        scene.Move({150, 150});
        scene.Frames(2);
        ASSERT_EQ(scene.events->hitObject(), &cover.gameObject()) << c.what;

        c.change(scene, cover, group);
        scene.Frame();
        GameObject* hit = scene.events->hitObject();
        EXPECT_EQ(hit ? hit->name() : std::string(), c.hit) << c.what;
        EXPECT_EQ(scene.events->IsPointerOverGameObject(), *c.hit != '\0') << c.what;
    }
}

TEST(UiLayout, AMovedElementTakesItsSubtreeAlongAndNothingElseIsLaidOutAgain) {
    // No event system: the layout is the engine's own pass.
    Engine engine;
    engine.SetScreenSize(540, 960);
    Canvas& canvas = UiFactory::CreateCanvas(engine);
    RectTransform& parent =
        PlaceAt(UiFactory::CreateElement(canvas.transform(), "parent"), {100, 100}, {200, 200});
    RectTransform& child =
        PlaceAt(UiFactory::CreateElement(parent.transform(), "child"), {10, 20}, {50, 50});
    GameObject& level = engine.CreateGameObject("level object");
    GameObject& dot = engine.CreateGameObject("dot", &level.transform());
    engine.RunFrame(1.0 / 60);
    EXPECT_FLOAT_EQ(child.transform().position().x, 110);
    EXPECT_FLOAT_EQ(child.transform().position().y, 120);

    parent.anchoredPosition = {300, 400};
    engine.RunFrame(1.0 / 60);
    EXPECT_FLOAT_EQ(child.transform().position().x, 310);
    EXPECT_FLOAT_EQ(child.transform().position().y, 420);

    // What happens outside every canvas leaves the layout as it was.
    const uint64_t version = engine.uiLayout().version();
    for (int i = 0; i < 3; ++i) {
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
