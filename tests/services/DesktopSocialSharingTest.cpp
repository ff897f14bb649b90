// The desktop's share panel: it shows what a share sends, copies the link
// and the text, saves the picture into the pictures folder, and reports the
// share completed when confirmed and cancelled when closed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "data/UserEmpty.h"
#include "frontend/RootManager.h"
#include "helpers/GameHarness.h"
#include "platform/core/NameBinding.h"
#include "platform/ui/Button.h"
#include "services/DesktopSocialSharing.h"
#include "services/SharePanel.h"

using namespace testing_helpers;
using namespace kelvadi;

namespace {

// Drives the share panel through its buttons on a running game and checks what a share leaves
// behind: the clipboard texts, the picture file, the status line, the hint count and the message
// to the player. Desk builds the game without play, gives it a DesktopSocialSharing that writes to
// a clipboard kept in memory, and presses buttons by name. Both tests call Share() before they
// press anything, and a frame runs after each press, so results are read from a settled panel.
struct RecordingClipboard final : engine::Clipboard {
    std::vector<std::string> texts;
    bool SetText(const std::string& text) override {
        texts.push_back(text);
        return true;
    }
};

struct Desk {
    std::shared_ptr<RecordingClipboard> clipboard = std::make_shared<RecordingClipboard>();
    // Members are initialised in declaration order, so clipboard has to stay above sharing, which
    // is built from it.
    std::shared_ptr<DesktopSocialSharing> sharing =
        std::make_shared<DesktopSocialSharing>(clipboard);
    // Declared last, so the game is destroyed first, while Desk still holds the service and the
    // clipboard.
    std::unique_ptr<GameHarness> game;

    Desk() {
        HarnessOptions options{
            .withoutPlay = true,
            .storeEntries = {{"ZUNA_BONUCE_TRY_FREE_INSTALLcom.kelvadi.game", 1}},
            .sharing = sharing};
        game = std::make_unique<GameHarness>(options);
        game->RunSeconds(1.5);
    }
    SharePanel& panel() { return *SharePanel::Instance.Get(); }
    bool Press(const std::string& name) {
        // The search starts at the panel's object. No match, or a first match without a Button,
        // gives false.
        std::vector<engine::GameObject*> found;
        engine::name_binding::FindAllNamed({&panel().gameObject()}, name, found);
        auto* button = found.empty() ? nullptr : found.front()->GetComponent<engine::Button>();
        const bool clicked = button && button->Click();
        game->RunFrames(1);
        return clicked;
    }
    void Share() {
        game->home()->Share(game->home()->shareEathint.Get());
        game->RunFrames(1);
    }
    std::string Message() { return game->home()->rewardMnagaer->txt_content->text; }
};

}  // namespace

TEST(DesktopSharing, ThePanelShowsTheShareCopiesItAndConfirmingCompletesIt) {
    const std::filesystem::path pictures = TempPath("pictures", "");
    setenv("XDG_PICTURES_DIR", pictures.c_str(), 1);
    Desk desk;
    std::vector<std::string> taken;
    // Takes the place of a real capture: it writes a small file at the given path and answers done
    // at once, so the status text can be read right after the press.
    desk.sharing->SetPictureTaker([&](const std::string& path, auto done) {
        // The picture is taken with the panel out of sight.
        EXPECT_EQ(desk.panel().GetComponent<engine::CanvasGroup>()->alpha, 0);
        taken.push_back(path);
        std::ofstream(path) << "png";
        done(true, "");
    });
    ASSERT_NE(SharePanel::Instance.Get(), nullptr);
    // Read after the start-up, so the later checks measure a change and not a fixed number.
    const int hints = UserEmpty::Hint;
    desk.Share();
    SharePanel& panel = desk.panel();
    ASSERT_TRUE(panel.gameObject().activeSelf());
    EXPECT_EQ(panel.txt_link->text, "https://kelvadi.example/store/com.kelvadi.game");
    EXPECT_EQ(panel.txt_title->text, "Kelvadi");
    EXPECT_EQ(panel.txt_description->text, RootManager::kShareDescription);

    ASSERT_TRUE(desk.Press("btn_share_copy"));
    ASSERT_EQ(desk.clipboard->texts.size(), 1u);
    EXPECT_EQ(desk.clipboard->texts[0],
              "https://kelvadi.example/store/com.kelvadi.game\nKelvadi\n" +
                  std::string(RootManager::kShareDescription));
    EXPECT_EQ(panel.txt_status->text, "The link and the text are copied");

    ASSERT_TRUE(desk.Press("btn_share_picture"));
    ASSERT_EQ(taken.size(), 1u);
    EXPECT_EQ(std::filesystem::path(taken[0]).parent_path(), pictures);
    EXPECT_TRUE(std::filesystem::exists(taken[0]));
    EXPECT_EQ(panel.txt_status->text, "Saved to " + taken[0]);
    EXPECT_EQ(panel.GetComponent<engine::CanvasGroup>()->alpha, 1);
    EXPECT_EQ(UserEmpty::Hint, hints) << "nothing is earned before the share is confirmed";

    ASSERT_TRUE(desk.Press("btn_share_confirm"));
    desk.game->RunSeconds(0.5);
    EXPECT_FALSE(panel.gameObject().activeSelf());
    // Confirming earns two hints: a count of 3 before the share must be 5 here.
    EXPECT_EQ(UserEmpty::Hint, hints + 2);
    EXPECT_EQ(desk.Message(), "You receive Hint successfully");
    EXPECT_FALSE(desk.game->home()->shareEathint->activeSelf());
    unsetenv("XDG_PICTURES_DIR");
    std::filesystem::remove_all(pictures);
}

TEST(DesktopSharing, ClosingThePanelCancelsAndAPictureThatFailsSaysWhy) {
    Desk desk;
    // Answers with a failure and its reason; the panel has to put that reason into its status
    // line.
    desk.sharing->SetPictureTaker(
        [](const std::string&, auto done) { done(false, "the frame could not be read"); });
    const int hints = UserEmpty::Hint;
    desk.Share();
    ASSERT_TRUE(desk.Press("btn_share_picture"));
    EXPECT_EQ(desk.panel().txt_status->text,
              "The picture could not be saved: the frame could not be read");
    ASSERT_TRUE(desk.Press("btn_share_close"));
    desk.game->RunSeconds(0.5);
    EXPECT_FALSE(desk.panel().gameObject().activeSelf());
    EXPECT_EQ(UserEmpty::Hint, hints);
    EXPECT_EQ(desk.Message(), "You share the failure! Please check again");
    // A cancelled share leaves the share button in place, while a confirmed one hides it, so the
    // player can try again.
    EXPECT_TRUE(desk.game->home()->shareEathint->activeSelf());
}
