// The cost of drawing a frame of level 24 at 1080 x 1920 in SDL's software
// renderer offscreen, through the game's renderers (world, then UI), beside
// bare SDL drawing the same triangles with the same textures: the calls of
// one of the game's frames are recorded and replayed straight into SDL, in
// the same run on the same renderer. vs_bare is the game's frame over the
// replay; frame_ms is the game's whole frame (its logic included).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <unordered_map>
#include <vector>

#include "SilentAudio.h"
#include "app/GameAssets.h"
#include "app/GameBoot.h"
#include "app/GamePicture.h"
#include "data/UtilsGame.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/sdl/SdlRenderDevice.h"

namespace {

using namespace engine;
using namespace kelvadi;

// Clamping comes first because converting an out-of-range float to uint8_t is undefined. Adding
// 0.5 turns the cast's truncation into rounding: 0.5 gives 127.5 + 0.5 = 128, and 1.0 gives 255.5,
// cut to 255.
uint8_t ToByte(float v) {
    return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// Passes everything to the SDL device, and keeps what bare SDL needs to draw
// the same: each texture's pixels, and while recording, the frame's calls.
class RecordingDevice final : public RenderDevice {
  public:
    struct Call {
        // Geometry is the default, so DrawGeometry leaves the kind alone; the other recording
        // methods set it. Only the fields that belong to the kind are filled: rect for Fill and
        // Clip, color for Fill.
        enum class Kind { Geometry, Fill, Clip, NoClip } kind = Kind::Geometry;
        TextureId texture = 0;
        std::vector<SDL_Vertex> vertices;
        std::vector<int> indices;
        RectI rect;
        Color color;
    };
    struct Pixels {
        int width = 0, height = 0;
        std::vector<uint8_t> rgba;
    };

    explicit RecordingDevice(SdlRenderDevice& inner) : m_inner(inner) {}

    int targetWidth() const override { return m_inner.targetWidth(); }
    int targetHeight() const override { return m_inner.targetHeight(); }
    // The pixels are kept whether or not a frame is being recorded, because a texture drawn in the
    // recorded frame may have been created long before it. An id of 0 gets no entry: the replay
    // takes 0 to mean no texture.
    TextureId CreateTexture(int width, int height, std::span<const uint8_t> rgba) override {
        const TextureId id = m_inner.CreateTexture(width, height, rgba);
        if (id) pixels[id] = {width, height, {rgba.begin(), rgba.end()}};
        return id;
    }
    void UpdateTexture(TextureId texture, std::span<const uint8_t> rgba) override {
        m_inner.UpdateTexture(texture, rgba);
        // Width and height stay as created, so the new data must cover the whole texture:
        // BareFrame later uploads that full size from this copy.
        if (auto it = pixels.find(texture); it != pixels.end())
            it->second.rgba.assign(rgba.begin(), rgba.end());
    }
    void DestroyTexture(TextureId texture) override {
        m_inner.DestroyTexture(texture);
        pixels.erase(texture);
    }
    void BeginFrame(Color clear) override {
        m_inner.BeginFrame(clear);
        // Starting a frame drops the calls of the one before, so the list holds a single frame.
        // The clear colour is kept apart, as it has no Call of its own.
        if (recording) {
            calls.clear();
            clearColor = clear;
        }
    }
    void DrawGeometry(TextureId texture, std::span<const RenderVertex> vertices,
                      std::span<const int> indices) override {
        m_inner.DrawGeometry(texture, vertices, indices);
        // The spans are only views of the caller's data, so the call is copied. Colours become
        // bytes here, which keeps that conversion out of the replay's time for geometry.
        if (!recording) return;
        Call c;
        c.texture = texture;
        for (const RenderVertex& v : vertices)
            c.vertices.push_back(
                {{v.position.x, v.position.y},
                 {ToByte(v.color.r), ToByte(v.color.g), ToByte(v.color.b), ToByte(v.color.a)},
                 {v.uv.x, v.uv.y}});
        c.indices.assign(indices.begin(), indices.end());
        calls.push_back(std::move(c));
    }
    void FillRect(RectI rect, Color color) override {
        m_inner.FillRect(rect, color);
        if (!recording) return;
        Call c;
        c.kind = Call::Kind::Fill;
        c.rect = rect;
        c.color = color;
        calls.push_back(std::move(c));
    }
    void SetClipRect(const RectI* rect) override {
        m_inner.SetClipRect(rect);
        if (!recording) return;
        Call c;
        // A null rect means that clipping is off, and is recorded as a kind of its own; otherwise
        // the rect is copied by value, so the pointer isn't kept.
        c.kind = rect ? Call::Kind::Clip : Call::Kind::NoClip;
        if (rect) c.rect = *rect;
        calls.push_back(std::move(c));
    }
    bool ReadPixels(std::vector<uint8_t>& rgba) override { return m_inner.ReadPixels(rgba); }
    void Present() override { m_inner.Present(); }

    // Switch this on before BeginFrame, which empties the list and takes the clear colour.
    bool recording = false;
    Color clearColor;
    std::vector<Call> calls;
    std::unordered_map<TextureId, Pixels> pixels;

  private:
    // Borrowed: the SDL device must outlive this wrapper.
    SdlRenderDevice& m_inner;
};

// The recorded frame drawn by bare SDL: its own textures made from the same
// pixels, the same triangles, fills and clips, then a present.
class BareFrame {
  public:
    // Textures are uploaded once, here, so construct this after the frame has been recorded. The
    // calls and clear colour are read through the reference at each Draw, so the recorder must
    // outlive this object.
    BareFrame(SDL_Renderer* renderer, const RecordingDevice& recorded)
        : m_renderer(renderer), m_recorded(recorded) {
        for (const auto& [id, p] : recorded.pixels) {
            SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888,
                                               SDL_TEXTUREACCESS_STATIC, p.width, p.height);
            SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
            // The last argument is the length of a row in bytes, four for each pixel: a texture
            // 256 wide has rows of 1024.
            SDL_UpdateTexture(t, nullptr, p.rgba.data(), p.width * 4);
            m_textures[id] = t;
        }
    }
    ~BareFrame() {
        for (auto& [id, t] : m_textures) SDL_DestroyTexture(t);
    }
    void Draw() {
        const Color c = m_recorded.clearColor;
        // The previous frame may have ended with a clip set, which would cut off the first calls
        // of this one.
        SDL_RenderSetClipRect(m_renderer, nullptr);
        SDL_SetRenderDrawColor(m_renderer, ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a));
        SDL_RenderClear(m_renderer);
        for (const RecordingDevice::Call& call : m_recorded.calls) {
            using Kind = RecordingDevice::Call::Kind;
            switch (call.kind) {
                case Kind::Geometry:
                    // Texture 0 draws with the vertex colours alone. SDL refuses an index count
                    // that isn't a multiple of three, so a leftover is dropped: 7 / 3 * 3 = 6.
                    SDL_RenderGeometry(
                        m_renderer, call.texture ? m_textures[call.texture] : nullptr,
                        call.vertices.data(), static_cast<int>(call.vertices.size()),
                        call.indices.data(), static_cast<int>(call.indices.size() / 3 * 3));
                    break;
                case Kind::Fill: {
                    const Color f = call.color;
                    SDL_SetRenderDrawColor(m_renderer, ToByte(f.r), ToByte(f.g), ToByte(f.b),
                                           ToByte(f.a));
                    const SDL_Rect r{call.rect.x, call.rect.y, call.rect.w, call.rect.h};
                    SDL_RenderFillRect(m_renderer, &r);
                    break;
                }
                case Kind::Clip: {
                    const SDL_Rect r{call.rect.x, call.rect.y, call.rect.w, call.rect.h};
                    SDL_RenderSetClipRect(m_renderer, &r);
                    break;
                }
                case Kind::NoClip:
                    SDL_RenderSetClipRect(m_renderer, nullptr);
                    break;
            }
        }
        // SDL may queue draw commands until it has to flush them; presenting brings the actual
        // rasterizing into the measured time.
        SDL_RenderPresent(m_renderer);
    }

  private:
    SDL_Renderer* m_renderer;
    const RecordingDevice& m_recorded;
    std::unordered_map<TextureId, SDL_Texture*> m_textures;
};

using Clock = std::chrono::steady_clock;

void BM_Render_Level(benchmark::State& state) {
    constexpr int kWidth = 1080, kHeight = 1920;
    std::string error;
    std::unique_ptr<SdlRenderDevice> sdl = SdlRenderDevice::CreateOffscreen(kWidth, kHeight, error);
    if (!sdl) {
        state.SkipWithError(("no offscreen renderer: " + error).c_str());
        return;
    }
    RecordingDevice device(*sdl);
    Log::SetEnabled(false);
    GameAssets assets{KELVADI_ASSET_DIR};
    GameBootOptions boot;
    boot.audio = std::make_unique<SilentAudio>();
    boot.main.playLevel = 24;
    boot.screenSize = std::pair{kWidth, kHeight};
    // No scene is loaded at boot, so that setInstall runs before Main is loaded below.
    boot.firstScene.clear();
    auto game = std::make_unique<GameBoot>(assets, std::move(boot));
    Engine& engine = game->engine();
    UtilsGame::setInstall();
    engine.LoadScene("Main");
    // The picture draws through the recorder from the start, so the pixels of its textures are
    // captured as they are created.
    auto picture = std::make_unique<GamePicture>(engine, device);
    if (!picture->Attach(error)) {
        state.SkipWithError(("no picture: " + error).c_str());
        return;
    }
    for (int i = 0; i < 120; ++i) engine.RunFrame(1.0 / 60);  // the level in, at rest

    int64_t frames = 0;
    const Clock::time_point start = Clock::now();
    for (auto _ : state) {
        engine.RunFrame(1.0 / 60);
        ++frames;
    }
    const double gameMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count() /
                          static_cast<double>(std::max<int64_t>(frames, 1));

    // Recording stays off during the timed loop, so copying calls doesn't count in frame_ms. One
    // extra frame is recorded afterwards; with the level at rest it stands for the timed ones.
    device.recording = true;
    engine.RunFrame(1.0 / 60);
    device.recording = false;
    size_t triangles = 0;
    for (const auto& c : device.calls) triangles += c.indices.size() / 3;
    BareFrame bare(sdl->sdlRenderer(), device);
    bare.Draw();  // warm
    // The replay count follows the timed frames within bounds: 3 frames give 10 replays, 1000 give
    // 200.
    const int bareFrames = static_cast<int>(std::clamp<int64_t>(frames, 10, 200));
    const Clock::time_point bareStart = Clock::now();
    for (int i = 0; i < bareFrames; ++i) bare.Draw();
    const double bareMs =
        std::chrono::duration<double, std::milli>(Clock::now() - bareStart).count() / bareFrames;

    state.counters["frame_ms"] = gameMs;
    state.counters["bare_ms"] = bareMs;
    // The numerator includes the game's logic, so the ratio isn't drawing overhead alone: 6 ms
    // against 4 ms gives 1.5.
    state.counters["vs_bare"] = gameMs / bareMs;
    state.counters["draw_calls"] = static_cast<double>(device.calls.size());
    state.counters["triangles"] = static_cast<double>(triangles);
    // The picture was built on the game's engine, so it goes first. Both are torn down here, while
    // logging is still off.
    picture.reset();
    game.reset();
    Log::SetEnabled(true);
}
BENCHMARK(BM_Render_Level)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
