#pragma once
// Shared pieces of the render tests: an offscreen device with a tiny atlas,
// pixel reads and PNG header reads.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Transform.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/SpriteAtlasTexture.h"
#include "platform/sdl/SdlRenderDevice.h"

namespace render_test {

// Window tests never open a real window, even when run by hand outside
// CTest (which sets this already).
inline void UseOffscreenVideo() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
}

struct Rgb {
    int r = 0, g = 0, b = 0;
};

inline Rgb ToRgb(engine::Color c) {
    return {static_cast<int>(c.r * 255 + 0.5f), static_cast<int>(c.g * 255 + 0.5f),
            static_cast<int>(c.b * 255 + 0.5f)};
}

inline ::testing::AssertionResult Near(Rgb actual, Rgb expected, int tolerance = 4) {
    if (std::abs(actual.r - expected.r) <= tolerance &&
        std::abs(actual.g - expected.g) <= tolerance &&
        std::abs(actual.b - expected.b) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "got (" << actual.r << ", " << actual.g << ", " << actual.b << "), expected ("
           << expected.r << ", " << expected.g << ", " << expected.b << ")";
}

// Pixels of one frame read back from a device.
class Frame {
  public:
    Frame() = default;
    explicit Frame(engine::RenderDevice& device)
        : m_width(device.targetWidth()), m_height(device.targetHeight()) {
        EXPECT_TRUE(device.ReadPixels(m_rgba));
    }
    Rgb At(int x, int y) const {
        if (x < 0 || y < 0 || x >= m_width || y >= m_height) {
            ADD_FAILURE() << "pixel " << x << "," << y << " outside " << m_width << "x" << m_height;
            return {};
        }
        const size_t i =
            (static_cast<size_t>(y) * static_cast<size_t>(m_width) + static_cast<size_t>(x)) * 4;
        return {m_rgba[i], m_rgba[i + 1], m_rgba[i + 2]};
    }
    int width() const { return m_width; }
    int height() const { return m_height; }

  private:
    int m_width = 0, m_height = 0;
    std::vector<uint8_t> m_rgba;
};

// The atlas of the tests: one 8x4 page holding "square" (white) and
// "halves" (left half red, right half blue), 4 pixels per world unit.
inline void LoadTestAtlas(engine::SpriteAtlasTexture& atlas) {
    std::vector<uint8_t> page(8 * 4 * 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x) {
            uint8_t* p = &page[(static_cast<size_t>(y) * 8 + static_cast<size_t>(x)) * 4];
            if (x < 4) {
                p[0] = p[1] = p[2] = 255;
            } else if (x < 6) {
                p[0] = 255;
                p[1] = p[2] = 0;
            } else {
                p[0] = p[1] = 0;
                p[2] = 255;
            }
            p[3] = 255;
        }
    const engine::AtlasPageView pages[] = {{8, 4, page}};
    const engine::AtlasFrameInfo frames[] = {{"square", 0, {0, 0, 4, 4}, {0.5f, 0.5f}, 4},
                                             {"halves", 0, {4, 0, 4, 4}, {0.5f, 0.5f}, 4}};
    std::string error;
    ASSERT_TRUE(atlas.Load(pages, frames, error)) << error;
}

// A small world drawn offscreen: a camera at the origin showing 10 world
// units of height on a 180 x 320 target, so 32 pixels per unit.
class WorldFixture : public ::testing::Test {
  protected:
    static constexpr int kWidth = 180, kHeight = 320;
    static constexpr float kPixelsPerUnit = 32;
    static constexpr engine::Color kBackground = engine::Color::FromBytes(20, 40, 60);

    void SetUp() override { MakeTarget(kWidth, kHeight); }

    void MakeTarget(int width, int height) {
        scene.reset();
        atlas.reset();
        std::string error;
        device = engine::SdlRenderDevice::CreateOffscreen(width, height, error);
        ASSERT_TRUE(device) << error;
        atlas = std::make_unique<engine::SpriteAtlasTexture>(*device);
        LoadTestAtlas(*atlas);
        scene = std::make_unique<engine::SceneRenderer>(*device);
        scene->SetSprites(atlas.get());
        engine.renderHook = [this](engine::Engine& e) { scene->Render(e); };
        if (!camera) {
            engine::GameObject& o = engine.CreateGameObject("Main Camera");
            o.SetTag("MainCamera");
            camera = &o.AddComponent<engine::Camera>();
            camera->backgroundColor = kBackground;
        }
    }

    template <typename T>
    T& Add(const char* name, engine::Vec2 position) {
        engine::GameObject& o = engine.CreateGameObject(name);
        o.transform().SetPosition(position);
        return o.AddComponent<T>();
    }

    // Draws without running a frame.
    Frame Draw() {
        scene->Render(engine);
        return Frame(*device);
    }
    // Runs a frame (its render hook draws) and reads what it drew.
    Frame Step(double seconds = 1.0 / 60) {
        engine.RunFrame(seconds);
        return Frame(*device);
    }

    // The target pixel at a world point (viewport filling the target).
    static int Px(float worldX) { return static_cast<int>(kWidth / 2 + worldX * kPixelsPerUnit); }
    static int Py(float worldY) { return static_cast<int>(kHeight / 2 - worldY * kPixelsPerUnit); }

    engine::Engine engine;
    engine::Camera* camera = nullptr;
    std::unique_ptr<engine::SdlRenderDevice> device;
    std::unique_ptr<engine::SpriteAtlasTexture> atlas;
    std::unique_ptr<engine::SceneRenderer> scene;
};

struct PngSize {
    bool valid = false;
    uint32_t width = 0, height = 0;
};

// Reads a PNG file's signature and the size in its IHDR chunk.
inline PngSize ReadPngSize(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    unsigned char h[24] = {};
    if (!in.read(reinterpret_cast<char*>(h), sizeof h)) return {};
    const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (!std::equal(signature, signature + 8, h) || std::string(h + 12, h + 16) != "IHDR")
        return {};
    const auto be32 = [&](int at) {
        return static_cast<uint32_t>(h[at]) << 24 | static_cast<uint32_t>(h[at + 1]) << 16 |
               static_cast<uint32_t>(h[at + 2]) << 8 | h[at + 3];
    };
    return {true, be32(16), be32(20)};
}

}  // namespace render_test
