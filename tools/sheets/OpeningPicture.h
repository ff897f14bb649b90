#pragma once
// The picture a player first sees of a level: the game booted with that
// level as the highest unlocked one (so its world's background shows, as
// BGManager picks it), the level started from the hub, and the frame drawn
// offscreen through the game's own picture set-up a moment later, with the
// level's lessons put away so the layout shows.
#include <memory>
#include <optional>
#include <string>

#include "platform/art/Image.h"

namespace engine {
class SdlRenderDevice;
}

namespace kelvadi {

class GameAssets;

class OpeningPicture {
  public:
    static constexpr int kWidth = 540;
    static constexpr int kHeight = 960;

    OpeningPicture();
    ~OpeningPicture();
    OpeningPicture(const OpeningPicture&) = delete;
    OpeningPicture& operator=(const OpeningPicture&) = delete;

    // Makes the offscreen device; false with the reason when it cannot.
    bool Open(std::string& error);

    // The level's opening picture, kWidth x kHeight, or nothing with the
    // reason (the level cannot be loaded or drawn).
    std::optional<engine::Image> Draw(GameAssets& assets, int level, std::string& error);

  private:
    std::unique_ptr<engine::SdlRenderDevice> m_device;
};

}  // namespace kelvadi
