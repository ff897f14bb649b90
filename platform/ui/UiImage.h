#pragma once
// A picture in a UI rectangle (the UI's "Image"; engine::Image is the art
// layer's pixel buffer). Without a sprite name it is a flat rectangle of its
// colour, which is what dimming backdrops and bars use.
//   Simple  the picture stretched over the rectangle (or fitted inside it,
//           keeping its aspect, with preserveAspect)
//   Sliced  9-slice: corners keep their size, edges and middle stretch; the
//           borders shrink together when the rectangle is smaller than them
//   Filled  horizontal fill: the left (or right) fillAmount of the picture,
//           for loading and progress bars
#include <array>
#include <string>
#include <string_view>

#include "platform/core/EnumNames.h"
#include "platform/ui/Graphic.h"

namespace engine {

KV_ENUM(ImageType, Simple, Sliced, Filled)

KV_ENUM(FillOrigin, Left, Right)

class UiImage final : public Graphic {
    KV_COMPONENT(UiImage)

  public:
    std::string sprite;
    ImageType type = ImageType::Simple;
    bool preserveAspect = false;
    float fillAmount = 1;  // 0..1
    FillOrigin fillOrigin = FillOrigin::Left;
    bool fillCenter = true;  // Sliced: draw the middle
    // Slice borders on the canvas are the sprite's, divided by this.
    float pixelsPerUnitMultiplier = 1;

    template <typename V>
    void Reflect(V& v) {
        ReflectGraphic(v);
        v("sprite", sprite);
        v("imageType", type);  // "type" names the component in a data file
        v("preserveAspect", preserveAspect);
        v("fillAmount", fillAmount);
        v("fillOrigin", fillOrigin);
        v("fillCenter", fillCenter);
        v("pixelsPerUnitMultiplier", pixelsPerUnitMultiplier);
    }

    void Draw(UiDrawContext& context, const UiNode& node) override;
};

}  // namespace engine
