/*
 * Serves UI pictures by name out of the sprite atlas, turning frames into UiSprites kept in a map.
 * Each successful lookup converts the frame afresh and compares it with the stored entry, so a
 * reloaded atlas shows up at the next request. Null means the atlas has no such picture.
 */
#include "platform/ui/AtlasSpriteLookup.h"

namespace engine {

UiSprite AtlasSpriteLookup::Convert(const SpriteFrame& frame) {
    UiSprite s;
    s.texture = frame.texture;
    s.uvTopLeft = frame.uvMin;
    s.uvBottomRight = frame.uvMax;
    s.size = {static_cast<float>(frame.pixelWidth), static_cast<float>(frame.pixelHeight)};
    s.borderLeft = static_cast<float>(frame.borders.left);
    s.borderRight = static_cast<float>(frame.borders.right);
    s.borderTop = static_cast<float>(frame.borders.top);
    s.borderBottom = static_cast<float>(frame.borders.bottom);
    s.unitsPerPixel = 1;
    return s;
}

const UiSprite* AtlasSpriteLookup::FindSprite(std::string_view name) const {
    // Contains first: the UI reports a missing picture itself, naming the
    // object that wanted it.
    if (!m_atlas.Contains(name)) return nullptr;
    const SpriteFrame* frame = m_atlas.Find(name);
    if (!frame) return nullptr;
    const UiSprite now = Convert(*frame);
    auto it = m_converted.find(name);
    if (it == m_converted.end()) {
        // Map nodes do not move when others are added, so a returned pointer survives later
        // lookups.
        it = m_converted.emplace(std::string(name), now).first;
    } else if (it->second.texture != now.texture || !(it->second.uvTopLeft == now.uvTopLeft) ||
               !(it->second.uvBottomRight == now.uvBottomRight)) {
        // Overwriting in place lets pointers handed out earlier see the new frame.
        it->second = now;  // the atlas was reloaded
    }
    return &it->second;
}

}  // namespace engine
