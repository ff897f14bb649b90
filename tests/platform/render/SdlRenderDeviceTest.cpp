/*
 * Runs the same drawing tests against both kinds of render device, each on a 64 x 64 target. A
 * test begins a frame, draws textured quads, flat quads or fills, then reads the pixels back and
 * compares them with colours worked out by hand. Most colours are blended, so the probes allow a
 * small tolerance. The fixture owns the window and the device, and the order in which they are
 * made and released matters.
 */
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "platform/render/RenderTestSupport.h"
#include "platform/sdl/SdlRenderDevice.h"

using namespace engine;
using namespace render_test;

namespace {

// The two ways of making a device must draw alike: offscreen (software on a
// surface) and on a window (here under SDL's offscreen video driver).
class SdlRenderDeviceKinds : public ::testing::TestWithParam<bool> {
  protected:
    // The parameter picks the kind: true makes a hidden window and a device on it, false a device
    // with no window. The video driver has to be chosen before the video subsystem starts, because
    // SDL reads the variable at that point.
    void SetUp() override {
        std::string error;
        if (GetParam()) {
            UseOffscreenVideo();
            ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
            window = SDL_CreateWindow("test", 0, 0, 64, 64, SDL_WINDOW_HIDDEN);
            ASSERT_NE(window, nullptr) << SDL_GetError();
            device = SdlRenderDevice::CreateForWindow(window, error);
        } else {
            device = SdlRenderDevice::CreateOffscreen(64, 64, error);
        }
        ASSERT_TRUE(device) << error;
    }
    // The device goes first because it draws through the window. A null window means the offscreen
    // kind, which started no video subsystem here and so has none to quit.
    void TearDown() override {
        device.reset();
        if (window) {
            SDL_DestroyWindow(window);
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
        }
    }
    // Draws a rectangle as two triangles sharing the diagonal from top left to bottom right. uvMin
    // belongs to the top left corner and uvMax to the bottom right, so passing a uvMin.x greater
    // than uvMax.x mirrors the picture.
    void Quad(TextureId texture, RectI r, Color color, Vec2 uvMin = {0, 0}, Vec2 uvMax = {1, 1}) {
        const float x0 = static_cast<float>(r.x), y0 = static_cast<float>(r.y);
        const float x1 = x0 + static_cast<float>(r.w), y1 = y0 + static_cast<float>(r.h);
        const RenderVertex v[] = {{{x0, y0}, color, uvMin},
                                  {{x1, y0}, color, {uvMax.x, uvMin.y}},
                                  {{x1, y1}, color, uvMax},
                                  {{x0, y1}, color, {uvMin.x, uvMax.y}}};
        const int i[] = {0, 1, 2, 0, 2, 3};
        device->DrawGeometry(texture, v, i);
    }

    SDL_Window* window = nullptr;
    std::unique_ptr<SdlRenderDevice> device;
};

TEST_P(SdlRenderDeviceKinds, TexturesAreRgbaInByteOrderWithRowsFromTheTop) {
    EXPECT_EQ(device->targetWidth(), 64);
    EXPECT_EQ(device->targetHeight(), 64);
    // 2 x 2: red, green / blue, half-transparent white.
    const std::vector<uint8_t> pixels = {255, 0, 0,   255, 0,   255, 0,   255,
                                         0,   0, 255, 255, 255, 255, 255, 128};
    const TextureId t = device->CreateTexture(2, 2, pixels);
    ASSERT_NE(t, 0u);
    device->BeginFrame(Color::Black());
    Quad(t, {0, 0, 64, 64}, Color::White());
    const Frame f(*device);
    // Away from the texel borders, where linear filtering mixes.
    EXPECT_TRUE(Near(f.At(4, 4), {255, 0, 0}));
    EXPECT_TRUE(Near(f.At(60, 4), {0, 255, 0}));
    EXPECT_TRUE(Near(f.At(4, 60), {0, 0, 255}));
    EXPECT_TRUE(Near(f.At(60, 60), {128, 128, 128}, 6)) << "straight alpha blended over black";
}

// The software renderer draws upright quads as copies of texture
// rectangles: mirrored, partial, tinted, over opaque texels or not, they
// must look as the triangles do.
TEST_P(SdlRenderDeviceKinds, QuadsDrawTheirTextureRectangleMirroredOrTinted) {
    // 16 x 1, opaque: red, green, blue, white, four texels each (so that
    // linear filtering reads one colour at the probes); the white half
    // transparent in a second texture.
    std::vector<uint8_t> opaque, seeThrough;
    const uint8_t colours[4][3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}};
    for (int i = 0; i < 4; ++i) {
        const uint8_t* c = colours[i];
        // Half the texture's width is 8 texels over 64 px, so a texel is 8 px wide and a colour 32
        // px. The probes at 8 and 56 are then well inside one colour.
        for (int k = 0; k < 4; ++k) {
            opaque.insert(opaque.end(), {c[0], c[1], c[2], uint8_t{255}});
            seeThrough.insert(seeThrough.end(), {c[0], c[1], c[2], uint8_t(i == 3 ? 128 : 255)});
        }
    }
    const TextureId t = device->CreateTexture(16, 1, opaque);
    const TextureId half = device->CreateTexture(16, 1, seeThrough);
    struct Case {
        const char* what;
        TextureId texture;
        Vec2 uvMin, uvMax;
        Color tint;
        Rgb left, right;  // at the quad's left and right quarter
    };
    // Tints multiply: blue and white tinted red become black and red. Half alpha over the black
    // background halves a colour, so 255 becomes 128.
    const Case cases[] = {
        {"the first two texels", t, {0, 0}, {0.5f, 1}, Color::White(), {255, 0, 0}, {0, 255, 0}},
        {"mirrored", t, {0.5f, 0}, {0, 1}, Color::White(), {0, 255, 0}, {255, 0, 0}},
        {"tinted", t, {0.5f, 0}, {1, 1}, Color(1, 0, 0), {0, 0, 0}, {255, 0, 0}},
        {"half transparent by its tint",
         t,
         {0, 0},
         {0.5f, 1},
         Color(1, 1, 1, 0.5f),
         {128, 0, 0},
         {0, 128, 0}},
        {"half transparent texels",
         half,
         {0.5f, 0},
         {1, 1},
         Color::White(),
         {0, 0, 255},
         {128, 128, 128}},
    };
    for (const Case& c : cases) {
        // Clearing for each case keeps the previous quad from showing through the translucent
        // ones.
        device->BeginFrame(Color::Black());
        Quad(c.texture, {0, 0, 64, 64}, c.tint, c.uvMin, c.uvMax);
        const Frame f(*device);
        EXPECT_TRUE(Near(f.At(8, 32), c.left, 6)) << c.what;
        EXPECT_TRUE(Near(f.At(56, 32), c.right, 6)) << c.what;
    }
}

TEST_P(SdlRenderDeviceKinds, VertexColoursTintAndFlatGeometryNeedsNoTexture) {
    device->BeginFrame(Color(0, 0, 1));
    Quad(0, {0, 0, 32, 64}, Color(1, 1, 0));
    // Half red over the blue background gives (128, 0, 128).
    Quad(0, {32, 0, 32, 64}, Color(1, 0, 0, 0.5f));
    const Frame f(*device);
    EXPECT_TRUE(Near(f.At(10, 30), {255, 255, 0}));
    EXPECT_TRUE(Near(f.At(50, 30), {128, 0, 128}, 6));
}

TEST_P(SdlRenderDeviceKinds, AnOpaqueFillReplacesAndWhatFollowsStillBlends) {
    device->BeginFrame(Color(0, 0, 1));
    device->FillRect({0, 0, 32, 64}, Color(1, 0, 0, 0.5f));
    // Had the translucent fill below still counted, blue from the background would show in the
    // result; the tolerance of 1 at the probe rules that out.
    device->FillRect({0, 0, 32, 64}, Color(1, 0.5f, 0));  // over the translucent one
    // Over the orange this gives (255 + 0) / 2 = 128 red and (128 + 255) / 2 = 192 green; to the
    // right, over plain blue, (0, 128, 128).
    device->FillRect({0, 32, 64, 32}, Color(0, 1, 0, 0.5f));
    Quad(0, {48, 0, 16, 32}, Color(1, 1, 1, 0.5f));
    const Frame f(*device);
    EXPECT_TRUE(Near(f.At(10, 10), {255, 128, 0}, 1)) << "the opaque colour exactly";
    EXPECT_TRUE(Near(f.At(10, 50), {128, 192, 0}, 6)) << "a translucent fill after it blends";
    EXPECT_TRUE(Near(f.At(40, 50), {0, 128, 128}, 6));
    EXPECT_TRUE(Near(f.At(56, 10), {128, 128, 255}, 6)) << "and so do flat triangles";
}

TEST_P(SdlRenderDeviceKinds, ClipRectangleLimitsDrawingUntilCleared) {
    device->BeginFrame(Color::Black());
    const RectI clip{16, 16, 16, 16};
    // Pixels 16 to 31 in both directions stay drawable. Fills and triangles take different calls,
    // so both are tried under the clip.
    device->SetClipRect(&clip);
    device->FillRect({0, 0, 64, 64}, Color(1, 0, 0));
    Quad(0, {0, 0, 64, 64}, Color(0, 1, 0, 0.5f));
    const RectI none{10, 10, 0, 0};
    // If an empty rectangle were taken to mean no clip, the white fill would cover the three
    // probes below.
    device->SetClipRect(&none);
    device->FillRect({0, 0, 64, 64}, Color::White());
    Frame f(*device);
    EXPECT_TRUE(Near(f.At(20, 20), {128, 128, 0}, 6));
    EXPECT_TRUE(Near(f.At(8, 8), {0, 0, 0})) << "outside the clip, and an empty clip hides all";
    EXPECT_TRUE(Near(f.At(40, 40), {0, 0, 0}));
    device->SetClipRect(nullptr);
    device->FillRect({0, 0, 64, 64}, Color::White());
    // A Frame is a copy of the pixels at the time it was read, so the new fill needs a new one.
    f = Frame(*device);
    EXPECT_TRUE(Near(f.At(8, 8), {255, 255, 255}));
}

TEST_P(SdlRenderDeviceKinds, TextureUpdatesShowAndStaleOrBadTexturesDrawNothing) {
    std::vector<uint8_t> pixels = {255, 0, 0, 255};
    const TextureId t = device->CreateTexture(1, 1, pixels);
    ASSERT_NE(t, 0u);
    pixels = {0, 255, 0, 255};
    device->UpdateTexture(t, pixels);
    device->BeginFrame(Color::Black());
    Quad(t, {0, 0, 32, 32}, Color::White());
    // The quad already drawn with this texture must still appear when the frame is read back,
    // although the texture is gone by then.
    device->DestroyTexture(t);
    Quad(t, {32, 0, 32, 32}, Color::White());  // destroyed: nothing
    const Frame f(*device);
    EXPECT_TRUE(Near(f.At(16, 16), {0, 255, 0}));
    EXPECT_TRUE(Near(f.At(48, 16), {0, 0, 0}));

    testing::internal::CaptureStderr();
    // A 2 x 2 RGBA picture needs 16 bytes. Failure is reported as id 0, with a message on stderr
    // that names the size.
    EXPECT_EQ(device->CreateTexture(2, 2, pixels), 0u) << "4 bytes are not a 2x2 picture";
    EXPECT_NE(testing::internal::GetCapturedStderr().find("2x2"), std::string::npos);
    const TextureId second = device->CreateTexture(1, 1, pixels);
    // With a reused id, a caller still holding the destroyed texture's id would draw the new
    // picture instead of nothing.
    EXPECT_NE(second, t) << "ids are not reused";
}

// Each test above runs once per value, and the lambda puts the device kind into the test's name in
// place of an index.
INSTANTIATE_TEST_SUITE_P(Devices, SdlRenderDeviceKinds, ::testing::Values(false, true),
                         [](const auto& p) { return p.param ? "Window" : "Offscreen"; });

}  // namespace
