#pragma once
// A render device that takes everything and draws nothing: the game's own
// drawing work (geometry, text layout, glyphs) runs in full, the device's
// pixel work is left out.
#include <cstdint>
#include <span>
#include <vector>

#include "platform/render/RenderDevice.h"

class DiscardingDevice final : public engine::RenderDevice {
  public:
    int targetWidth() const override { return 540; }
    int targetHeight() const override { return 960; }
    engine::TextureId CreateTexture(int, int, std::span<const uint8_t>) override {
        return ++m_next;
    }
    void UpdateTexture(engine::TextureId, std::span<const uint8_t>) override {}
    void DestroyTexture(engine::TextureId) override {}
    void BeginFrame(engine::Color) override {}
    void DrawGeometry(engine::TextureId, std::span<const engine::RenderVertex>,
                      std::span<const int>) override {}
    void FillRect(engine::RectI, engine::Color) override {}
    void SetClipRect(const engine::RectI*) override {}
    bool ReadPixels(std::vector<uint8_t>&) override { return false; }
    void Present() override {}

  private:
    engine::TextureId m_next = 0;
};
