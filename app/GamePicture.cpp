#include "app/GamePicture.h"

#include <stdexcept>

#include "art/SpriteLibrary.h"
#include "platform/engine/Engine.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/SpriteAtlasTexture.h"
#include "platform/ui/AtlasSpriteLookup.h"
#include "platform/ui/UiRenderer.h"

namespace kelvadi {

namespace {

// Pages a third of the pictures each: the start-up then holds the sprites
// not yet placed, one page and its texture, never all the pictures twice
// over; and a page of this size is a texture any GPU takes.
const engine::AtlasOptions kAtlasPages{1024, engine::AtlasOptions{}.padding};

}  // namespace

struct GamePicture::Parts {
    explicit Parts(engine::RenderDevice& device)
        : sprites(device), scene(device), uiSprites(sprites), ui(device) {}
    engine::SpriteAtlasTexture sprites;
    engine::SceneRenderer scene;
    engine::AtlasSpriteLookup uiSprites;
    engine::UiRenderer ui;
};

GamePicture::GamePicture(engine::Engine& engine, engine::RenderDevice& device)
    : m_engine(engine), m_device(device) {}

GamePicture::~GamePicture() {
    if (m_parts) m_engine.renderHook = nullptr;
}

bool GamePicture::Attach(std::string& error) {
    auto parts = std::make_unique<Parts>(m_device);
    try {
        if (!parts->sprites.Load(SpriteLibrary::DrawAll(), kAtlasPages, error)) return false;
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
    parts->scene.SetSprites(&parts->sprites);
    parts->ui.SetSpriteLookup(&parts->uiSprites);
    parts->ui.AttachTo(parts->scene, m_engine);
    m_parts = std::move(parts);
    engine::SceneRenderer* scene = &m_parts->scene;
    m_engine.renderHook = [scene](engine::Engine& e) { scene->Render(e); };
    return true;
}

}  // namespace kelvadi
