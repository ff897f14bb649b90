#include "platform/ui/Graphic.h"

#include "platform/ui/UiNode.h"

namespace engine {

Color Graphic::VertexColor(const UiNode& node) const {
    return {color.r * m_tint.r, color.g * m_tint.g, color.b * m_tint.b,
            color.a * m_tint.a * node.alpha};
}

}  // namespace engine
