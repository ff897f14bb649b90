#pragma once
// A SpriteLookup filled by hand: what a renderer fills from its atlas, and
// what tests use.
#include <map>
#include <string>

#include "platform/ui/SpriteLookup.h"

namespace engine {

class SpriteTable final : public SpriteLookup {
  public:
    void Add(std::string name, const UiSprite& sprite) { m_sprites[std::move(name)] = sprite; }
    void Clear() { m_sprites.clear(); }
    size_t size() const { return m_sprites.size(); }

    const UiSprite* FindSprite(std::string_view name) const override {
        auto it = m_sprites.find(name);
        return it == m_sprites.end() ? nullptr : &it->second;
    }

  private:
    std::map<std::string, UiSprite, std::less<>> m_sprites;
};

}  // namespace engine
