/*
 * Draws small scenes into an offscreen target, reads single pixels back and compares them with the
 * colours expected there. Sprites are placed in world units, and Px and Py turn world coordinates
 * into the target's pixels, so samples are taken just inside and just outside an edge. Later tests
 * turn to the atlas texture: what it refuses to load, the texture coordinates it works out, and
 * the game's own sprites packed over several pages. An atlas given to the scene must outlive the
 * drawing that uses it.
 */
#include <gtest/gtest.h>

#include "art/SpriteLibrary.h"
#include "platform/art/Atlas.h"
#include "platform/render/RenderTestSupport.h"
#include "platform/render/SpriteRenderer.h"

using namespace engine;
using namespace render_test;

namespace {

using SpriteRendering = WorldFixture;

const Rgb kRed{255, 0, 0}, kBlue{0, 0, 255}, kGreen{0, 255, 0}, kWhite{255, 255, 255};

TEST_F(SpriteRendering, ASpriteCoversItsWorldSizeAtItsPositionTintedByItsColour) {
    auto& s = Add<SpriteRenderer>("s", {1, 2});
    s.sprite = "square";  // 4 px at 4 px per unit: one world unit
    s.color = Color(0, 1, 0);
    const Frame f = Draw();
    EXPECT_TRUE(Near(f.At(Px(1), Py(2)), kGreen));
    // Centred on (1, 2), the unit square spans x 0.5 to 1.5 and y 1.5 to 2.5. The samples at 1.4
    // and 1.6, and at 2.4 and 2.6, therefore lie a tenth of a unit on either side of an edge.
    EXPECT_TRUE(Near(f.At(Px(1.4f), Py(2.4f)), kGreen));
    EXPECT_TRUE(Near(f.At(Px(1.6f), Py(2)), ToRgb(kBackground))) << "right of the sprite";
    EXPECT_TRUE(Near(f.At(Px(1), Py(2.6f)), ToRgb(kBackground))) << "above the sprite";
    EXPECT_TRUE(Near(f.At(Px(-2), Py(-3)), ToRgb(kBackground)));
    EXPECT_EQ(scene->lastRendererCount(), 1);
}

TEST_F(SpriteRendering, SizeRotationScaleAndParentShapeTheQuad) {
    // A 2 x 0.5 bar turned a quarter turn stands upright.
    auto& bar = Add<SpriteRenderer>("bar", {0, 0});
    bar.sprite = "square";
    // Here the size replaces the sprite's own one unit by one unit.
    bar.size = {2, 0.5f};
    bar.transform().SetLocalRotation(90);
    // A unit square scaled 2x by its parent, which sits at (-1.5, 2).
    GameObject& parent = engine.CreateGameObject("parent");
    parent.transform().SetPosition(Vec3{-1.5f, 2});
    parent.transform().SetLocalScale({2, 2, 1});
    GameObject& child = engine.CreateGameObject("child", &parent.transform());
    auto& scaled = child.AddComponent<SpriteRenderer>();
    scaled.sprite = "square";
    scaled.color = Color(1, 0, 0);

    const Frame f = Draw();
    // Upright, the bar reaches 1 unit up and down but only 0.25 to each side, so 0.9 above the
    // centre is covered and 0.9 to the right is not.
    EXPECT_TRUE(Near(f.At(Px(0), Py(0.9f)), kWhite));
    EXPECT_TRUE(Near(f.At(Px(0.9f), Py(0)), ToRgb(kBackground)));
    // The child has no offset of its own, so it is centred on the parent. Doubled, it reaches 1
    // unit each way: 0.9 is inside and 1.1 outside.
    EXPECT_TRUE(Near(f.At(Px(-1.5f + 0.9f), Py(2 - 0.9f)), kRed));
    EXPECT_TRUE(Near(f.At(Px(-1.5f + 1.1f), Py(2)), ToRgb(kBackground)));
}

TEST_F(SpriteRendering, FlipsMirrorTheSpriteAboutItsPivot) {
    struct Case {
        bool flipX;
        Rgb left, right;
    };
    // Unflipped, the sprite is red on the left and blue on the right. The samples sit a quarter
    // unit to each side of the pivot, so a horizontal flip has to swap them.
    for (const Case& c : {Case{false, kRed, kBlue}, Case{true, kBlue, kRed}}) {
        auto& s = Add<SpriteRenderer>("halves", {0, 0});
        s.sprite = "halves";
        s.flipX = c.flipX;
        // Set in both cases, so a vertical flip that also swapped left and right would fail the
        // unflipped case.
        s.flipY = true;  // the picture is the same upside down
        const Frame f = Draw();
        EXPECT_TRUE(Near(f.At(Px(-0.25f), Py(0)), c.left)) << "flipX " << c.flipX;
        EXPECT_TRUE(Near(f.At(Px(0.25f), Py(0)), c.right)) << "flipX " << c.flipX;
        // Removed so that the next case is drawn without this sprite on the same spot.
        engine.DestroyImmediate(s.gameObject());
    }
}

TEST_F(SpriteRendering, SortingOrderThenCreationOrderDecideWhatIsOnTop) {
    auto& high = Add<SpriteRenderer>("high", {0, 0});
    high.sprite = "square";
    high.color = Color(1, 0, 0);
    high.sortingOrder = 5;
    auto& low = Add<SpriteRenderer>("low", {0, 0});
    low.sprite = "square";
    low.color = Color(0, 0, 1);
    low.sortingOrder = 1;
    EXPECT_TRUE(Near(Draw().At(Px(0), Py(0)), kRed)) << "the higher order wins though made first";

    // Equal orders: the later-made one (an Instantiate copy too) is on top.
    low.sortingOrder = 5;
    EXPECT_TRUE(Near(Draw().At(Px(0), Py(0)), kBlue));
    // The copy takes over the sprite, the position and the order of 5. All three then tie, and
    // only being made last puts the copy on top.
    GameObject& copy = engine.Instantiate(high.gameObject());
    copy.GetComponent<SpriteRenderer>()->color = Color(0, 1, 0);
    EXPECT_TRUE(Near(Draw().At(Px(0), Py(0)), kGreen));
}

// All four objects sit at the origin, so the one pixel sampled there would reveal any of them
// being drawn.
TEST_F(SpriteRendering, InactiveObjectsDisabledRenderersAndUnknownNamesDrawNothing) {
    auto& hidden = Add<SpriteRenderer>("hidden", {0, 0});
    hidden.sprite = "square";
    hidden.gameObject().SetActive(false);
    auto& disabled = Add<SpriteRenderer>("disabled", {0, 0});
    disabled.sprite = "square";
    disabled.SetEnabled(false);
    auto& unknown = Add<SpriteRenderer>("unknown", {0, 0});
    unknown.sprite = "no-such-sprite";
    Add<SpriteRenderer>("unnamed", {0, 0});  // empty name

    testing::internal::CaptureStderr();
    Frame f;
    // Three frames, so that a message repeated per frame would turn up more than once in the log.
    for (int i = 0; i < 3; ++i) f = Draw();
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(Near(f.At(Px(0), Py(0)), ToRgb(kBackground)));
    // The unknown name is reported once, not every frame.
    const size_t first = log.find("no-such-sprite");
    ASSERT_NE(first, std::string::npos) << log;
    EXPECT_EQ(log.find("no-such-sprite", first + 1), std::string::npos) << log;
}

TEST_F(SpriteRendering, AWiderTargetGetsBlackBarsLeftAndRight) {
    MakeTarget(400, 320);                            // the 9:16 viewport is 180 wide, from x = 110
    auto& far = Add<SpriteRenderer>("far", {5, 0});  // past the viewport's right edge
    far.sprite = "square";
    // Spanning x 3 to 7 in the world, it would paint over the right bar if drawing were not
    // clipped to the viewport.
    far.size = {4, 4};
    auto& centre = Add<SpriteRenderer>("centre", {0, 0});
    centre.sprite = "square";
    centre.color = Color(1, 0, 0);
    const Frame f = Draw();
    const RectI vp = scene->viewport();
    // 320 * 9 / 16 = 180, and (400 - 180) / 2 = 110 on each side, so the viewport covers x 110 to
    // 289.
    EXPECT_EQ(vp.x, 110);
    EXPECT_EQ(vp.w, 180);
    EXPECT_EQ(vp.h, 320);
    // The engine is told the viewport's size, not the target's 400 x 320, so game code never
    // counts the bars as screen.
    EXPECT_EQ(engine.screenWidth(), 180);
    EXPECT_EQ(engine.screenHeight(), 320);
    EXPECT_TRUE(Near(f.At(200, 160), kRed)) << "the camera's centre is the target's centre";
    EXPECT_TRUE(Near(f.At(115, 20), ToRgb(kBackground)));
    // 105 and 295 are just past the viewport's two edges; 0 and 399 are the target's outermost
    // columns.
    for (int x : {0, 50, 105, 295, 350, 399})
        EXPECT_TRUE(Near(f.At(x, 160), Rgb{0, 0, 0})) << "bar at x " << x;
}

TEST_F(SpriteRendering, ATallerTargetGetsBarsTopAndBottomAndOverlaysDrawOnTop) {
    MakeTarget(180, 400);  // viewport 180 x 320 from y = 40
    auto& s = Add<SpriteRenderer>("s", {0, 0});
    s.sprite = "square";
    RectI seen;
    // The overlay gets the viewport in target pixels, so it has to add the viewport's origin
    // itself. From y = 40 its 20 x 20 square holds the pixel (5, 45) sampled below. It runs during
    // Draw and writes to seen by reference.
    scene->AddOverlay([&](RenderDevice& d, RectI viewport) {
        seen = viewport;
        d.FillRect({viewport.x, viewport.y, 20, 20}, Color(0, 1, 0));
    });
    const Frame f = Draw();
    EXPECT_EQ(seen.y, 40);
    EXPECT_EQ(seen.h, 320);
    EXPECT_TRUE(Near(f.At(90, 10), Rgb{0, 0, 0}));
    EXPECT_TRUE(Near(f.At(90, 390), Rgb{0, 0, 0}));
    EXPECT_TRUE(Near(f.At(90, 200), kWhite));
    EXPECT_TRUE(Near(f.At(5, 45), kGreen)) << "the overlay draws in the viewport";
}

TEST_F(SpriteRendering, WithoutACameraTheViewportStaysBlack) {
    Add<SpriteRenderer>("s", {0, 0}).sprite = "square";
    engine.DestroyImmediate(camera->gameObject());
    // The fixture's pointer would otherwise still refer to the destroyed component.
    camera = nullptr;
    EXPECT_TRUE(Near(Draw().At(Px(0), Py(0)), Rgb{0, 0, 0}));
    EXPECT_EQ(scene->lastRendererCount(), 0);
}

TEST(SpriteAtlasTexture, RefusesInconsistentAtlasesNamingTheCulprit) {
    std::string error;
    auto device = SdlRenderDevice::CreateOffscreen(16, 16, error);
    ASSERT_TRUE(device) << error;
    SpriteAtlasTexture atlas(*device);
    std::vector<uint8_t> pixels(4 * 4 * 4, 255);
    const AtlasPageView page[] = {{4, 4, pixels}};
    struct Case {
        AtlasFrameInfo frame;
        const char* expected;
    };
    // Each entry breaks one rule. The first frame starts at 2 and is 4 wide, ending at 6 on a page
    // of 4; the second names page 1 when only page 0 exists; the third has 0 pixels per unit,
    // which gives no world size.
    const Case cases[] = {
        {{"outside", 0, {2, 2, 4, 4}, {0.5f, 0.5f}, 4}, "outside"},
        {{"badpage", 1, {0, 0, 2, 2}, {0.5f, 0.5f}, 4}, "page 1"},
        {{"flat", 0, {0, 0, 2, 2}, {0.5f, 0.5f}, 0}, "pixelsPerUnit"},
    };
    for (const Case& c : cases) {
        // Emptied so that a message from the previous case cannot satisfy the searches below.
        error.clear();
        const AtlasFrameInfo frames[] = {c.frame};
        EXPECT_FALSE(atlas.Load(page, frames, error)) << c.frame.name;
        EXPECT_NE(error.find(c.frame.name), std::string::npos) << error;
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
        EXPECT_EQ(atlas.spriteCount(), 0u);
    }
    // Both rectangles fit the page, so the repeated name is the only thing wrong.
    const AtlasFrameInfo twice[] = {{"a", 0, {0, 0, 2, 2}}, {"a", 0, {2, 2, 2, 2}}};
    EXPECT_FALSE(atlas.Load(page, twice, error));
    EXPECT_NE(error.find("twice"), std::string::npos) << error;
    // 4 x 5 pixels of 4 bytes need 80 bytes, but the buffer holds 64.
    const AtlasPageView shortPage[] = {{4, 5, pixels}};
    EXPECT_FALSE(atlas.Load(shortPage, {}, error));
    EXPECT_NE(error.find("4x5"), std::string::npos) << error;

    const AtlasFrameInfo good[] = {{"a", 0, {0, 2, 4, 2}, {0.5f, 0.5f}, 2}};
    ASSERT_TRUE(atlas.Load(page, good, error)) << error;
    const SpriteFrame* a = atlas.Find("a");
    ASSERT_NE(a, nullptr);
    // The frame starts at row 2 of 4, so v begins at 2 / 4 = 0.5, and it is as wide as the page,
    // so u ends at 1. At 2 pixels per unit its 4 x 2 pixels measure 2 x 1 units.
    EXPECT_FLOAT_EQ(a->uvMin.y, 0.5f);
    EXPECT_FLOAT_EQ(a->uvMax.x, 1.0f);
    EXPECT_FLOAT_EQ(a->WorldSize().x, 2.0f);
    EXPECT_FLOAT_EQ(a->WorldSize().y, 1.0f);
    EXPECT_EQ(atlas.pageCount(), 1u);

    // Sprites that cannot be packed are refused by name, and nothing is kept.
    std::vector<Sprite> tooBig(1);
    tooBig[0].name = "banner";
    tooBig[0].image = Image(300, 4);
    EXPECT_FALSE(atlas.Load(std::move(tooBig), AtlasOptions{.maxPageSize = 256}, error));
    EXPECT_NE(error.find("banner"), std::string::npos) << error;
    // The sprite and page from the successful load above are gone too, so pointers obtained from
    // Find must not be used after another Load.
    EXPECT_EQ(atlas.spriteCount(), 0u);
    EXPECT_EQ(atlas.pageCount(), 0u);
}

}  // namespace

namespace {

TEST_F(SpriteRendering, TheGamesAtlasLoadsAndItsSpritesDrawAtTheirWorldSize) {
    // Loaded the way the game loads it: drawn, packed into small pages and
    // each page uploaded as it is filled.
    const AtlasOptions pages{.maxPageSize = 1024, .padding = 2};
    // Packed separately with the same options, this atlas supplies the expected page and rectangle
    // for each sprite that the texture loads.
    const Atlas packed = Atlas::Build(kelvadi::SpriteLibrary::DrawAll(), pages);
    // With a single page the comparison of the first and last sprites' textures below could not
    // hold.
    ASSERT_GT(packed.PageCount(), 1);
    SpriteAtlasTexture game(*device);
    std::string error;
    ASSERT_TRUE(game.Load(kelvadi::SpriteLibrary::DrawAll(), pages, error)) << error;
    EXPECT_EQ(game.spriteCount(), packed.Entries().size());
    EXPECT_EQ(game.pageCount(), static_cast<size_t>(packed.PageCount()));
    for (const AtlasEntry& e : packed.Entries()) {
        const SpriteFrame* frame = game.Find(e.name);
        ASSERT_NE(frame, nullptr) << e.name;
        const Image& page = packed.Page(e.page);
        // Multiplying by the page's size turns the texture coordinate back into the pixel edge it
        // came from.
        EXPECT_FLOAT_EQ(frame->uvMin.x * static_cast<float>(page.Width()),
                        static_cast<float>(e.rect.x))
            << e.name;
        EXPECT_FLOAT_EQ(frame->uvMax.y * static_cast<float>(page.Height()),
                        static_cast<float>(e.rect.Bottom()))
            << e.name;
    }
    EXPECT_NE(game.Find(packed.Entries().front().name)->texture,
              game.Find(packed.Entries().back().name)->texture)
        << "the first and last sprites lie on different pages";
    scene->SetSprites(&game);

    // "white" is a flat 1 x 1 unit square; "ball" is 1 unit across.
    auto& square = Add<SpriteRenderer>("square", {-1.5f, 2});
    square.sprite = "white";
    square.color = Color(0, 0, 1);
    auto& ball = Add<SpriteRenderer>("ball", {1, -1});
    ball.sprite = "ball";
    ball.color = Color(1, 0, 0);
    const SpriteFrame* frame = game.Find("ball");
    ASSERT_NE(frame, nullptr);
    EXPECT_FLOAT_EQ(frame->WorldSize().x, 1.0f);

    const Frame f = Draw();
    // The square reaches 0.5 units from its centre, so 0.4 is inside and 0.6 outside.
    EXPECT_TRUE(Near(f.At(Px(-1.5f + 0.4f), Py(2 + 0.4f)), kBlue));
    EXPECT_TRUE(Near(f.At(Px(-1.5f + 0.6f), Py(2)), ToRgb(kBackground)));
    // Only a lower bound on red, because the tint is combined with the ball's own picture, which
    // need not be plain white.
    EXPECT_GT(f.At(Px(1), Py(-1)).r, 150);
    EXPECT_TRUE(Near(f.At(Px(1.6f), Py(-1)), ToRgb(kBackground)));
}

}  // namespace
