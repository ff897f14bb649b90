/*
 * Lets tests inspect rendering as plain data. A draw is stored with the clip in force when it was
 * made, so later clip changes do not alter it. Draws last until the next BeginFrame or until a
 * test clears them, while textures, clip changes and the count of destroyed textures carry on from
 * frame to frame.
 */
#pragma once
// A RenderDevice that draws nothing and remembers every call: textures made,
// triangles drawn (with the texture and the clip rectangle in force), clip
// changes. UI and text tests look at what would have reached the screen.
#include <map>
#include <optional>
#include <vector>

#include "platform/render/RenderDevice.h"

namespace engine::testing {

class RecordingRenderDevice final : public RenderDevice {
  public:
    // Holds the latest pixels only; updates counts how often they were replaced after creation.
    struct Texture {
        int width = 0, height = 0;
        std::vector<uint8_t> rgba;
        int updates = 0;
    };
    struct Draw {
        TextureId texture = 0;
        std::vector<RenderVertex> vertices;
        std::vector<int> indices;
        std::optional<RectI> clip;

        // A quad is two triangles, six indices. Geometry of another shape is simply divided and
        // rounded down.
        size_t quadCount() const { return indices.size() / 6; }
        // Bounding box of the vertices, in pixels.
        void Bounds(float& x0, float& y0, float& x1, float& y1) const {
            // Starts inside out, so the first vertex sets all four edges. With no vertices the box
            // stays inverted, x0 above x1.
            x0 = y0 = 1e30f;
            x1 = y1 = -1e30f;
            for (const RenderVertex& v : vertices) {
                x0 = std::min(x0, v.position.x);
                y0 = std::min(y0, v.position.y);
                x1 = std::max(x1, v.position.x);
                y1 = std::max(y1, v.position.y);
            }
        }
    };

    RecordingRenderDevice(int width = 1080, int height = 1920) : m_width(width), m_height(height) {}

    int targetWidth() const override { return m_width; }
    int targetHeight() const override { return m_height; }

    TextureId CreateTexture(int width, int height, std::span<const uint8_t> rgba) override {
        // Ids start at 1 and are not reused, so 0 can stand for a draw without a texture.
        const TextureId id = m_nextId++;
        textures[id] = {width, height, std::vector<uint8_t>(rgba.begin(), rgba.end()), 0};
        return id;
    }
    void UpdateTexture(TextureId texture, std::span<const uint8_t> rgba) override {
        // Throws for an id that was not created or is already destroyed, which fails the test.
        auto& t = textures.at(texture);
        t.rgba.assign(rgba.begin(), rgba.end());
        ++t.updates;
    }
    void DestroyTexture(TextureId texture) override {
        textures.erase(texture);
        // Counts calls, even for an id that is not in the map.
        ++destroyed;
    }
    // The clip is left as it was; only the draws go.
    void BeginFrame(Color) override { draws.clear(); }
    void DrawGeometry(TextureId texture, std::span<const RenderVertex> vertices,
                      std::span<const int> indices) override {
        // Copies the vertices and indices, as the spans only view memory that belongs to the
        // caller.
        draws.push_back({texture,
                         {vertices.begin(), vertices.end()},
                         {indices.begin(), indices.end()},
                         m_clip});
    }
    void FillRect(RectI, Color) override {}
    void SetClipRect(const RectI* rect) override {
        // nullptr clears the clip; a rectangle of no area discards everything.
        if (rect) {
            m_clip = *rect;
        } else {
            m_clip.reset();
        }
        // Clearing is logged too, as an empty optional.
        clipChanges.push_back(m_clip);
    }
    bool ReadPixels(std::vector<uint8_t>&) override { return false; }
    void Present() override {}

    std::optional<RectI> currentClip() const { return m_clip; }

    std::map<TextureId, Texture> textures;
    std::vector<Draw> draws;
    std::vector<std::optional<RectI>> clipChanges;
    int destroyed = 0;

  private:
    int m_width, m_height;
    TextureId m_nextId = 1;
    std::optional<RectI> m_clip;
};

}  // namespace engine::testing
