/*
 * Multiplies a graphic's colour by its feedback tint, and the alpha also by the node's alpha.
 */
#include "platform/ui/Graphic.h"

#include "platform/ui/UiNode.h"

namespace engine {

Color Graphic::VertexColor(const UiNode& node) const {
    return {color.r * m_feedback.tint.r, color.g * m_feedback.tint.g, color.b * m_feedback.tint.b,
            color.a * m_feedback.tint.a * node.alpha};
}

}  // namespace engine
