/*
 * Draws small UI trees into a recording device and checks what was collected: order, pixel
 * positions, UVs, colours, textures and clips. Tests before the last build on DrawScene, whose
 * Draw empties the record and calls the renderer directly, so a field can be changed and drawn
 * again without running an engine frame. Expected pixels follow from its viewport: canvas x
 * becomes 100 + x / 2, and canvas y, which grows upwards, becomes 1010 - y / 2. The last test
 * takes the full path instead, from an atlas through the scene renderer and the engine's render
 * hook.
 */
#include <gtest/gtest.h>

#include "RecordingRenderDevice.h"
#include "UiTestScene.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/SpriteAtlasTexture.h"
#include "platform/ui/AtlasSpriteLookup.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Mask.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/SpriteTable.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRenderer.h"

using namespace engine;
using namespace engine::testing;

namespace {

// Stands for a texture without creating one on the device. It has to differ from 0, which is what
// a draw without a sprite carries.
constexpr TextureId kAtlas = 900;

// The UI drawn into a 540 x 960 viewport at (100, 50) of a larger target,
// half a pixel per canvas unit.
struct DrawScene : UiTestScene {
    // Leaves 100 pixels on either side of the viewport and 50 above and below, so a missing offset
    // shows up in the results. It is declared before the renderer because members are initialised
    // in order and the renderer takes it in its constructor.
    RecordingRenderDevice device{740, 1060};
    UiRenderer renderer{device};
    SpriteTable sprites;
    RectI viewport{100, 50, 540, 960};

    DrawScene() {
        UiSprite panel;
        panel.texture = kAtlas;
        // The sprite fills the right half of the texture's upper half. A border of 16 out of 64
        // units is a quarter of the sprite, which makes 0.125 in UV, since the sprite spans 0.5 of
        // the texture.
        panel.uvTopLeft = {0.5f, 0};
        panel.uvBottomRight = {1, 0.5f};
        panel.size = {64, 64};
        panel.borderLeft = panel.borderRight = panel.borderTop = panel.borderBottom = 16;
        sprites.Add("panel", panel);
        UiSprite icon;
        icon.texture = kAtlas + 1;
        // Twice as wide as high, and without borders; the aspect checks depend on this 2:1 shape.
        icon.size = {32, 16};
        sprites.Add("icon_wide", icon);
        renderer.SetSpriteLookup(&sprites);
    }
    void Draw() {
        // The record is emptied first, so each check sees one pass only. References into draws
        // taken before this call must not be used after it.
        device.draws.clear();
        renderer.Draw(engine, viewport);
    }
    UiImage& Image(Transform& parent, const char* name, Color color, Vec2 at, Vec2 size,
                   std::string sprite = {}) {
        UiImage& image = UiFactory::CreateImage(parent, name, std::move(sprite), color);
        PlaceAt(*image.GetComponent<RectTransform>(), at, size);
        return image;
    }
};

// Looks at the first vertex only, which is enough where the whole draw has one colour. The draw
// must have at least one vertex.
Color ColorOf(const RecordingRenderDevice::Draw& d) {
    return d.vertices.front().color;
}

}  // namespace

TEST(UiRenderer, DrawsCanvasesBySortingOrderThenHierarchy) {
    DrawScene scene;
    // The scene's canvas was created first but sorts at 1, above the new one at 0, so creation
    // order alone would give the wrong result.
    scene.canvas->SetSortingOrder(1);
    scene.Image(scene.root(), "top canvas", Color::FromBytes(255, 0, 0), {0, 0}, {10, 10});
    Canvas& lower = UiFactory::CreateCanvas(scene.engine, "lower", 0);
    UiImage& back =
        scene.Image(lower.transform(), "back", Color::FromBytes(0, 255, 0), {0, 0}, {10, 10});
    scene.Image(lower.transform(), "front", Color::FromBytes(0, 0, 255), {0, 0}, {10, 10});
    // Added after "front", yet it has to be drawn before it: an element's children follow it
    // directly, ahead of its next sibling.
    scene.Image(back.transform(), "child of back", Color::FromBytes(255, 255, 0), {0, 0}, {10, 10});
    scene.Draw();
    std::vector<Color> order;
    for (const auto& d : scene.device.draws) order.push_back(ColorOf(d));
    EXPECT_EQ(order,
              (std::vector<Color>{Color::FromBytes(0, 255, 0), Color::FromBytes(255, 255, 0),
                                  Color::FromBytes(0, 0, 255), Color::FromBytes(255, 0, 0)}));
    EXPECT_FALSE(scene.device.currentClip().has_value()) << "no clip left behind";

    // Inactive objects and disabled canvases draw nothing.
    back.gameObject().SetActive(false);
    scene.canvas->SetEnabled(false);
    scene.Draw();
    ASSERT_EQ(scene.device.draws.size(), 1u);
    EXPECT_EQ(ColorOf(scene.device.draws[0]), Color::FromBytes(0, 0, 255));
}

TEST(UiRenderer, MapsCanvasUnitsIntoTheViewport) {
    DrawScene scene;
    UiImage& full = UiFactory::CreateImage(scene.root(), "backdrop", {}, Color::Black());
    full.GetComponent<RectTransform>()->Stretch();
    scene.Image(scene.root(), "corner", Color::White(), {0, 0}, {200, 100});
    scene.Draw();
    ASSERT_EQ(scene.device.draws.size(), 2u);
    float x0, y0, x1, y1;
    // Stretched over the canvas, the backdrop should cover exactly the viewport: x from 100 to 640
    // and y from 50 to 1010.
    scene.device.draws[0].Bounds(x0, y0, x1, y1);
    EXPECT_NEAR(x0, 100, 1e-3f);
    EXPECT_NEAR(y0, 50, 1e-3f);
    EXPECT_NEAR(x1, 640, 1e-3f);
    EXPECT_NEAR(y1, 1010, 1e-3f);
    EXPECT_EQ(scene.device.draws[0].texture, 0u) << "no sprite: a flat colour";
    // 200 x 100 canvas units make 100 x 50 pixels. Canvas y grows upwards while pixel y grows
    // downwards, so the corner at (0, 0) ends at y = 1010, the viewport's lower edge.
    scene.device.draws[1].Bounds(x0, y0, x1, y1);  // bottom-left of the canvas
    EXPECT_NEAR(x0, 100, 1e-3f);
    EXPECT_NEAR(x1, 200, 1e-3f);
    EXPECT_NEAR(y0, 960, 1e-3f);
    EXPECT_NEAR(y1, 1010, 1e-3f);
    EXPECT_EQ(scene.device.draws[1].clip->x, 100) << "the UI stays inside the viewport";
    EXPECT_EQ(scene.device.draws[1].clip->h, 960);
}

TEST(UiRenderer, GroupAlphaMultipliesDownTheTree) {
    DrawScene scene;
    RectTransform& panel = UiFactory::CreateElement(scene.root(), "panel");
    auto& outer = panel.gameObject().AddComponent<CanvasGroup>();
    outer.alpha = 0.5f;
    UiImage& image =
        scene.Image(panel.transform(), "image", Color::White().WithAlpha(0.8f), {0, 0}, {10, 10});
    // This group sits on the image's own object, so it also covers the object's own graphic: 0.8 x
    // 0.5 x 0.5 = 0.2.
    auto& inner = image.gameObject().AddComponent<CanvasGroup>();
    inner.alpha = 0.5f;
    scene.Draw();
    ASSERT_EQ(scene.device.draws.size(), 1u);
    EXPECT_NEAR(ColorOf(scene.device.draws[0]).a, 0.2f, 1e-6f);
    // At zero the image is left out altogether; no fully transparent draw is sent.
    outer.alpha = 0;
    scene.Draw();
    EXPECT_TRUE(scene.device.draws.empty());
}

TEST(UiRenderer, MasksClipWhatIsBelowThem) {
    DrawScene scene;
    UiImage& window = scene.Image(scene.root(), "window", Color::White(), {200, 400}, {400, 600});
    window.gameObject().AddComponent<Mask>();
    // Starts 100 units to the left of and below the window and is larger than it, so it reaches
    // past all four edges and the clip has to do the cutting.
    UiImage& inside =
        scene.Image(window.transform(), "inside", Color::Black(), {-100, -100}, {800, 800});
    RectTransform& nested =
        PlaceAt(UiFactory::CreateElement(inside.transform(), "nested"), {0, 0}, {400, 500});
    nested.gameObject().AddComponent<Mask>();
    // Lies at canvas (100, 300) to (150, 350), outside the window. It is still recorded, with its
    // clip, so the count below is 3.
    scene.Image(nested.transform(), "deep", Color::Black(), {0, 0}, {50, 50});
    scene.Draw();
    ASSERT_EQ(scene.device.draws.size(), 3u);
    const auto& windowClip = *scene.device.draws[0].clip;
    EXPECT_EQ(windowClip.w, 540) << "the mask's own image is not clipped by itself";
    // Canvas (200, 400)..(600, 1000) is pixels x 100+100..100+300, y 50+460..50+760.
    const auto& clip = *scene.device.draws[1].clip;
    EXPECT_EQ(clip.x, 200);
    EXPECT_EQ(clip.y, 510);
    EXPECT_EQ(clip.w, 200);
    EXPECT_EQ(clip.h, 300);
    // Nested masks intersect: (100, 300)..(500, 800) within the window.
    const auto& deep = *scene.device.draws[2].clip;
    // The overlap in canvas units is (200, 400) to (500, 800). That is 300 x 400 units, or 150 x
    // 200 pixels, with the upper edge 400 pixels above the viewport's bottom.
    EXPECT_EQ(deep.x, 200);
    EXPECT_EQ(deep.w, 150);
    EXPECT_EQ(deep.y, 50 + 960 - 400);
    EXPECT_EQ(deep.h, 200);

    // A mask entirely off the viewport hides its children instead of
    // leaving them unclipped.
    window.GetComponent<RectTransform>()->SetAnchoredPosition({5000, 400});
    scene.Draw();
    // The one draw left is the window's own image, which its mask does not clip.
    EXPECT_EQ(scene.device.draws.size(), 1u);
}

TEST(UiImage, SlicedKeepsTheCornersAndFilledShowsAShare) {
    DrawScene scene;
    UiImage& box = scene.Image(scene.root(), "box", Color::White(), {0, 0}, {400, 200}, "panel");
    box.type = ImageType::Sliced;
    scene.Draw();
    ASSERT_EQ(scene.device.draws.size(), 1u);
    // This reference and the two vertices taken from it point into the record, so they are read
    // before the next Draw clears it.
    const auto& d = scene.device.draws[0];
    EXPECT_EQ(d.texture, kAtlas);
    ASSERT_EQ(d.quadCount(), 9u);
    // The first quad is the top-left corner: 16 units, 8 pixels, and a
    // quarter of the sprite's UV range.
    const RenderVertex& tl = d.vertices[0];
    // Within a quad, vertex 0 is the top-left corner, 1 the top-right and 2 the bottom-right.
    const RenderVertex& br = d.vertices[2];
    EXPECT_NEAR(br.position.x - tl.position.x, 8, 1e-3f);
    EXPECT_NEAR(br.position.y - tl.position.y, 8, 1e-3f);
    EXPECT_EQ(tl.uv, Vec2(0.5f, 0));
    EXPECT_EQ(br.uv, Vec2(0.625f, 0.125f));
    // At a fractional place and scale, the pieces still meet on whole
    // pixels (no seams between them).
    box.GetComponent<RectTransform>()->SetAnchoredPosition({0.3f, 0.7f});
    box.transform().SetLocalScale({0.95f, 0.95f, 1});
    scene.Draw();
    for (const RenderVertex& v : scene.device.draws[0].vertices) {
        EXPECT_EQ(v.position.x, std::round(v.position.x));
        EXPECT_EQ(v.position.y, std::round(v.position.y));
    }
    box.transform().SetLocalScale({1, 1, 1});
    box.GetComponent<RectTransform>()->SetAnchoredPosition({0, 0});

    // Smaller than its borders: they shrink together.
    box.GetComponent<RectTransform>()->SetSizeDelta({20, 200});
    box.fillCenter = false;
    scene.Draw();
    EXPECT_EQ(scene.device.draws[0].quadCount(), 6u) << "no middle column left, and no centre";
    EXPECT_NEAR(
        scene.device.draws[0].vertices[1].position.x - scene.device.draws[0].vertices[0].position.x,
        5, 1e-3f);

    box.type = ImageType::Filled;
    box.GetComponent<RectTransform>()->SetSizeDelta({400, 200});
    // A quarter of 400 units is 100 units, or 50 pixels. The UVs are cut in the same way, not
    // squeezed: 0.5 + 0.25 x 0.5 = 0.625.
    box.fillAmount = 0.25f;
    scene.Draw();
    ASSERT_EQ(scene.device.draws[0].quadCount(), 1u);
    float x0, y0, x1, y1;
    scene.device.draws[0].Bounds(x0, y0, x1, y1);
    EXPECT_NEAR(x1 - x0, 50, 1e-3f);
    EXPECT_NEAR(scene.device.draws[0].vertices[1].uv.x, 0.625f, 1e-6f);
    // Filling from the right keeps the right edge in place, at 100 + 400 / 2 = 300.
    box.fillOrigin = FillOrigin::Right;
    scene.Draw();
    scene.device.draws[0].Bounds(x0, y0, x1, y1);
    EXPECT_NEAR(x1, 300, 1e-3f);
    box.fillAmount = 0;
    scene.Draw();
    EXPECT_TRUE(scene.device.draws.empty());
}

TEST(UiImage, PreserveAspectFitsThePictureAndMissingSpritesDrawFlat) {
    DrawScene scene;
    UiImage& icon =
        scene.Image(scene.root(), "icon", Color::White(), {0, 0}, {200, 200}, "icon_wide");
    // The 2:1 picture is limited by the width of its square: 200 x 100 units, which is 100 x 50
    // pixels.
    icon.preserveAspect = true;
    scene.Draw();
    float x0, y0, x1, y1;
    scene.device.draws[0].Bounds(x0, y0, x1, y1);
    EXPECT_NEAR(x1 - x0, 100, 1e-3f);
    EXPECT_NEAR(y1 - y0, 50, 1e-3f);
    icon.sprite = "no_such_sprite";
    scene.Draw();
    ASSERT_EQ(scene.device.draws.size(), 1u);
    EXPECT_EQ(scene.device.draws[0].texture, 0u);
}

TEST(UiText, DrawsGlyphsFromTheAtlasWithColoursAndInlinePictures) {
    DrawScene scene;
    Text& text =
        UiFactory::CreateText(scene.root(), "hint", "Use <sprite=0> to <color=#FF0000>aim</color>",
                              60, TextAnchor::UpperLeft, {1000, 200});
    text.sprites = {"icon_wide"};
    PlaceAt(*text.GetComponent<RectTransform>(), {40, 1000}, {1000, 200});
    scene.Draw();
    // Glyphs on both sides of the picture share one draw, since they come from the same texture.
    // The picture has a texture of its own and needs the second.
    ASSERT_EQ(scene.device.draws.size(), 2u);
    const auto& glyphs = scene.device.draws[0];
    // Spaces take up width but make no quads.
    EXPECT_EQ(glyphs.quadCount(), 8u) << "U s e t o a i m";
    ASSERT_TRUE(scene.device.textures.count(glyphs.texture));
    EXPECT_EQ(glyphs.vertices[0].color, Color::White());
    EXPECT_EQ(glyphs.vertices.back().color, Color::FromBytes(255, 0, 0));
    const auto& picture = scene.device.draws[1];
    EXPECT_EQ(picture.texture, kAtlas + 1);
    float x0, y0, x1, y1;
    picture.Bounds(x0, y0, x1, y1);
    const auto& layout = text.layout(FontLibrary::Shared(), &scene.sprites);
    // The layout measures in canvas units, so half of that is the height in pixels.
    const float lineBox = (layout.ascent + layout.descent) * 0.5f;  // pixels
    EXPECT_NEAR(y1 - y0, lineBox, 1) << "as tall as the line (to the pixel)";
    EXPECT_NEAR(x1 - x0, 2 * lineBox, 1) << "its own aspect";
    // Inline: after "Use " and before " to".
    float gx0, gy0, gx1, gy1;
    glyphs.Bounds(gx0, gy0, gx1, gy1);
    EXPECT_GT(x0, gx0 + 20);
    EXPECT_LT(x1, gx1 - 20);

    // The typewriter's limit draws fewer glyphs; the same page is reused.
    const TextureId page = glyphs.texture;
    // Spaces count towards the limit: U, s, e and the space are 4 characters but only 3 quads.
    text.maxVisibleCharacters = 4;
    scene.Draw();
    ASSERT_EQ(scene.device.draws.size(), 1u);
    EXPECT_EQ(scene.device.draws[0].quadCount(), 3u);
    EXPECT_EQ(scene.device.draws[0].texture, page);
    text.maxVisibleCharacters = 5;
    scene.Draw();
    EXPECT_EQ(scene.device.draws.size(), 2u) << "the picture is the fifth character";
}

// A pulsing counter or a dialog popping in changes its scale every frame:
// the glyphs stay those of the text's own size, only their quads scale.
TEST(UiText, AScaledTextKeepsItsGlyphPageAndScalesItsQuads) {
    DrawScene scene;
    Text& text = UiFactory::CreateText(scene.root(), "count", "07/250", 60,
                                       TextAnchor::MiddleCenter, {400, 100});
    PlaceAt(*text.GetComponent<RectTransform>(), {300, 900}, {400, 100});
    scene.Draw();
    ASSERT_EQ(scene.device.draws.size(), 1u);
    const TextureId page = scene.device.draws[0].texture;
    // Comparing the number of textures at the end catches a page made for some scale even if the
    // draws went on using the first one.
    const size_t pages = scene.device.textures.size();
    float x0, y0, x1, y1;
    scene.device.draws[0].Bounds(x0, y0, x1, y1);
    const float width = x1 - x0;

    for (float scale : {0.05f, 0.3f, 0.8f, 1.2f, 1.5f}) {
        text.transform().SetLocalScale({scale, scale, 1});
        scene.Draw();
        ASSERT_EQ(scene.device.draws.size(), 1u) << "at scale " << scale;
        EXPECT_EQ(scene.device.draws[0].texture, page) << "at scale " << scale;
        scene.device.draws[0].Bounds(x0, y0, x1, y1);
        // Two pixels of tolerance leave room for both edges being rounded.
        EXPECT_NEAR(x1 - x0, width * scale, 2) << "at scale " << scale;  // to the pixel
    }
    EXPECT_EQ(scene.device.textures.size(), pages) << "no page was made for a passing scale";
}

TEST(UiText, AutoSizeShrinksTheFontToFitAndNoFontDrawsNothing) {
    DrawScene scene;
    Text& label =
        UiFactory::CreateText(scene.root(), "label", "A label much too long for its button", 80,
                              TextAnchor::MiddleCenter, {300, 100});
    // Without wrapping the text stays on one line, so its width at size 80 is what fails to fit,
    // and shrinking the font is the way to make it fit.
    label.wrap = false;
    EXPECT_FALSE(label.layout().Fits({300, 100}));
    label.autoSize = true;
    label.minFontSize = 10;
    const auto& fitted = label.layout();
    EXPECT_TRUE(fitted.Fits({300, 100}));
    EXPECT_LT(fitted.fontSize, 40);
    EXPECT_GT(fitted.fontSize, 10);
    // The fitted layout is within 300, so the preferred width can't have been taken from it.
    EXPECT_GT(label.preferredWidth(), 300);

    // A library whose only path leads nowhere has no font to offer. Both the renderer and a direct
    // layout call have to cope by producing nothing, without failing.
    FontLibrary broken({"/nonexistent/font.ttf"});
    RecordingRenderDevice device;
    UiRenderer renderer(device, broken);
    renderer.Draw(scene.engine, {0, 0, 540, 960});
    EXPECT_TRUE(device.draws.empty());
    EXPECT_TRUE(label.layout(broken).items.empty());
}

TEST(UiRenderer, DrawsOverTheSceneWithTheAtlasPictures) {
    RecordingRenderDevice device(1200, 1920);  // wider than 9:16: bars left and right
    SpriteAtlasTexture atlas(device);
    const std::vector<uint8_t> pixels(64 * 64 * 4, 255);
    const AtlasPageView page{64, 64, pixels};
    AtlasFrameInfo frame;
    frame.name = "panel";
    // On the 64 x 64 page this covers u from 0.5 to 1 and v from 0 to 0.5, and a border of 8 is a
    // quarter of it. The UVs expected below are therefore those of the sliced box in DrawScene.
    frame.rect = {32, 0, 32, 32};
    frame.borders = {8, 8, 8, 8};
    std::string error;
    ASSERT_TRUE(atlas.Load({&page, 1}, {&frame, 1}, error)) << error;
    AtlasSpriteLookup lookup(atlas);
    ASSERT_NE(lookup.FindSprite("panel"), nullptr);
    EXPECT_EQ(lookup.FindSprite("panel")->borderLeft, 8);
    EXPECT_EQ(lookup.FindSprite("nothing"), nullptr);

    Engine engine;
    SceneRenderer scene(device);
    scene.SetSprites(&atlas);
    UiRenderer ui(device);
    ui.SetSpriteLookup(&lookup);
    // The UI is not drawn directly here. Once attached it is drawn as part of scene.Render, which
    // the hook below calls when the engine runs a frame.
    ui.AttachTo(scene, engine);
    engine.renderHook = [&](Engine& e) { scene.Render(e); };
    Canvas& canvas = UiFactory::CreateCanvas(engine);
    UiImage& panel = UiFactory::CreateImage(canvas.transform(), "panel", "panel");
    panel.type = ImageType::Sliced;
    PlaceAt(*panel.GetComponent<RectTransform>(), {0, 0}, {100, 100});
    engine.RunFrame(1.0 / 60);

    ASSERT_EQ(device.draws.size(), 1u) << "no camera: only the UI";
    const auto& d = device.draws[0];
    EXPECT_EQ(d.texture, atlas.Find("panel")->texture);
    EXPECT_EQ(d.quadCount(), 9u);
    EXPECT_EQ(d.vertices[0].uv, Vec2(0.5f, 0));
    EXPECT_EQ(d.vertices[2].uv, Vec2(0.625f, 0.125f));
    float x0, y0, x1, y1;
    d.Bounds(x0, y0, x1, y1);
    // A 9:16 picture 1920 high is 1080 wide, so 120 of the 1200 pixels go to the bars, and an
    // image at canvas x = 0 has to start where the viewport does, not at the edge of the device.
    EXPECT_NEAR(x0, scene.viewport().x, 1e-3f) << "inside the letterboxed viewport";
    EXPECT_NEAR(y1, 1920, 1e-3f);
    EXPECT_EQ(engine.screenWidth(), scene.viewport().w) << "the canvas is measured in the viewport";
}
