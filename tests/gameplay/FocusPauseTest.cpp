// Losing the window's focus pauses play: the ball stops where it is, the
// slingshot's snap-back tween and the hub's timed routines wait, and all
// go on from there when the focus comes back. Focus changes are injected
// as the window system sends them.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "helpers/GameHarness.h"
#include "platform/render/RenderTestSupport.h"
#include "platform/sdl/SdlWindowDriver.h"

using namespace testing_helpers;
using namespace kelvadi;

namespace {

void PushWindowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

}  // namespace

TEST(FocusPause, LosingFocusOrMinimisingStopsPlayUntilTheWindowIsBack) {
    for (const Uint8 away : {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED}) {
        SCOPED_TRACE(away == SDL_WINDOWEVENT_MINIMIZED ? "minimised" : "focus lost");
        render_test::UseOffscreenVideo();
        GameHarness game({.playLevel = 1});
        game.RunSeconds(0.5);  // past the drag lesson's hold on the touches
        engine::SdlWindowDriver window(game.engine());
        std::string error;
        ASSERT_TRUE(window.Open({}, error)) << error;

        BallController& ball = *game.loadedBall();
        game.ShootToward({0, 1});
        const Vec2 pouch = game.sling()->transform().position().XY();
        const Vec2 flying = ball.transform().position().XY();
        const double time = game.engine().time().time;

        PushWindowEvent(away);
        window.Run(6);  // over half a second away from the game
        EXPECT_TRUE(game.engine().applicationPaused());
        EXPECT_EQ(ball.transform().position().XY(), flying) << "the ball waits";
        EXPECT_EQ(game.sling()->transform().position().XY(), pouch) << "so does the snap-back";
        EXPECT_EQ(game.engine().time().time, time);
        EXPECT_EQ(game.gm()->myStateGame, StateGame::Start);

        PushWindowEvent(away == SDL_WINDOWEVENT_MINIMIZED ? SDL_WINDOWEVENT_RESTORED
                                                          : SDL_WINDOWEVENT_FOCUS_GAINED);
        window.Run(3);
        EXPECT_FALSE(game.engine().applicationPaused());
        EXPECT_GT(ball.transform().position().y, flying.y) << "and flies on";
        game.RunUntil([&] { return game.gm()->myStateGame == StateGame::Win; }, 600);
        EXPECT_EQ(game.gm()->myStateGame, StateGame::Win);
    }
}
