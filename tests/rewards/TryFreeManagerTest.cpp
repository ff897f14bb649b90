// The free offer of the results screen in a running game: pressed, it says
// that no video can be shown and grants nothing, and the offer stays.
#include <gtest/gtest.h>

#include "frontend/HomeManager.h"
#include "helpers/GameHarness.h"
#include "helpers/LoseScreens.h"
#include "platform/core/NameBinding.h"
#include "rewards/TryFreeManager.h"
#include "rewards/WinnerManager.h"

using namespace kelvadi;
using testing_helpers::GameHarness;
using testing_helpers::LoseScreens;

TEST(TryFreeManager, TheOfferSaysNoVideoIsAvailableAndGrantsNothing) {
    GameHarness game;
    LoseScreens screens(game);  // the hub's toast, where the main scene has none yet
    HomeManager& hub = *game.home();
    if (!hub.wellPlayer) {
        auto loaded = game.resources().LoadTemplate("Screens/Results");
        ASSERT_TRUE(loaded) << loaded.errors().front().ToString();
        engine::GameObject& copy =
            game.engine().Instantiate(**loaded, {hub.gamePlayCanvas->transform().parent()});
        copy.SetName((*loaded)->name());
        engine::BindByName(hub, {&copy});
    }
    ASSERT_TRUE(hub.wellPlayer);
    hub.wellPlayer->gameObject().SetActive(true);
    hub.wellPlayer->initWinner(10, 2);
    game.RunSeconds(3);

    const int hints = UserEmpty::Hint, skips = UserEmpty::Skip;
    engine::GameObject& results = hub.wellPlayer->gameObject();
    ASSERT_TRUE(LoseScreens::Named(results, "btn_freeoffer").activeInHierarchy());
    ASSERT_TRUE(LoseScreens::Press(results, "btn_freeoffer"));
    game.RunFrames(2);
    EXPECT_EQ(screens.ToastText(), HomeManager::kNoVideoMessage);
    EXPECT_EQ(UserEmpty::Hint, hints);
    EXPECT_EQ(UserEmpty::Skip, skips);
    EXPECT_TRUE(LoseScreens::Named(results, "btn_freeoffer").activeInHierarchy())
        << "the offer stays for a later try";
}
