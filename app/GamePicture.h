#pragma once
// The game's picture on a render device: the sprite atlas drawn in code and
// uploaded once, the world and UI renderers, and the engine's render hook
// pointed at them for as long as this object lives. Shared by the window and
// the shot driver's offscreen screenshot.
#include <memory>
#include <string>

namespace engine {
class Engine;
class RenderDevice;
}  // namespace engine

namespace kelvadi {

class GamePicture {
  public:
    GamePicture(engine::Engine& engine, engine::RenderDevice& device);
    ~GamePicture();
    GamePicture(const GamePicture&) = delete;
    GamePicture& operator=(const GamePicture&) = delete;

    // Makes the atlas and attaches the renderers; false with the reason
    // when the atlas could not be made (nothing is drawn then).
    bool Attach(std::string& error);

  private:
    struct Parts;
    engine::Engine& m_engine;
    engine::RenderDevice& m_device;
    std::unique_ptr<Parts> m_parts;
};

}  // namespace kelvadi
