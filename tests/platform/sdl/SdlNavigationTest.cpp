/*
 * Checks that keys and controller buttons move through a menu, press its buttons and leave it. One
 * test asks the driver's two mapping functions directly. The others feed input to SDL and let
 * driver.Run carry it on to the focus, the button clicks and the screen's back handler. Queued
 * input has no effect until Run is called, so those tests call it before they look at a result.
 * The callbacks set up by the fixture add to its counters, which the tests then read.
 */
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "platform/render/RenderTestSupport.h"
#include "platform/sdl/SdlWindowDriver.h"
#include "platform/ui/Button.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiTestScene.h"

using namespace engine;
using namespace engine::testing;

namespace {

using A = NavigationAction;

// A 2 x 2 menu (A B over C D) on a screen with a back handler, in a window
// on SDL's offscreen video driver: keys and controller buttons take SDL's
// own way in, through the driver's event translation.
class SdlNavigationTest : public ::testing::Test {
  protected:
    // The offscreen driver is chosen before the window opens, because SDL settles on a video
    // driver when its video part starts.
    void SetUp() override {
        render_test::UseOffscreenVideo();
        std::string error;
        ASSERT_TRUE(driver.Open({}, error)) << error;
        RectTransform& page = UiFactory::CreateElement(ui.root(), "menu");
        PlaceAt(page, {0, 0}, {1080, 1920});
        page.gameObject().AddComponent<engine::Screen>().onBack.AddListener([this] { ++backs; });
        // Larger y is higher up: A and B sit at 1000, C and D at 700, so Down from A leads to C.
        const Vec2 at[4] = {{100, 1000}, {400, 1000}, {100, 700}, {400, 700}};
        // Index, name and counter go together: i = 3 makes the button "D", whose clicks land in
        // clicks[3].
        for (int i = 0; i < 4; ++i) {
            Button& b = UiFactory::CreateButton(page.transform(), std::string(1, char('A' + i)), "",
                                                [this, i] { ++clicks[i]; });
            PlaceAt(*b.GetComponent<RectTransform>(), at[i], {200, 100});
        }
        ui.engine.screens().Push(page.gameObject());
        driver.Run(1);
    }

    // SDL_PushEvent gives 1 when the event was queued, 0 when a filter dropped it and a negative
    // number on error, so anything but 1 fails.
    static void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
    // Queues a key press without a matching release. The repeat flag is what tells a held key from
    // a fresh press.
    static void Key(SDL_Keycode key, Uint16 mod = KMOD_NONE, bool repeat = false) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = key;
        e.key.keysym.mod = mod;
        e.key.repeat = repeat ? 1 : 0;
        Push(e);
    }
    // Gives "none" when nothing has the focus, so a comparison fails with a readable name instead
    // of following a null pointer.
    std::string Focused() const {
        GameObject* o = ui.events->focusedObject();
        return o ? o->name() : "none";
    }

    // Declared before the driver, which is built on ui.engine; members are destroyed in reverse,
    // so the driver goes first.
    UiTestScene ui;
    SdlWindowDriver driver{ui.engine};
    int clicks[4] = {};
    int backs = 0;
};

}  // namespace

TEST(SdlNavigationMapping, KeysAndControllerButtonsMeanTheirActions) {
    struct KeyCase {
        SDL_Keycode key;
        Uint16 mod;
        // No value means that the key is not a navigation key at all.
        std::optional<A> action;
    };
    // Tab appears twice because its meaning depends on the modifier: alone it is Next, with Shift
    // it is Previous.
    const KeyCase keys[] = {
        {SDLK_UP, 0, A::Up},         {SDLK_DOWN, 0, A::Down},
        {SDLK_LEFT, 0, A::Left},     {SDLK_RIGHT, 0, A::Right},
        {SDLK_TAB, 0, A::Next},      {SDLK_TAB, KMOD_LSHIFT, A::Previous},
        {SDLK_RETURN, 0, A::Submit}, {SDLK_KP_ENTER, 0, A::Submit},
        {SDLK_SPACE, 0, A::Submit},  {SDLK_ESCAPE, 0, A::Back},
        {SDLK_AC_BACK, 0, A::Back},  {SDLK_p, 0, A::Pause},
        {SDLK_q, 0, std::nullopt},   {SDLK_F11, 0, std::nullopt},
    };
    for (const KeyCase& k : keys)
        EXPECT_EQ(SdlWindowDriver::NavigationForKey(k.key, k.mod), k.action)
            << SDL_GetKeyName(k.key);

    struct ButtonCase {
        SDL_GameControllerButton button;
        std::optional<A> action;
    };
    const ButtonCase buttons[] = {
        {SDL_CONTROLLER_BUTTON_A, A::Submit},
        {SDL_CONTROLLER_BUTTON_B, A::Back},
        {SDL_CONTROLLER_BUTTON_START, A::Pause},
        {SDL_CONTROLLER_BUTTON_DPAD_UP, A::Up},
        {SDL_CONTROLLER_BUTTON_DPAD_DOWN, A::Down},
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, A::Left},
        {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, A::Right},
        {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, A::Previous},
        {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, A::Next},
        {SDL_CONTROLLER_BUTTON_X, std::nullopt},
        {SDL_CONTROLLER_BUTTON_GUIDE, std::nullopt},
    };
    for (const ButtonCase& b : buttons)
        EXPECT_EQ(SdlWindowDriver::NavigationForControllerButton(b.button), b.action)
            << SDL_GameControllerGetStringForButton(b.button);
}

TEST_F(SdlNavigationTest, TheKeyboardDrivesTheMenu) {
    Key(SDLK_DOWN);  // shows the focus on the first control
    Key(SDLK_DOWN);
    Key(SDLK_RIGHT);
    // One Run handles all three queued keys in order: A gets the focus, Down moves to C, Right
    // moves to D.
    driver.Run(1);
    EXPECT_EQ(Focused(), "D");
    Key(SDLK_RETURN);
    Key(SDLK_RETURN, KMOD_NONE, true);  // a held Enter presses once
    driver.Run(1);
    EXPECT_EQ(clicks[3], 1);

    // From D, the repeated Up steps to B, and Shift+Tab then goes back to A. Unlike Enter, an
    // arrow does act on a repeat.
    Key(SDLK_UP, KMOD_NONE, true);  // a held arrow steps on
    Key(SDLK_TAB, KMOD_LSHIFT);
    driver.Run(1);
    EXPECT_EQ(Focused(), "A");

    Key(SDLK_ESCAPE);
    driver.Run(1);
    EXPECT_EQ(backs, 1);
    EXPECT_TRUE(ui.engine.input().GetBackKeyDown());
    Key(SDLK_p);
    driver.Run(1);
    EXPECT_TRUE(ui.engine.input().GetPauseKeyDown());
    EXPECT_EQ(clicks[0] + clicks[1] + clicks[2], 0);
}

TEST_F(SdlNavigationTest, AVirtualGameControllerDrivesTheMenu) {
    // A virtual device of the game-controller kind: SDL maps its buttons in
    // its own button order, reports it added, and the driver opens it. The
    // offscreen window never has the keyboard focus, and SDL holds back a
    // controller's events from a window without it unless told otherwise.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    // The device has 6 axes, one button for each SDL controller button and no hats. The result is
    // a device index, negative on failure.
    const int device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 6,
                                                 SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(device, 0) << SDL_GetError();
    // The test needs a handle of its own to set the virtual buttons, apart from the one the driver
    // opens.
    SDL_Joystick* stick = SDL_JoystickOpen(device);
    ASSERT_NE(stick, nullptr) << SDL_GetError();
    driver.Run(1);
    EXPECT_EQ(driver.controllerCount(), 1u);

    // Press and release get a Run each, so that SDL sees both states; set back to back, they could
    // cancel out before being read.
    auto press = [&](SDL_GameControllerButton button) {
        SDL_JoystickSetVirtualButton(stick, button, SDL_PRESSED);
        driver.Run(1);
        SDL_JoystickSetVirtualButton(stick, button, SDL_RELEASED);
        driver.Run(1);
    };
    press(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);  // shows the focus
    press(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    EXPECT_EQ(Focused(), "D");
    press(SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(clicks[3], 1);
    press(SDL_CONTROLLER_BUTTON_B);
    EXPECT_EQ(backs, 1);
    // Start is pressed without the helper, whose second Run would pass before the pause key could
    // be checked.
    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_START, SDL_PRESSED);
    driver.Run(1);
    EXPECT_TRUE(ui.engine.input().GetPauseKeyDown());

    // The test's handle is closed before the device is detached; the Run after that lets the
    // driver learn of the removal and drop its controller.
    SDL_JoystickClose(stick);
    SDL_JoystickDetachVirtual(device);
    driver.Run(1);
    EXPECT_EQ(driver.controllerCount(), 0u);
}
