#include "platform/sdl/SdlRenderDevice.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/core/Log.h"

namespace engine {

namespace {

Uint8 ToByte(float v) {
    return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// Bytes R, G, B, A in memory on every platform (ABGR8888 on little-endian).
constexpr Uint32 kPixelFormat = SDL_PIXELFORMAT_RGBA32;

// A texel edge given as a texture coordinate, when it falls on one.
bool OnTexel(float uv, int size, int& texel) {
    const float t = uv * static_cast<float>(size);
    texel = static_cast<int>(std::lround(t));
    return std::fabs(t - static_cast<float>(texel)) < 1e-3f;
}

// The quads the world and UI renderers lay out (four corners: the first at
// uvMin, the next along u, then uvMax, then back along v; indices 0 1 2 0 2
// 3 from `base`; one colour) whose edges run along the axes and whose
// texture rectangle falls on texels: what a plain copy of a texture
// rectangle draws. SDL's software renderer copies rectangles many times
// faster than it fills triangles.
bool AsCopy(std::span<const RenderVertex> vertices, std::span<const int> indices, size_t quad,
            int textureWidth, int textureHeight, SDL_Rect& src, SDL_FRect& dst,
            SDL_RendererFlip& flip) {
    const int* idx = indices.data() + quad * 6;
    const int base = idx[0];
    if (base < 0 || static_cast<size_t>(base) + 4 > vertices.size() || idx[1] != base + 1 ||
        idx[2] != base + 2 || idx[3] != base || idx[4] != base + 2 || idx[5] != base + 3)
        return false;
    const RenderVertex* v = vertices.data() + base;
    if (!(v[0].color == v[1].color && v[0].color == v[2].color && v[0].color == v[3].color))
        return false;
    if (v[0].position.y != v[1].position.y || v[2].position.y != v[3].position.y ||
        v[1].position.x != v[2].position.x || v[0].position.x != v[3].position.x)
        return false;
    if (v[0].uv.y != v[1].uv.y || v[2].uv.y != v[3].uv.y || v[1].uv.x != v[2].uv.x ||
        v[0].uv.x != v[3].uv.x)
        return false;
    int u0, u1, t0, t1;
    if (!OnTexel(v[0].uv.x, textureWidth, u0) || !OnTexel(v[1].uv.x, textureWidth, u1) ||
        !OnTexel(v[0].uv.y, textureHeight, t0) || !OnTexel(v[3].uv.y, textureHeight, t1) ||
        u0 == u1 || t0 == t1)
        return false;
    const float dx = v[1].position.x - v[0].position.x, dy = v[3].position.y - v[0].position.y;
    if (dx == 0 || dy == 0) return false;
    src = {std::min(u0, u1), std::min(t0, t1), std::abs(u1 - u0), std::abs(t1 - t0)};
    dst = {std::min(v[0].position.x, v[1].position.x), std::min(v[0].position.y, v[3].position.y),
           std::fabs(dx), std::fabs(dy)};
    int f = SDL_FLIP_NONE;
    if ((dx > 0) != (u1 > u0)) f |= SDL_FLIP_HORIZONTAL;
    if ((dy > 0) != (t1 > t0)) f |= SDL_FLIP_VERTICAL;
    flip = static_cast<SDL_RendererFlip>(f);
    return true;
}

}  // namespace

struct SdlRenderDevice::Copy {
    SDL_Rect src;
    SDL_FRect dst;
    SDL_RendererFlip flip;
    Color color;
};

SdlRenderDevice::SdlRenderDevice(SDL_Renderer* renderer, SDL_Surface* ownSurface)
    : m_renderer(renderer), m_surface(ownSurface) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) == 0) {
        m_name = info.name ? info.name : "";
        m_vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    }
    m_copiesQuads = m_name == "software";
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
}

std::unique_ptr<SdlRenderDevice> SdlRenderDevice::CreateForWindow(SDL_Window* window,
                                                                  std::string& error) {
    // Linear filtering for every texture made from now on.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    // SDL shows a software renderer's window surface through a GPU renderer
    // whenever it can make one: for a picture the CPU drew, that loads the
    // whole GL stack (without a GPU, a software GL of some 60 MiB). The
    // window's own framebuffer shows it as well. (An environment variable
    // naming the hint still decides.)
    const char* asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    if (asked && SDL_strcasecmp(asked, "software") == 0)
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) {
        const std::string first = SDL_GetError();
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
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
    Texture& t = m_textures[id] = {texture, width, height, {}};
    if (m_copiesQuads) FindOpaqueTiles(t, rgba);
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
    if (m_copiesQuads) FindOpaqueTiles(it->second, rgba);
}

void SdlRenderDevice::FindOpaqueTiles(Texture& t, std::span<const uint8_t> rgba) {
    const int tilesX = (t.width + kTile - 1) / kTile, tilesY = (t.height + kTile - 1) / kTile;
    t.opaqueTiles.assign(static_cast<size_t>(tilesX) * static_cast<size_t>(tilesY), true);
    for (int y = 0; y < t.height; ++y) {
        const uint8_t* row =
            rgba.data() + static_cast<size_t>(y) * static_cast<size_t>(t.width) * 4;
        const size_t tileRow = static_cast<size_t>(y / kTile) * static_cast<size_t>(tilesX);
        for (int x = 0; x < t.width; ++x)
            if (row[x * 4 + 3] != 255)
                t.opaqueTiles[tileRow + static_cast<size_t>(x / kTile)] = false;
    }
}

bool SdlRenderDevice::IsOpaque(const Texture& t, int x, int y, int w, int h) {
    if (t.opaqueTiles.empty() || w <= 0 || h <= 0) return false;
    const int tilesX = (t.width + kTile - 1) / kTile;
    const int x0 = std::max(0, x) / kTile, x1 = (std::min(t.width, x + w) - 1) / kTile;
    const int y0 = std::max(0, y) / kTile, y1 = (std::min(t.height, y + h) - 1) / kTile;
    for (int ty = y0; ty <= y1; ++ty)
        for (int tx = x0; tx <= x1; ++tx)
            if (!t.opaqueTiles[static_cast<size_t>(ty) * static_cast<size_t>(tilesX) +
                               static_cast<size_t>(tx)])
                return false;
    return true;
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
    const Texture* known = nullptr;
    if (texture != 0) {
        auto it = m_textures.find(texture);
        if (it == m_textures.end()) return;  // destroyed: nothing to draw with
        sdlTexture = it->second.texture;
        known = &it->second;
    }
    if (known && m_copiesQuads && indices.size() % 6 == 0) {
        // Every quad a copy, or the triangles as they came.
        const size_t quads = indices.size() / 6;
        m_copies.clear();
        for (size_t q = 0; q < quads; ++q) {
            Copy c;
            if (!AsCopy(vertices, indices, q, known->width, known->height, c.src, c.dst, c.flip))
                break;
            c.color = vertices[static_cast<size_t>(indices[q * 6])].color;
            m_copies.push_back(c);
        }
        if (m_copies.size() == quads) {
            for (const Copy& c : m_copies) {
                SDL_SetTextureColorMod(sdlTexture, ToByte(c.color.r), ToByte(c.color.g),
                                       ToByte(c.color.b));
                SDL_SetTextureAlphaMod(sdlTexture, ToByte(c.color.a));
                // Over an opaque rectangle blending changes nothing, and
                // without it a scaled copy goes straight to the target
                // instead of through a scaled scratch copy first.
                const bool opaque = ToByte(c.color.a) == 255 &&
                                    IsOpaque(*known, c.src.x, c.src.y, c.src.w, c.src.h);
                if (opaque) SDL_SetTextureBlendMode(sdlTexture, SDL_BLENDMODE_NONE);
                SDL_RenderCopyExF(m_renderer, sdlTexture, &c.src, &c.dst, 0, nullptr, c.flip);
                if (opaque) SDL_SetTextureBlendMode(sdlTexture, SDL_BLENDMODE_BLEND);
            }
            SDL_SetTextureColorMod(sdlTexture, 255, 255, 255);
            SDL_SetTextureAlphaMod(sdlTexture, 255);
            return;
        }
    }
    if (m_copiesQuads &&
        m_splitter.Split(vertices, indices, known ? known->width : 0, known ? known->height : 0)) {
        vertices = m_splitter.vertices();
        indices = m_splitter.indices();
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
    const Uint8 alpha = ToByte(color.a);
    SDL_SetRenderDrawColor(m_renderer, ToByte(color.r), ToByte(color.g), ToByte(color.b), alpha);
    const SDL_Rect r{rect.x, rect.y, rect.w, rect.h};
    // An opaque colour blended over anything is that colour, but SDL's
    // software renderer blends a fill pixel by pixel whatever its alpha: a
    // plain fill writes the same pixels many times faster (a full-screen
    // fill at 1080 x 1920 was a third of a level's frame).
    if (alpha == 255) SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
    SDL_RenderFillRect(m_renderer, &r);
    if (alpha == 255) SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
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

bool SdlRenderDevice::VisitOpaquePixels(const PixelVisitor& visit) {
    if (!m_surface || SDL_BYTEORDER != SDL_LIL_ENDIAN ||
        m_surface->format->format != SDL_PIXELFORMAT_ARGB8888)
        return RenderDevice::VisitOpaquePixels(visit);
    SDL_RenderFlush(m_renderer);  // every queued draw into the surface first
    if (SDL_LockSurface(m_surface) != 0) {
        Log::Error("the offscreen frame could not be locked: {}", SDL_GetError());
        return false;
    }
    auto* rows = static_cast<uint8_t*>(m_surface->pixels);
    const size_t pitch = static_cast<size_t>(m_surface->pitch);
    // ARGB8888 is B, G, R, A in memory: swapping B and R gives R, G, B, A.
    const auto swapRedAndBlue = [&](bool opaque) {
        for (int y = 0; y < m_surface->h; ++y) {
            uint8_t* p = rows + static_cast<size_t>(y) * pitch;
            for (int x = 0; x < m_surface->w; ++x, p += 4) {
                std::swap(p[0], p[2]);
                if (opaque) p[3] = 255;
            }
        }
    };
    swapRedAndBlue(true);
    const bool visited = visit(rows, pitch);
    swapRedAndBlue(false);
    SDL_UnlockSurface(m_surface);
    return visited;
}

void SdlRenderDevice::Present() {
    SDL_RenderPresent(m_renderer);
}

}  // namespace engine
