#include "platform/sdl/SdlRenderDevice.h"

#include <SDL.h>

#include <algorithm>

#include "platform/core/Log.h"

namespace engine {

namespace {

Uint8 ToByte(float v) {
    return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// Bytes R, G, B, A in memory on every platform (ABGR8888 on little-endian).
constexpr Uint32 kPixelFormat = SDL_PIXELFORMAT_RGBA32;

}  // namespace

SdlRenderDevice::SdlRenderDevice(SDL_Renderer* renderer, SDL_Surface* ownSurface)
    : m_renderer(renderer), m_surface(ownSurface) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) == 0) {
        m_name = info.name ? info.name : "";
        m_vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    }
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
}

std::unique_ptr<SdlRenderDevice> SdlRenderDevice::CreateForWindow(SDL_Window* window,
                                                                  std::string& error) {
    // Linear filtering for every texture made from now on.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) {
        const std::string first = SDL_GetError();
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        if (!renderer) {
            error = "no renderer for the window (" + first + "; software: " + SDL_GetError() + ")";
            return nullptr;
        }
    }
    return std::unique_ptr<SdlRenderDevice>(new SdlRenderDevice(renderer, nullptr));
}

std::unique_ptr<SdlRenderDevice> SdlRenderDevice::CreateOffscreen(int width, int height,
                                                                  std::string& error) {
    if (width <= 0 || height <= 0) {
        error = "an offscreen target needs a positive size, got " + std::to_string(width) + "x" +
                std::to_string(height);
        return nullptr;
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    // ARGB8888 is the format SDL's software blitters are fastest on.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        error = std::string("no offscreen surface: ") + SDL_GetError();
        return nullptr;
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        error = std::string("no software renderer: ") + SDL_GetError();
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return std::unique_ptr<SdlRenderDevice>(new SdlRenderDevice(renderer, surface));
}

SdlRenderDevice::~SdlRenderDevice() {
    for (auto& [id, t] : m_textures) SDL_DestroyTexture(t.texture);
    m_textures.clear();
    SDL_DestroyRenderer(m_renderer);
    if (m_surface) SDL_FreeSurface(m_surface);
}

int SdlRenderDevice::targetWidth() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(m_renderer, &w, &h);
    return w;
}

int SdlRenderDevice::targetHeight() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(m_renderer, &w, &h);
    return h;
}

TextureId SdlRenderDevice::CreateTexture(int width, int height, std::span<const uint8_t> rgba) {
    if (width <= 0 || height <= 0 ||
        rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
        Log::Error("texture {}x{} given {} bytes of pixels", width, height, rgba.size());
        return 0;
    }
    SDL_Texture* texture =
        SDL_CreateTexture(m_renderer, kPixelFormat, SDL_TEXTUREACCESS_STATIC, width, height);
    if (!texture) {
        Log::Error("texture {}x{} could not be made: {}", width, height, SDL_GetError());
        return 0;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    if (SDL_UpdateTexture(texture, nullptr, rgba.data(), width * 4) != 0) {
        Log::Error("texture {}x{} could not be filled: {}", width, height, SDL_GetError());
        SDL_DestroyTexture(texture);
        return 0;
    }
    const TextureId id = m_nextTexture++;
    m_textures[id] = {texture, width, height};
    return id;
}

void SdlRenderDevice::UpdateTexture(TextureId id, std::span<const uint8_t> rgba) {
    auto it = m_textures.find(id);
    if (it == m_textures.end()) return;
    const Texture& t = it->second;
    if (rgba.size() != static_cast<size_t>(t.width) * static_cast<size_t>(t.height) * 4) {
        Log::Error("texture {}x{} updated with {} bytes of pixels", t.width, t.height, rgba.size());
        return;
    }
    SDL_UpdateTexture(t.texture, nullptr, rgba.data(), t.width * 4);
}

void SdlRenderDevice::DestroyTexture(TextureId id) {
    auto it = m_textures.find(id);
    if (it == m_textures.end()) return;
    SDL_DestroyTexture(it->second.texture);
    m_textures.erase(it);
}

void SdlRenderDevice::BeginFrame(Color clear) {
    SDL_RenderSetClipRect(m_renderer, nullptr);
    SDL_SetRenderDrawColor(m_renderer, ToByte(clear.r), ToByte(clear.g), ToByte(clear.b),
                           ToByte(clear.a));
    SDL_RenderClear(m_renderer);
}

void SdlRenderDevice::DrawGeometry(TextureId texture, std::span<const RenderVertex> vertices,
                                   std::span<const int> indices) {
    if (vertices.empty() || indices.size() < 3) return;
    SDL_Texture* sdlTexture = nullptr;
    if (texture != 0) {
        auto it = m_textures.find(texture);
        if (it == m_textures.end()) return;  // destroyed: nothing to draw with
        sdlTexture = it->second.texture;
    }
    m_scratch.resize(vertices.size());
    for (size_t i = 0; i < vertices.size(); ++i) {
        const RenderVertex& v = vertices[i];
        m_scratch[i].position = {v.position.x, v.position.y};
        m_scratch[i].color = {ToByte(v.color.r), ToByte(v.color.g), ToByte(v.color.b),
                              ToByte(v.color.a)};
        m_scratch[i].tex_coord = {v.uv.x, v.uv.y};
    }
    if (SDL_RenderGeometry(m_renderer, sdlTexture, m_scratch.data(),
                           static_cast<int>(m_scratch.size()), indices.data(),
                           static_cast<int>(indices.size() / 3 * 3)) != 0) {
        // Bad indices are the caller's bug; report it without flooding.
        static bool reported = false;
        if (!reported) Log::Error("drawing triangles failed: {}", SDL_GetError());
        reported = true;
    }
}

void SdlRenderDevice::FillRect(RectI rect, Color color) {
    if (rect.w <= 0 || rect.h <= 0) return;
    SDL_SetRenderDrawColor(m_renderer, ToByte(color.r), ToByte(color.g), ToByte(color.b),
                           ToByte(color.a));
    const SDL_Rect r{rect.x, rect.y, rect.w, rect.h};
    SDL_RenderFillRect(m_renderer, &r);
}

void SdlRenderDevice::SetClipRect(const RectI* rect) {
    if (!rect) {
        SDL_RenderSetClipRect(m_renderer, nullptr);
        return;
    }
    const SDL_Rect r{rect->x, rect->y, std::max(0, rect->w), std::max(0, rect->h)};
    SDL_RenderSetClipRect(m_renderer, &r);
}

bool SdlRenderDevice::ReadPixels(std::vector<uint8_t>& rgba) {
    const int w = targetWidth(), h = targetHeight();
    if (w <= 0 || h <= 0) return false;
    rgba.resize(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    const bool ok =
        SDL_RenderReadPixels(m_renderer, nullptr, kPixelFormat, rgba.data(), w * 4) == 0;
    if (!ok) Log::Error("reading the frame's pixels failed: {}", SDL_GetError());
    return ok;
}

void SdlRenderDevice::Present() {
    SDL_RenderPresent(m_renderer);
}

}  // namespace engine
