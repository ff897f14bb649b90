#pragma once
// The RenderDevice over SDL2's renderer. Made either on a window (GPU
// renderer when there is one, vsync asked for) or offscreen: SDL's software
// renderer drawing into a surface of its own, which needs no display at all.
// Both run the same drawing code. Textures take straight-alpha RGBA8 (bytes
// R, G, B, A in memory), blend with straight alpha and filter linearly.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/render/RenderDevice.h"
#include "platform/sdl/SoftwareTriangleSplitter.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;
struct SDL_Vertex;

namespace engine {

class SdlRenderDevice final : public RenderDevice {
  public:
    // A renderer for the window (not owned; it must outlive the device).
    // Returns nullptr with the reason in `error` when none can be made.
    static std::unique_ptr<SdlRenderDevice> CreateForWindow(SDL_Window* window, std::string& error);
    // A software renderer on a width x height surface of its own.
    static std::unique_ptr<SdlRenderDevice> CreateOffscreen(int width, int height,
                                                            std::string& error);

    ~SdlRenderDevice() override;
    SdlRenderDevice(const SdlRenderDevice&) = delete;
    SdlRenderDevice& operator=(const SdlRenderDevice&) = delete;

    int targetWidth() const override;
    int targetHeight() const override;

    TextureId CreateTexture(int width, int height, std::span<const uint8_t> rgba) override;
    void UpdateTexture(TextureId texture, std::span<const uint8_t> rgba) override;
    void DestroyTexture(TextureId texture) override;

    void BeginFrame(Color clear) override;
    void DrawGeometry(TextureId texture, std::span<const RenderVertex> vertices,
                      std::span<const int> indices) override;
    void FillRect(RectI rect, Color color) override;
    void SetClipRect(const RectI* rect) override;
    bool ReadPixels(std::vector<uint8_t>& rgba) override;
    // Offscreen, the target itself, turned to RGBA in place for the visit
    // and back after it.
    bool VisitOpaquePixels(const PixelVisitor& visit) override;
    void Present() override;

    // What SDL calls the renderer ("opengl", "software", ...).
    const char* rendererName() const { return m_name.c_str(); }
    // Whether the renderer reports vsync; not a promise that it is honoured
    // (SDL's offscreen video driver reports it and ignores it).
    bool reportsVsync() const { return m_vsync; }
    // For SDL-side code of the engine layer (never game code).
    SDL_Renderer* sdlRenderer() const { return m_renderer; }

  private:
    struct Texture {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        // For copies (m_copiesQuads): one flag per kTile x kTile block of
        // texels, set when every texel of the block is opaque.
        std::vector<bool> opaqueTiles;
    };
    static constexpr int kTile = 8;
    static void FindOpaqueTiles(Texture& t, std::span<const uint8_t> rgba);
    static bool IsOpaque(const Texture& t, int x, int y, int w, int h);

    SdlRenderDevice(SDL_Renderer* renderer, SDL_Surface* ownSurface);

    SDL_Renderer* m_renderer = nullptr;
    SDL_Surface* m_surface = nullptr;  // offscreen only
    std::string m_name;
    bool m_vsync = false;
    std::unordered_map<TextureId, Texture> m_textures;
    TextureId m_nextTexture = 1;  // ids are never reused, so a stale one finds nothing
    std::vector<SDL_Vertex> m_scratch;
    // The software renderer draws axis-aligned textured quads as copies of
    // texture rectangles (see DrawGeometry).
    bool m_copiesQuads = false;
    // Large triangles go to the software renderer in pieces it can draw.
    SoftwareTriangleSplitter m_splitter;
    struct Copy;  // defined with the SDL types it holds
    std::vector<Copy> m_copies;
};

}  // namespace engine
