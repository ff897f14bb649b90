#pragma once
// The picture atlas on the GPU: each page uploaded once as a texture, and
// every sprite findable by name with its texture coordinates and world size.
// Loads the game's sprites (packed here, each page uploaded as it is
// filled), a packed Atlas, or any pages of RGBA pixels with one frame per
// sprite (tests, tools).
#include <map>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/RenderDevice.h"

namespace engine {

class Atlas;
struct AtlasOptions;
struct Sprite;

// 9-slice borders in pixels of a sprite; all zero: no slicing. World
// sprites ignore them; the UI uses them.
struct SpriteBorders {
    int left = 0, right = 0, top = 0, bottom = 0;
};

// One page of packed pictures: straight-alpha RGBA8, rows from the top.
struct AtlasPageView {
    int width = 0;
    int height = 0;
    std::span<const uint8_t> rgba;
};

// Where one sprite lies in the atlas.
struct AtlasFrameInfo {
    std::string name;
    int page = 0;
    RectI rect;                 // page pixels, origin top-left
    Vec2 pivot{0.5f, 0.5f};     // fraction of the sprite from its bottom-left corner
    float pixelsPerUnit = 128;  // sprite pixels per world unit
    SpriteBorders borders{};
};

// A sprite ready to draw.
struct SpriteFrame {
    TextureId texture = 0;
    Vec2 uvMin;  // top-left corner of the sprite on its texture
    Vec2 uvMax;  // bottom-right corner
    int pixelWidth = 0;
    int pixelHeight = 0;
    Vec2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 128;
    SpriteBorders borders{};

    Vec2 WorldSize() const {
        return {static_cast<float>(pixelWidth) / pixelsPerUnit,
                static_cast<float>(pixelHeight) / pixelsPerUnit};
    }
};

class SpriteAtlasTexture {
  public:
    explicit SpriteAtlasTexture(RenderDevice& device) : m_device(device) {}
    ~SpriteAtlasTexture();
    SpriteAtlasTexture(const SpriteAtlasTexture&) = delete;
    SpriteAtlasTexture& operator=(const SpriteAtlasTexture&) = delete;

    // Uploads the pages and indexes the frames, replacing whatever was loaded
    // before. On failure (a page whose pixel count does not match its size, a
    // failed upload, a frame naming a missing page, lying outside its page,
    // with a non-positive pixelsPerUnit or a duplicate name) nothing is kept,
    // `error` names the culprit and false is returned.
    bool Load(std::span<const AtlasPageView> pages, std::span<const AtlasFrameInfo> frames,
              std::string& error);
    // The same for a packed atlas.
    bool Load(const Atlas& atlas, std::string& error);
    // Packs the sprites (as Atlas::Build) and uploads each page as soon as
    // it is filled: the sprites' pixels go as they are placed and a page's
    // pixels once it is a texture, so with pages smaller than the whole set
    // the pictures are never in memory twice over. The same failures as
    // above, and the packer's (an empty or duplicate name, a sprite too
    // large for a page, bad options).
    bool Load(std::vector<Sprite>&& sprites, const AtlasOptions& options, std::string& error);

    // The sprite of that name, or nullptr. An unknown name is logged as a
    // warning the first time it is asked for, so a typo in a level shows up
    // once instead of every frame.
    const SpriteFrame* Find(std::string_view name) const;
    bool Contains(std::string_view name) const { return m_frames.find(name) != m_frames.end(); }

    // Every sprite by name (for filling the UI's sprite table from the same
    // textures).
    const std::map<std::string, SpriteFrame, std::less<>>& sprites() const { return m_frames; }
    size_t spriteCount() const { return m_frames.size(); }
    size_t pageCount() const { return m_textures.size(); }

  private:
    void Release();
    // Uploads page `index` as the next texture; false with `error` set.
    bool UploadPage(size_t index, const AtlasPageView& page, std::string& error);
    // Indexes the frames on the pages uploaded; false with `error` set.
    bool IndexFrames(std::span<const AtlasFrameInfo> frames, std::span<const AtlasPageView> pages,
                     std::string& error);

    RenderDevice& m_device;
    std::vector<TextureId> m_textures;
    std::map<std::string, SpriteFrame, std::less<>> m_frames;
    mutable std::set<std::string, std::less<>> m_warnedNames;
};

}  // namespace engine
