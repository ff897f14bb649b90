/*
 * Turns atlas pages into device textures and frame descriptions into a map from name to
 * SpriteFrame. Pages go first, because IndexFrames takes each sprite's texture from m_textures by
 * page number. A packed Atlas is converted to views and passed to the span overload, while loose
 * sprites are uploaded from inside the packer's callback and indexed once packing ends. Any failed
 * load ends in Release, so the object is then empty rather than half filled.
 */
#include "platform/render/SpriteAtlasTexture.h"

#include <fmt/format.h>

#include <stdexcept>

#include "platform/art/Atlas.h"
#include "platform/core/HeapTrim.h"
#include "platform/core/Log.h"

namespace engine {

namespace {

// The braces fill AtlasFrameInfo by position, so the order here must follow the order of its
// fields.
std::vector<AtlasFrameInfo> FramesOf(const Atlas& atlas) {
    std::vector<AtlasFrameInfo> frames;
    frames.reserve(atlas.Entries().size());
    for (const AtlasEntry& e : atlas.Entries()) {
        frames.push_back({e.name,
                          e.page,
                          {e.rect.x, e.rect.y, e.rect.width, e.rect.height},
                          {e.pivot.x, e.pivot.y},
                          e.pixelsPerUnit,
                          {e.borders.left, e.borders.right, e.borders.top, e.borders.bottom}});
    }
    return frames;
}

}  // namespace

// The textures are destroyed through the device reference, so the device must outlive this object.
SpriteAtlasTexture::~SpriteAtlasTexture() {
    Release();
}

// Invalidates every pointer Find has handed out. Forgetting the warned names lets a name still
// missing from the next atlas be logged again.
void SpriteAtlasTexture::Release() {
    for (TextureId t : m_textures) m_device.DestroyTexture(t);
    m_textures.clear();
    m_frames.clear();
    m_warnedNames.clear();
}

bool SpriteAtlasTexture::UploadPage(size_t index, const AtlasPageView& p, std::string& error) {
    // Clamping keeps a negative side from turning into a huge size_t. At four bytes a pixel, a
    // 256x128 page expects 131072 bytes.
    const size_t expected =
        static_cast<size_t>(std::max(0, p.width)) * static_cast<size_t>(std::max(0, p.height)) * 4;
    if (p.width <= 0 || p.height <= 0 || p.rgba.size() != expected) {
        error = fmt::format("atlas page {} is {}x{} but holds {} bytes (expected {})", index,
                            p.width, p.height, p.rgba.size(), expected);
        return false;
    }
    const TextureId t = m_device.CreateTexture(p.width, p.height, p.rgba);
    if (t == 0) {
        error =
            fmt::format("atlas page {} ({}x{}) could not be uploaded", index, p.width, p.height);
        return false;
    }
    // The position in m_textures is the page number that frames refer to, while `index` only
    // serves the messages. Pages must therefore be uploaded in order from 0.
    m_textures.push_back(t);
    return true;
}

bool SpriteAtlasTexture::IndexFrames(std::span<const AtlasFrameInfo> frames,
                                     std::span<const AtlasPageView> pages, std::string& error) {
    for (const AtlasFrameInfo& f : frames) {
        const auto fail = [&](std::string message) {
            error = fmt::format("atlas sprite \"{}\": {}", f.name, message);
            return false;
        };
        if (f.name.empty()) return fail("a sprite needs a name");
        if (f.page < 0 || f.page >= static_cast<int>(pages.size()))
            return fail(fmt::format("page {} does not exist ({} pages)", f.page, pages.size()));
        const AtlasPageView& p = pages[static_cast<size_t>(f.page)];
        const RectI& r = f.rect;
        if (r.w <= 0 || r.h <= 0 || r.x < 0 || r.y < 0 || r.x + r.w > p.width ||
            r.y + r.h > p.height)
            return fail(fmt::format("rectangle {},{} {}x{} lies outside its {}x{} page", r.x, r.y,
                                    r.w, r.h, p.width, p.height));
        // Written as a negation so that NaN is refused too; WorldSize divides by this value.
        if (!(f.pixelsPerUnit > 0))
            return fail(fmt::format("pixelsPerUnit must be positive, got {}", f.pixelsPerUnit));
        SpriteFrame frame;
        frame.texture = m_textures[static_cast<size_t>(f.page)];
        const float pw = static_cast<float>(p.width), ph = static_cast<float>(p.height);
        // A 64x32 rectangle at 128,0 on a 256x256 page gives uvMin (0.5, 0) and uvMax (0.75,
        // 0.125).
        frame.uvMin = {static_cast<float>(r.x) / pw, static_cast<float>(r.y) / ph};
        frame.uvMax = {static_cast<float>(r.x + r.w) / pw, static_cast<float>(r.y + r.h) / ph};
        frame.pixelWidth = r.w;
        frame.pixelHeight = r.h;
        frame.pivot = f.pivot;
        frame.pixelsPerUnit = f.pixelsPerUnit;
        frame.borders = f.borders;
        // emplace leaves an existing entry alone and reports false, which is how a duplicate name
        // is noticed.
        if (!m_frames.emplace(f.name, frame).second) return fail("the name is used twice");
    }
    return true;
}

bool SpriteAtlasTexture::Load(std::span<const AtlasPageView> pages,
                              std::span<const AtlasFrameInfo> frames, std::string& error) {
    // The old atlas goes before the new one is checked, so a failed load does not bring it back.
    Release();
    for (size_t i = 0; i < pages.size(); ++i) {
        if (!UploadPage(i, pages[i], error)) {
            Release();
            return false;
        }
    }
    if (!IndexFrames(frames, pages, error)) {
        Release();
        return false;
    }
    return true;
}

bool SpriteAtlasTexture::Load(const Atlas& atlas, std::string& error) {
    std::vector<AtlasPageView> pages;
    pages.reserve(static_cast<size_t>(atlas.PageCount()));
    for (int i = 0; i < atlas.PageCount(); ++i) {
        const Image& page = atlas.Page(i);
        pages.push_back({page.Width(), page.Height(), page.Bytes()});
    }
    // The views only borrow the pixels, and the temporary frame list lives until this call
    // returns.
    return Load(pages, FramesOf(atlas), error);
}

bool SpriteAtlasTexture::Load(std::vector<Sprite>&& sprites, const AtlasOptions& options,
                              std::string& error) {
    Release();
    // Only the sizes of the pages are kept past their upload.
    std::vector<AtlasPageView> pages;
    try {
        // Moving the page into a local ties its pixels to this one callback, so they do not pile
        // up while later pages are packed.
        const Atlas atlas = Atlas::Build(std::move(sprites), options, [&](int index, Image&& page) {
            const Image pixels = std::move(page);
            const AtlasPageView view{pixels.Width(), pixels.Height(), pixels.Bytes()};
            // An exception carries the failure out through the packer; the catch below puts its
            // text back into `error` and releases the pages already uploaded.
            if (!UploadPage(static_cast<size_t>(index), view, error))
                throw std::runtime_error(error);
            // The empty span is enough, since IndexFrames reads only a page's width and height.
            pages.push_back({view.width, view.height, {}});
            // The sprites on this page are freed: give their memory back
            // before the next page and its texture are made.
            HeapTrim::ReturnFreePages();
        });
        if (!IndexFrames(FramesOf(atlas), pages, error)) {
            Release();
            return false;
        }
    } catch (const std::exception& e) {
        error = e.what();
        Release();
        return false;
    }
    return true;
}

// The pointer refers into the map and stays valid until the next Load or destruction. An unknown
// name is added to m_warnedNames, and only its first insertion logs.
const SpriteFrame* SpriteAtlasTexture::Find(std::string_view name) const {
    if (auto it = m_frames.find(name); it != m_frames.end()) return &it->second;
    if (m_warnedNames.emplace(name).second)
        Log::Warning("no sprite named \"{}\" in the atlas; it draws nothing", name);
    return nullptr;
}

}  // namespace engine
