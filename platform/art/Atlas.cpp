/*
 * Packs sprites into as few rounds as the packer allows, one page per round. Both Build overloads
 * run PackPages, which validates everything first, then loops: it picks a page size, copies the
 * sprites that were placed, hands the page to a sink and carries the rest into the next round. The
 * overloads differ only in their two callbacks: one keeps the pages in the atlas, the other passes
 * them on and frees each sprite's pixels after its copy. Entries keep the input order, and the
 * name index over them is built last, once every entry has its name.
 */
#include "platform/art/Atlas.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <stdexcept>

// The packer is compiled into this file only, so it cannot clash with
// another user of the same header.
#define STBRP_STATIC
#define STB_RECT_PACK_IMPLEMENTATION
#include <stb_rect_pack.h>

namespace engine {

namespace {

// Beyond what any GPU the game targets can hold as one texture.
constexpr int kLargestPage = 16384;

bool IsPowerOfTwo(int v) {
    // Clearing the lowest set bit leaves zero only for a power of two: 16 & 15 is 0, but 12 & 11
    // is 8. The v > 0 test keeps zero out, which would pass the bit test.
    return v > 0 && (v & (v - 1)) == 0;
}

// Runs before any page is made, so bad input throws before the sink has received anything.
// PackPages relies on these checks and does not repeat them.
void Validate(const std::vector<Sprite>& sprites, const AtlasOptions& options) {
    if (!IsPowerOfTwo(options.maxPageSize) || options.maxPageSize > kLargestPage) {
        throw std::invalid_argument(
            fmt::format("atlas maxPageSize {} is not a power of two from 1 to {}",
                        options.maxPageSize, kLargestPage));
    }
    if (options.padding < 0) {
        throw std::invalid_argument(fmt::format("atlas padding {} is negative", options.padding));
    }
    // The views point into the sprites' own names, which outlive this set.
    std::set<std::string_view> seen;
    for (size_t i = 0; i < sprites.size(); ++i) {
        const Sprite& s = sprites[i];
        if (s.name.empty()) {
            throw std::invalid_argument(fmt::format("sprite #{} has no name", i));
        }
        if (!seen.insert(s.name).second) {
            throw std::invalid_argument(fmt::format("sprite name '{}' is used twice", s.name));
        }
        if (s.image.IsEmpty()) {
            throw std::invalid_argument(fmt::format("sprite '{}' has an empty image", s.name));
        }
        // Written as a negated comparison so that NaN is rejected too.
        if (!(s.pixelsPerUnit > 0.0f)) {
            throw std::invalid_argument(fmt::format(
                "sprite '{}' has pixelsPerUnit {}, not positive", s.name, s.pixelsPerUnit));
        }
        const SliceBorders& b = s.borders;
        // Opposite borders may meet but not overlap: left 3 and right 5 still fit an image 8
        // pixels wide.
        if (b.left < 0 || b.right < 0 || b.top < 0 || b.bottom < 0 ||
            b.left + b.right > s.image.Width() || b.top + b.bottom > s.image.Height()) {
            throw std::invalid_argument(fmt::format(
                "sprite '{}' has slice borders (left {}, right {}, top {}, bottom {}) that do not "
                "fit its {}x{} image",
                s.name, b.left, b.right, b.top, b.bottom, s.image.Width(), s.image.Height()));
        }
        // Padding counts on both sides, so a 4096 page with padding 2 takes a sprite at most 4092
        // pixels wide. This check is what guarantees that each packing round can place at least
        // one sprite.
        const int w = s.image.Width() + 2 * options.padding;
        const int h = s.image.Height() + 2 * options.padding;
        if (w > options.maxPageSize || h > options.maxPageSize) {
            throw std::invalid_argument(fmt::format(
                "sprite '{}' ({}x{} with {} px padding) does not fit a {}x{} atlas page", s.name,
                s.image.Width(), s.image.Height(), options.padding, options.maxPageSize,
                options.maxPageSize));
        }
    }
}

// Packs `rects` into a width x height page; true when every one fits.
bool Pack(std::vector<stbrp_rect>& rects, int width, int height) {
    stbrp_context context;
    // One node per pixel of width is what stb_rect_pack asks for to pack at full precision; with
    // fewer it may round widths up or run out of nodes.
    std::vector<stbrp_node> nodes(static_cast<size_t>(width));
    stbrp_init_target(&context, width, height, nodes.data(), static_cast<int>(nodes.size()));
    // The result is 1 only when all rects fit. On a partial fit each rect's was_packed tells which
    // ones did, and the rects stay in their given order.
    return stbrp_pack_rects(&context, rects.data(), static_cast<int>(rects.size())) == 1;
}

// Copies `source` to (x, y) on `page` and repeats its outermost pixels
// `padding` times on every side.
void CopyExtruded(const Image& source, Image& page, int x, int y, int padding) {
    // The caller must leave `padding` free pixels around the target area on the page, because
    // nothing here is bounds-checked.
    const int w = source.Width();
    const int h = source.Height();
    const size_t rowBytes = static_cast<size_t>(w) * 4;
    for (int j = 0; j < h; ++j) {
        const uint8_t* src = source.Row(j);
        uint8_t* dst = page.Row(y + j) + static_cast<size_t>(x) * 4;
        std::memcpy(dst, src, rowBytes);
        // Step k writes the k-th pixel outwards on both sides: the row's first pixel to the left,
        // its last to the right.
        for (int k = 1; k <= padding; ++k) {
            std::memcpy(dst - static_cast<size_t>(k) * 4, src, 4);
            std::memcpy(dst + rowBytes + static_cast<size_t>(k - 1) * 4, src + rowBytes - 4, 4);
        }
    }
    // The rows above and below copy the already widened first and last rows, so the corners are
    // filled as well. This must therefore follow the loop above. With width 10 and padding 2 a
    // span is 14 pixels, or 56 bytes.
    const size_t spanBytes = rowBytes + static_cast<size_t>(padding) * 8;
    const size_t spanStart = static_cast<size_t>(x - padding) * 4;
    for (int k = 1; k <= padding; ++k) {
        std::memcpy(page.Row(y - k) + spanStart, page.Row(y) + spanStart, spanBytes);
        std::memcpy(page.Row(y + h - 1 + k) + spanStart, page.Row(y + h - 1) + spanStart,
                    spanBytes);
    }
}

}  // namespace

Atlas Atlas::Build(const std::vector<Sprite>& sprites, const AtlasOptions& options) {
    Atlas atlas;
    atlas.PackPages(
        sprites, options, [&atlas](int, Image&& page) { atlas.m_pages.push_back(std::move(page)); },
        [](size_t) {});
    return atlas;
}

Atlas Atlas::Build(std::vector<Sprite>&& sprites, const AtlasOptions& options,
                   const PageSink& takePage) {
    Atlas atlas;
    // The callback empties images in the same vector PackPages is reading, which works because a
    // placed sprite is not read again.
    atlas.PackPages(sprites, options, takePage,
                    [&sprites](size_t index) { sprites[index].image = Image(); });
    return atlas;
}

void Atlas::PackPages(const std::vector<Sprite>& sprites, const AtlasOptions& options,
                      const PageSink& takePage, const std::function<void(size_t)>& placed) {
    Validate(sprites, options);
    m_entries.resize(sprites.size());
    int pageCount = 0;

    std::vector<size_t> remaining(sprites.size());
    for (size_t i = 0; i < remaining.size(); ++i) remaining[i] = i;

    while (!remaining.empty()) {
        std::vector<stbrp_rect> rects(remaining.size());
        long long area = 0;
        int widest = 0;
        int tallest = 0;
        for (size_t i = 0; i < remaining.size(); ++i) {
            const Image& image = sprites[remaining[i]].image;
            // The id carries the sprite's index in the input, which links a rect back to its
            // sprite and entry in later rounds too.
            rects[i].id = static_cast<int>(remaining[i]);
            rects[i].w = image.Width() + 2 * options.padding;
            rects[i].h = image.Height() + 2 * options.padding;
            area += static_cast<long long>(rects[i].w) * rects[i].h;
            widest = std::max(widest, rects[i].w);
            tallest = std::max(tallest, rects[i].h);
        }

        // Pages in order of area: 1x1, 2x1, 2x2, 4x2, ... the first that
        // holds everything left wins.
        int pageWidth = 0;
        int pageHeight = 0;
        for (int side = 1; side <= options.maxPageSize && pageWidth == 0; side *= 2) {
            for (const int width : {side, side * 2}) {
                if (width > options.maxPageSize) continue;
                // These cheap tests skip sizes that cannot work before the packer is tried. With
                // widest 70, tallest 60 and area 5000, sides up to 32 are too short and 64x64 is
                // too narrow, so 128x64 is the first size packed.
                if (width < widest || side < tallest ||
                    static_cast<long long>(width) * side < area) {
                    continue;
                }
                if (Pack(rects, width, side)) {
                    pageWidth = width;
                    pageHeight = side;
                    break;
                }
            }
        }
        if (pageWidth == 0) {
            // Too much for one page: fill a page of the largest size and
            // carry the rest over.
            pageWidth = pageHeight = options.maxPageSize;
            // The result is ignored on purpose: a partial fit is expected, and was_packed sorts
            // the sprites out below.
            Pack(rects, pageWidth, pageHeight);
        }

        // The page ends below its lowest sprite: the rows past it would be
        // blank pixels in memory, and in every copy the textures make.
        int usedHeight = 0;
        // r.h includes the padding, so the extruded rows under the lowest sprite stay on the page.
        // A 128x64 page whose lowest rect ends at 50 becomes 128x50.
        for (const stbrp_rect& r : rects)
            if (r.was_packed) usedHeight = std::max(usedHeight, r.y + r.h);
        pageHeight = std::max(1, std::min(pageHeight, usedHeight));

        const int pageIndex = pageCount++;
        Image page(pageWidth, pageHeight);
        std::vector<size_t> carried;
        for (const stbrp_rect& r : rects) {
            const size_t index = static_cast<size_t>(r.id);
            if (!r.was_packed) {
                carried.push_back(index);
                continue;
            }
            const Sprite& sprite = sprites[index];
            AtlasEntry& entry = m_entries[index];
            entry.name = sprite.name;
            entry.page = pageIndex;
            // The packed rect starts at the padding, so the sprite's own pixels begin `padding`
            // further in on both axes.
            entry.rect = {r.x + options.padding, r.y + options.padding, sprite.image.Width(),
                          sprite.image.Height()};
            entry.pivot = sprite.pivot;
            entry.pixelsPerUnit = sprite.pixelsPerUnit;
            entry.borders = sprite.borders;
            CopyExtruded(sprite.image, page, entry.rect.x, entry.rect.y, options.padding);
            // Must come after the copy and the reads of the image size, since the callback may
            // free the pixels.
            placed(index);
        }
        if (carried.size() == remaining.size()) {
            // Cannot happen after Validate (every sprite fits an empty page);
            // kept so a packer fault cannot loop forever.
            throw std::logic_error("atlas packing made no progress on an empty page");
        }
        takePage(pageIndex, std::move(page));
        remaining = std::move(carried);
    }

    // Validate has ruled out duplicate names, so every emplace inserts.
    for (size_t i = 0; i < m_entries.size(); ++i) m_byName.emplace(m_entries[i].name, i);
}

const AtlasEntry* Atlas::Find(std::string_view name) const {
    // The map's transparent comparator lets a string_view be looked up without building a
    // std::string.
    const auto it = m_byName.find(name);
    return it == m_byName.end() ? nullptr : &m_entries[it->second];
}

std::vector<std::string> Atlas::Names() const {
    std::vector<std::string> names;
    names.reserve(m_byName.size());
    for (const auto& [name, index] : m_byName) names.push_back(name);
    return names;
}

const Image& Atlas::Page(int index) const {
    if (index < 0 || index >= PageCount()) {
        throw std::out_of_range(
            fmt::format("atlas page {} does not exist (the atlas has {})", index, PageCount()));
    }
    return m_pages[static_cast<size_t>(index)];
}

}  // namespace engine
