#pragma once
// A live engine with a canvas and an event system, and a pointer driven in
// canvas units. The screen is half the reference size, so every test also
// crosses the canvas-to-pixel scaling.
#include "platform/engine/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiFactory.h"

namespace engine::testing {

class UiTestScene {
  public:
    static constexpr double kFrame = 1.0 / 60.0;

    explicit UiTestScene(int screenWidth = 540, int screenHeight = 960) {
        engine.SetScreenSize(screenWidth, screenHeight);
        canvas = &UiFactory::CreateCanvas(engine);
        events = &UiFactory::CreateEventSystem(engine);
    }

    Transform& root() { return canvas->transform(); }
    Vec2 Screen(Vec2 canvasPoint) const { return canvas->CanvasToScreen(canvasPoint); }

    void Press(Vec2 at) {
        engine.input().OnPointerDown(Screen(at));
        Frame();
    }
    void Move(Vec2 to) {
        engine.input().OnPointerMove(Screen(to));
        Frame();
    }
    void Release(Vec2 at) {
        engine.input().OnPointerUp(Screen(at));
        Frame();
    }
    // Press, then move in `steps` frames to `to`, then release there.
    void Drag(Vec2 from, Vec2 to, int steps, bool release = true) {
        Press(from);
        for (int i = 1; i <= steps; ++i) Move(from + (to - from) * (static_cast<float>(i) / steps));
        if (release) Release(to);
    }
    void Tap(Vec2 at) {
        Press(at);
        Release(at);
    }
    void Frame() { engine.RunFrame(kFrame); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }

    Engine engine;
    Canvas* canvas = nullptr;
    EventSystem* events = nullptr;
};

// Places an element by its bottom-left corner in canvas units.
inline RectTransform& PlaceAt(RectTransform& rt, Vec2 bottomLeft, Vec2 size) {
    rt.SetAnchors({0, 0}, {0, 0});
    rt.SetPivot({0, 0});
    rt.SetSizeDelta(size);
    rt.SetAnchoredPosition(bottomLeft);
    return rt;
}

}  // namespace engine::testing
