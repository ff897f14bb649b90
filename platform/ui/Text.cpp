/*
 * Parses a string into elements, lays them out in a rectangle and draws the result as glyph and
 * picture quads. Two caches keep an unchanged text cheap: elements() holds the parse and LayoutFor
 * the layout, and both compare their inputs on use, so the public fields can be written directly.
 * Layout items refer to elements by index, so the two must come from the same text.
 * maxVisibleCharacters only filters while drawing and leaves line breaks alone.
 */
#include "platform/ui/Text.h"

#include <cmath>
#include <utility>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/text/GlyphCache.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SpriteLookup.h"
#include "platform/ui/UiDrawContext.h"
#include "platform/ui/UiNode.h"

namespace engine {

// The caches are left out, so a copy parses and lays out anew on first use.
Text::Text(const Text& o)
    : Graphic(o),
      text(o.text),
      font(o.font),
      fontSize(o.fontSize),
      alignment(o.alignment),
      wrap(o.wrap),
      lineSpacing(o.lineSpacing),
      richText(o.richText),
      autoSize(o.autoSize),
      minFontSize(o.minFontSize),
      sprites(o.sprites),
      maxVisibleCharacters(o.maxVisibleCharacters) {}

// Compared field by field against the live values, so that an unchanged
// text costs no copies per frame.
bool Text::LayoutIsFor(const FontFace* face, const SpriteLookup* lookup, Vec2 size) const {
    // s.fontSize is the requested size, not the one autoSize arrived at; comparing with the shrunk
    // size would rebuild the layout on each call. A new input to the layout must be added both
    // here and in LayoutFor.
    const LayoutKey& k = m_layoutKey;
    const TextLayoutSettings& s = k.settings;
    return m_hasLayout && k.face == face && k.lookup == lookup && s.size.x == size.x &&
           s.size.y == size.y && s.fontSize == fontSize && s.alignment == alignment &&
           s.wrap == wrap && s.lineSpacing == lineSpacing && k.richText == richText &&
           k.autoSize == autoSize && k.minFontSize == minFontSize && k.text == text &&
           k.sprites == sprites;
}

const std::vector<TextElement>& Text::elements() const {
    if (!m_parsed || m_parsedText != text || m_parsedRich != richText) {
        RichText::ParseInto(text, richText, m_elements);
        m_parsedText = text;
        m_parsedRich = richText;
        m_parsed = true;
    }
    return m_elements;
}

namespace {

// How wide each inline picture of `text` is; none without pictures to look
// up. Captures two pointers, which std::function keeps without allocating.
TextLayout::SpriteAspect SpriteAspectOf(const std::vector<std::string>& sprites,
                                        const SpriteLookup* lookup) {
    if (!lookup) return {};
    // The function keeps pointers, so sprites and lookup must outlive it; the callers pass it
    // straight into a layout call.
    const std::vector<std::string>* names = &sprites;
    return [names, lookup](const TextElement& e) {
        const std::string* name = &e.spriteName;
        // An index of 0 or more selects from the list, a negative one uses spriteName. With 2
        // pictures, index 2 finds no name and counts as square.
        if (e.spriteIndex >= 0)
            name = e.spriteIndex < static_cast<int>(names->size())
                       ? &(*names)[static_cast<size_t>(e.spriteIndex)]
                       : nullptr;
        const UiSprite* s = name && !name->empty() ? lookup->FindSprite(*name) : nullptr;
        return s ? s->Aspect() : 1.0f;
    };
}

}  // namespace

TextLayoutResult Text::Build(const TextLayoutSettings& settings, const FontFace* face,
                             const SpriteLookup* lookup) const {
    return TextLayout::Build(elements(), settings, face, SpriteAspectOf(sprites, lookup));
}

void Text::BuildLayout(const TextLayoutSettings& settings, const FontFace* face,
                       const SpriteLookup* lookup) {
    TextLayout::BuildInto(elements(), settings, face, SpriteAspectOf(sprites, lookup), m_scratch,
                          m_layout);
}

const TextLayoutResult& Text::LayoutFor(Vec2 size, FontLibrary& fonts, const SpriteLookup* lookup) {
    FontFace* face = fonts.Get(font);
    if (LayoutIsFor(face, lookup, size)) return m_layout;
    // The key is updated in place, so that its strings keep their storage.
    LayoutKey& key = m_layoutKey;
    key.text = text;
    key.richText = richText;
    key.face = face;
    key.lookup = lookup;
    key.sprites = sprites;
    key.settings = {fontSize, size, alignment, wrap, lineSpacing};
    key.autoSize = autoSize;
    key.minFontSize = minFontSize;

    // A copy, so that the search below can change the size without altering the key.
    TextLayoutSettings settings = key.settings;
    BuildLayout(settings, key.face, lookup);
    if (autoSize && key.face && !m_layout.Fits(size) && minFontSize < fontSize) {
        // The largest size that fits, to a tenth of a unit.
        float lo = std::max(1.0f, minFontSize), hi = fontSize;
        // The smallest size is tried first. If even that overflows, its layout is used as it is
        // and no search runs.
        settings.fontSize = lo;
        TextLayoutResult best = Build(settings, key.face, lookup);
        if (best.Fits(size)) {
            // lo fits, hi does not, and best holds the layout at lo. From 18 to 48 the gap of 30
            // is halved nine times, to about 0.06, with the first trial at 33.
            while (hi - lo > 0.1f) {
                settings.fontSize = (lo + hi) * 0.5f;
                TextLayoutResult attempt = Build(settings, key.face, lookup);
                if (attempt.Fits(size)) {
                    lo = settings.fontSize;
                    best = std::move(attempt);
                } else {
                    hi = settings.fontSize;
                }
            }
        }
        m_layout = std::move(best);
    }
    m_hasLayout = true;
    return m_layout;
}

const TextLayoutResult& Text::layout(FontLibrary& fonts, const SpriteLookup* spriteLookup) {
    // A lookup other than the one Draw uses replaces the cached layout, so the next Draw builds it
    // again.
    return LayoutFor(RectTransform::PlaceInCanvas(gameObject()).rect.size(), fonts, spriteLookup);
}

float Text::preferredWidth(FontLibrary& fonts) {
    // Measured at fontSize whatever autoSize says, and with no lookup, so pictures count as
    // square.
    TextLayoutSettings settings{fontSize, {0, 0}, TextAnchor::UpperLeft, false, lineSpacing};
    return Build(settings, fonts.Get(font), nullptr).size.x;
}

float Text::preferredHeight(FontLibrary& fonts) {
    const Vec2 size = RectTransform::PlaceInCanvas(gameObject()).rect.size();
    TextLayoutSettings settings{fontSize, size, TextAnchor::UpperLeft, wrap, lineSpacing};
    return Build(settings, fonts.Get(font), nullptr).size.y;
}

void Text::Draw(UiDrawContext& context, const UiNode& node) {
    const Color base = VertexColor(node);
    if (base.a <= 0 || text.empty()) return;
    FontFace* face = context.fonts().Get(font);
    if (!face) return;  // reported by the font library
    const TextLayoutResult& l = LayoutFor(node.rect.size(), context.fonts(), context.sprites());
    if (l.items.empty()) return;
    const std::vector<TextElement>& els = elements();
    const int visible =
        maxVisibleCharacters < 0 ? static_cast<int>(els.size()) : maxVisibleCharacters;

    const float left = node.rect.xMin(), top = node.rect.yMax();
    const Color t = tint();
    auto colorOf = [&](const TextElement& e) {
        // A coloured part swaps base's red, green and blue for its own times the tint, but its
        // alpha still scales with base's, so it fades with the rest: 0.5 under a base alpha of 0.5
        // gives 0.25.
        if (!e.hasColor) return base;
        return Color{e.color.r * t.r, e.color.g * t.g, e.color.b * t.b, e.color.a * base.a};
    };

    // Glyphs, one batch from one atlas page. They are rasterized at the
    // text's size on the canvas and the quads carry the scale of the object
    // and its parents: a label that pulses or a dialog that pops in would
    // otherwise pass through a new pixel size, and fill a new atlas page,
    // in every frame of its animation.
    const int pixelSize =
        std::clamp(static_cast<int>(std::lround(l.fontSize * context.CanvasPixelsPerUnit())), 1,
                   FontFace::kMaxPixelSize);
    // The filter in this loop must match the one in the quad loop, since m_glyphs is read in the
    // order of m_codepoints.
    m_codepoints.clear();
    for (const LaidOutItem& item : l.items) {
        const TextElement& e = els[static_cast<size_t>(item.element)];
        if (e.kind == TextElement::Kind::Glyph && item.element < visible)
            m_codepoints.push_back(e.codepoint);
    }
    if (!m_codepoints.empty()) {
        const TextureId page = context.glyphs().Prepare(*face, pixelSize, m_codepoints, m_glyphs);
        // Canvas units per rasterized pixel. A font size of 20 at 1.5 pixels per unit gives
        // pixelSize 30 and unit 2/3, so a glyph 15 pixels wide covers 10 units. Clamping pixelSize
        // therefore leaves the size on the canvas unchanged.
        const float unit = l.fontSize / static_cast<float>(pixelSize);
        context.BeginMesh(node.toCanvas);
        size_t g = 0;
        for (const LaidOutItem& item : l.items) {
            const TextElement& e = els[static_cast<size_t>(item.element)];
            if (e.kind != TextElement::Kind::Glyph || item.element >= visible) continue;
            // g advances before the skip below, or a glyph with nothing to draw would shift the
            // ones after it.
            const GlyphEntry* entry = m_glyphs[g++];
            if (!entry || entry->width == 0) continue;
            const float x = left + item.x + static_cast<float>(entry->left) * unit;
            // y grows upwards while baselines count down from the top: top 100, baseline 30 and a
            // glyph top of 20 at unit 0.5 give 80.
            const float yTop = top - item.baseline + static_cast<float>(entry->top) * unit;
            const float w = static_cast<float>(entry->width) * unit,
                        h = static_cast<float>(entry->height) * unit;
            context.AddQuad({x, yTop - h, w, h}, entry->uvTopLeft, entry->uvBottomRight,
                            colorOf(e));
        }
        if (page != 0) context.FlushMesh(page);
    }

    // Inline pictures.
    for (const LaidOutItem& item : l.items) {
        const TextElement& e = els[static_cast<size_t>(item.element)];
        if (e.kind != TextElement::Kind::Sprite || item.element >= visible) continue;
        const std::string* name = &e.spriteName;
        if (e.spriteIndex >= 0) {
            if (e.spriteIndex >= static_cast<int>(sprites.size())) {
                // The flag limits this error to one per component, as Draw would otherwise repeat
                // it; the picture is skipped either way.
                if (!std::exchange(m_reportedBadSprite, true))
                    Log::Error("ui: text \"{}\" has <sprite={}> but only {} sprites",
                               gameObject().name(), e.spriteIndex, sprites.size());
                continue;
            }
            name = &sprites[static_cast<size_t>(e.spriteIndex)];
        }
        const UiSprite* s = context.FindSprite(*name, gameObject());
        if (!s) continue;
        // The picture's upper edge sits one ascent above the baseline: baseline 40 and ascent 32
        // put it 8 units below top.
        const float yTop = top - (item.baseline - l.ascent);
        context.BeginMesh(node.toCanvas);
        context.AddQuad({left + item.x, yTop - item.height, item.width, item.height}, s->uvTopLeft,
                        s->uvBottomRight, Color{t.r, t.g, t.b, t.a * base.a});
        context.FlushMesh(s->texture);
    }
}

}  // namespace engine
