#pragma once
// The UI's view of the picture atlas the world renderers draw from: the same
// textures, with the atlas's 9-slice borders. One picture pixel is one
// canvas unit, so a 42-pixel panel corner is 42 units of the 1080-wide
// canvas on every screen.
#include <map>
#include <string>

#include "platform/render/SpriteAtlasTexture.h"
#include "platform/ui/SpriteLookup.h"

namespace engine {

class AtlasSpriteLookup final : public SpriteLookup {
  public:
    // The atlas is not owned and must outlive the lookup; reloading it is
    // fine (the lookup follows).
    explicit AtlasSpriteLookup(const SpriteAtlasTexture& atlas) : m_atlas(atlas) {}

    const UiSprite* FindSprite(std::string_view name) const override;

    static UiSprite Convert(const SpriteFrame& frame);

  private:
    const SpriteAtlasTexture& m_atlas;
    mutable std::map<std::string, UiSprite, std::less<>> m_converted;
};

}  // namespace engine
