#include "tools/sheets/OpeningPicture.h"

#include <fmt/format.h>

#include <vector>

#include "app/GameAssets.h"
#include "app/GameBoot.h"
#include "app/GamePicture.h"
#include "data/UtilsGame.h"
#include "gameplay/GameManager.h"
#include "platform/core/GameObject.h"
#include "platform/engine/Engine.h"
#include "platform/sdl/SdlRenderDevice.h"
#include "platform/ui/Canvas.h"

namespace kelvadi {

namespace {

// Long enough for the hub to slide the play screen in and the level to
// settle; before a lesson's tip comes up (1 s).
constexpr int kOpeningFrames = 40;
constexpr double kFrameTime = 1.0 / 60.0;

}  // namespace

OpeningPicture::OpeningPicture() = default;
OpeningPicture::~OpeningPicture() = default;

bool OpeningPicture::Open(std::string& error) {
    m_device = engine::SdlRenderDevice::CreateOffscreen(kWidth, kHeight, error);
    return m_device != nullptr;
}

std::optional<engine::Image> OpeningPicture::Draw(GameAssets& assets, int level,
                                                  std::string& error) {
    if (!m_device) {
        error = "no render device";
        return std::nullopt;
    }
    GameBootOptions options;
    options.main.playLevel = level;
    options.screenSize = {kWidth, kHeight};
    options.firstScene.clear();
    GameBoot game(assets, std::move(options));
    // The player who has just reached this level: the background follows
    // the highest unlocked level.
    UtilsGame::SetLevelAllUnlocked(level);
    GamePicture picture(game.engine(), *m_device);
    if (!picture.Attach(error)) return std::nullopt;
    if (!game.engine().LoadScene("Main")) {
        error = "the Main scene could not be loaded";
        return std::nullopt;
    }
    for (int i = 0; i < kOpeningFrames; ++i) game.engine().RunFrame(kFrameTime);
    GameManager* manager = GameManager::_instance.Get();
    engine::GameObject* loaded = manager ? manager->obj_Level.Get() : nullptr;
    if (!loaded) {
        error = fmt::format("level {} did not load (see the log)", level);
        return std::nullopt;
    }
    // Lessons are canvases under the level's root; they would hide the layout.
    for (const auto& child : loaded->children()) {
        if (child->GetComponent<engine::Canvas>()) child->SetActive(false);
    }
    game.engine().RunFrame(kFrameTime);
    std::vector<uint8_t> rgba;
    if (!m_device->ReadPixels(rgba) || rgba.size() != static_cast<size_t>(kWidth) * kHeight * 4) {
        error = fmt::format("level {}: the frame's pixels could not be read", level);
        return std::nullopt;
    }
    engine::Image image(kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y) {
        uint8_t* row = image.Row(y);
        std::copy_n(rgba.data() + static_cast<size_t>(y) * image.Stride(), image.Stride(), row);
        // What a window shows is opaque, whatever alpha the back buffer keeps.
        for (int x = 0; x < kWidth; ++x) row[x * 4 + 3] = 255;
    }
    return image;
}

}  // namespace kelvadi
