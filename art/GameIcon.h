#pragma once
// The game's icon, drawn in code like every other picture: the slingshot
// with a ball flying off along its dotted path, on the first world's sky.
// The desktop icons (written at build time by tools/icons) and the
// window's icon are this one picture.
#include <array>

#include "platform/art/Image.h"

namespace kelvadi {

class GameIcon {
  public:
    // The square sizes a desktop's icon theme asks for (hicolor).
    static constexpr std::array<int, 7> kThemeSizes{16, 32, 48, 64, 128, 256, 512};
    // What the window hands the system; it scales it for title bars and
    // task switchers.
    static constexpr int kWindowSize = 64;

    // The icon as a `size` x `size` picture (straight alpha, transparent
    // outside its rounded square). Throws std::invalid_argument for a size
    // below 1.
    static engine::Image Draw(int size);
};

}  // namespace kelvadi
