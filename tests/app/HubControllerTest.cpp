// The shipped home screen and play HUD driven by a game controller the way
// a player's arrives: a virtual SDL device, its buttons through the window
// driver's translation, in a window on SDL's offscreen video driver.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "helpers/GameHarness.h"
#include "platform/render/RenderTestSupport.h"
#include "platform/sdl/SdlWindowDriver.h"
#include "platform/ui/EventSystem.h"

using namespace testing_helpers;

TEST(HubController, AControllerPlaysFromTheHomeScreenAndPausesPlay) {
    render_test::UseOffscreenVideo();
    GameHarness game({.withoutPlay = true,
                      .storeEntries = {{"ZUNA_BONUCE_TRY_FREE_INSTALLcom.kelvadi.game", 1}}});
    // The offscreen window never has the keyboard focus; SDL holds back a
    // controller's events from such a window unless told otherwise.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    engine::SdlWindowDriver driver(game.engine());
    std::string error;
    // A window (on the offscreen video driver), so that events are read.
    ASSERT_TRUE(driver.Open({}, error)) << error;
    driver.Run(1);
    const int device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 6,
                                                 SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(device, 0) << SDL_GetError();
    SDL_Joystick* stick = SDL_JoystickOpen(device);
    ASSERT_NE(stick, nullptr) << SDL_GetError();
    driver.Run(1);
    ASSERT_EQ(driver.controllerCount(), 1u);
    game.RunSeconds(0.5);  // the home bars are in
    auto press = [&](SDL_GameControllerButton button) {
        SDL_JoystickSetVirtualButton(stick, button, SDL_PRESSED);
        driver.Run(1);
        SDL_JoystickSetVirtualButton(stick, button, SDL_RELEASED);
        driver.Run(1);
    };
    auto* events = engine::EventSystem::Find(game.engine());
    ASSERT_NE(events, nullptr);
    auto focused = [&] {
        const engine::GameObject* o = events->focusedObject();
        return o ? o->name() : std::string("none");
    };

    // The right shoulder steps through the controls to Play; A presses it.
    for (int i = 0; i < 40 && focused() != "btn_play"; ++i)
        press(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);
    ASSERT_EQ(focused(), "btn_play");
    press(SDL_CONTROLLER_BUTTON_A);
    game.RunSeconds(0.8);
    EXPECT_EQ(game.ScreenShown(), "play");
    ASSERT_TRUE(game.hasLevel());

    // Start pauses and resumes; B in play does nothing.
    press(SDL_CONTROLLER_BUTTON_START);
    EXPECT_TRUE(game.home()->paused());
    EXPECT_TRUE(game.home()->pauseGame->activeSelf());
    game.RunSeconds(0.2);
    press(SDL_CONTROLLER_BUTTON_B);
    EXPECT_TRUE(game.home()->paused());
    EXPECT_EQ(game.ScreenShown(), "play");
    press(SDL_CONTROLLER_BUTTON_START);
    EXPECT_FALSE(game.home()->paused());
    EXPECT_EQ(game.engine().time().timeScale, 1);

    SDL_JoystickClose(stick);
    SDL_JoystickDetachVirtual(device);
}
