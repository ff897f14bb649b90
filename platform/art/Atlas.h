#pragma once
// Named sprites packed into texture pages. Each page is an RGBA8
// image (straight alpha, as Image) no larger than the page limit. Around each
// sprite the packer leaves `padding` pixels that repeat the sprite's own edge
// pixels, so bilinear sampling at a sprite's edge never reads a neighbour.
//
// Packing is skyline bottom-left (stb_rect_pack). Everything fits one page
// when it can; the smallest page that holds it all is chosen. Otherwise pages
// of the largest size are filled in turn and the last one is shrunk to fit.
// Pages are a power of two wide and end below their lowest sprite (a page of
// blank rows costs memory in every copy the textures make).
// The result depends only on the input, so it is the same on every run.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/art/Image.h"
#include "platform/art/PixelGeometry.h"
#include "platform/art/Sprite.h"

namespace engine {

struct AtlasEntry {
    std::string name;
    int page = 0;
    PixelRect rect;  // the sprite's own pixels on its page, padding excluded
    SpritePivot pivot;
    float pixelsPerUnit = 128.0f;
    SliceBorders borders;

    float WorldWidth() const { return static_cast<float>(rect.width) / pixelsPerUnit; }
    float WorldHeight() const { return static_cast<float>(rect.height) / pixelsPerUnit; }
};

struct AtlasOptions {
    int maxPageSize = 4096;  // a power of two, at most 16384
    int padding = 2;         // pixels of edge extrusion on every side of a sprite
};

class Atlas {
  public:
    // Packs and copies the sprites. Throws std::invalid_argument naming the
    // sprite for an empty or duplicate name, an empty image, a non-positive
    // pixelsPerUnit, slice borders that do not fit the image, or a sprite too
    // large for a page; and naming the option for bad options.
    static Atlas Build(const std::vector<Sprite>& sprites, const AtlasOptions& options = {});

    // Receives page `index` the moment it is filled.
    using PageSink = std::function<void(int index, Image&& page)>;
    // Packs exactly as Build does, but hands each page to `takePage` as soon
    // as it is filled instead of keeping it, and frees each sprite's pixels
    // once they are on their page (the names stay). With pages smaller than
    // the whole set, a loader never holds every sprite, a whole page and
    // that page's texture at once. The atlas returned keeps no pages
    // (PageCount() is 0); what `takePage` throws comes out of here.
    static Atlas Build(std::vector<Sprite>&& sprites, const AtlasOptions& options,
                       const PageSink& takePage);

    // The entry for a sprite, or nullptr when there is no such name (the
    // caller decides whether that is an error).
    const AtlasEntry* Find(std::string_view name) const;
    // Every name, sorted.
    std::vector<std::string> Names() const;
    // Entries in the order the sprites were given.
    const std::vector<AtlasEntry>& Entries() const { return m_entries; }

    // The pages kept (none when they were handed to a PageSink).
    int PageCount() const { return static_cast<int>(m_pages.size()); }
    // Throws std::out_of_range for an index outside [0, PageCount()).
    const Image& Page(int index) const;

  private:
    // Packs the sprites into pages for `takePage`; `placed(i)` follows the
    // copy of sprite i onto its page.
    void PackPages(const std::vector<Sprite>& sprites, const AtlasOptions& options,
                   const PageSink& takePage, const std::function<void(size_t)>& placed);

    std::vector<AtlasEntry> m_entries;
    std::vector<Image> m_pages;
    std::map<std::string, size_t, std::less<>> m_byName;
};

}  // namespace engine
