#include "gameplay/DrawLineDot.h"

namespace kelvadi {

using namespace engine;

void DrawLineDot::Start() {
    LineRenderer* line = pathLineRenderer.Get();
    if (!line) return;
    line->useWorldSpace = false;
    // The dotted look: the line is drawn with the round dot picture.
    line->sprite = "dot";
    line->startColor = line->endColor = colorStart;
    line->startWidth = line->endWidth = widthStart;
    if (line->positionCount() == 2) {
        line->SetPosition(0, {-2, 2, 0});
        line->SetPosition(1, {2, -2, 0});
    }
}

}  // namespace kelvadi
