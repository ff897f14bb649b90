// The ball-skin shop as a player uses it: the order of the cells across
// equipping and reopening, their captions and lock markers, the equipped
// skin taken by the next ball, kept across a restart; and the snapping
// pager on a small fixture of its own.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "frontend/HomeManager.h"
#include "helpers/GameHarness.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiTestScene.h"
#include "rewards/ScrollSnapShop.h"
#include "rewards/SkinManager.h"

using namespace kelvadi;
using testing_helpers::GameHarness;
using testing_helpers::HarnessOptions;
using Skin = UserEmpty::TYPE_INAPP;

namespace {

const std::string kInstalled = "ZUNA_BONUCE_TRY_FREE_INSTALL" + std::string("com.kelvadi.game");
constexpr int kCellsPerPage = 4;

// Lets an expected order be written as ball numbers: {5, 1} stands for BALL05, then BALL01.
std::vector<Skin> Skins(std::initializer_list<int> numbers) {
    std::vector<Skin> out;
    for (int n : numbers) out.push_back(static_cast<Skin>(n));
    return out;
}

struct Shop {
    GameHarness game;
    // By default the game starts outside play, where the shop button can be pressed. The restart
    // test passes its own options without withoutPlay, because it needs a loaded ball first.
    explicit Shop(HarnessOptions options = {.withoutPlay = true, .storeEntries = {{kInstalled, 1}}})
        : game(std::move(options)) {
        game.RunSeconds(0.5);
    }
    SkinManager& shop() const { return *game.home()->newSkin; }
    ScrollSnapShop& pager() const { return *shop().scrollSkill; }

    // The second of frames lets the opening finish before the screen is checked. A failed ASSERT
    // leaves only this helper, not the test that called it.
    void Open() {
        ASSERT_TRUE(game.Tap("btn_shop"));
        game.RunSeconds(1);
        ASSERT_TRUE(shop().gameObject().activeInHierarchy());
    }
    void Close() {
        ASSERT_TRUE(game.Tap("btn_close_shop"));
        game.RunSeconds(1);
        ASSERT_FALSE(shop().gameObject().activeSelf());
    }
    // The skins in the order of the cells.
    std::vector<Skin> Order() const {
        std::vector<Skin> out;
        for (const auto& cell : shop().skillEmpties) out.push_back(cell->skillObject.type);
        return out;
    }
    // Throws instead of returning null, so a missing cell fails the test at once and callers can
    // use the reference directly.
    const SkillEmpty& CellOf(Skin skin) const {
        for (const auto& cell : shop().skillEmpties)
            if (cell->skillObject.type == skin) return *cell;
        throw std::runtime_error("no cell shows that skin");
    }
    // Pages to the skin's cell with the arrows and presses its button.
    void Equip(Skin skin) {
        // One of the cells must show the skin, since the search below stops only at a match.
        const auto& cells = shop().skillEmpties;
        int index = 0;
        while (cells[static_cast<size_t>(index)]->skillObject.type != skin) ++index;
        // Cells start on the pager's page 1, not page 0: indices 0 to 3 are on page 1, 4 to 7 on
        // page 2. BALL05 in a new player's order has index 4, so 1 + 4 / 4 gives page 2.
        const int page = 1 + index / kCellsPerPage;
        // The limit of four presses keeps a pager that does not move from looping forever; the
        // check after the loop then reports the wrong page.
        for (int i = 0; i < 4 && pager().getCurrentPager() != page; ++i) {
            ASSERT_TRUE(game.Tap(pager().getCurrentPager() < page ? "btn_next" : "btn_prev"));
            // Waits for the glide to end, so that the next tap meets the buttons at rest.
            game.RunSeconds(1);
        }
        ASSERT_EQ(pager().getCurrentPager(), page);
        // Each button is named after the skin of its cell, as in equip_BALL05, so the tap cannot
        // land on another cell's button unnoticed.
        ASSERT_TRUE(game.Tap(std::string("equip_") + std::string(UserEmpty::TypeName(skin))));
        game.RunFrames(2);
    }
};

}  // namespace

TEST(SkinShop, TheEquippedSkinLeadsTheOrderFromTheNextOpeningOn) {
    Shop s;
    s.Open();
    EXPECT_EQ(s.Order(), Skins({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11})) << "a new player";
    for (const auto& cell : s.shop().skillEmpties) EXPECT_EQ(cell->txt_equip->text, "Owned");

    s.Equip(Skin::BALL05);
    EXPECT_EQ(s.Order(), Skins({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11})) << "equipping keeps the cells";
    for (const auto& cell : s.shop().skillEmpties) {
        const bool chosen = cell->skillObject.type == Skin::BALL05;
        EXPECT_EQ(cell->txt_equip->text, chosen ? "Equiped" : "Owned");
        // Of the cell's button pictures, index 1 is the equipped one and index 2 the owned one.
        EXPECT_EQ(cell->btn_equip->sprite, cell->img_btn[chosen ? 1 : 2]);
        EXPECT_FALSE(cell->showsLock()) << "every marker goes until the next opening";
    }
    // The choice is checked twice, as the running game's current skin and as the value UtilsGame
    // reads back.
    EXPECT_EQ(UserEmpty::type, Skin::BALL05);
    EXPECT_EQ(UtilsGame::GetSelectedSKILL(), Skin::BALL05);

    s.Close();
    s.Open();
    // Only the equipped skin moves to the front; the others keep their numeric order behind it.
    EXPECT_EQ(s.Order(), Skins({5, 1, 2, 3, 4, 6, 7, 8, 9, 10, 11}));
    s.Equip(Skin::BALL03);
    EXPECT_EQ(s.Order(), Skins({5, 1, 2, 3, 4, 6, 7, 8, 9, 10, 11}));
    EXPECT_EQ(s.CellOf(Skin::BALL03).txt_equip->text, "Equiped");
    EXPECT_EQ(s.CellOf(Skin::BALL05).txt_equip->text, "Owned");
    s.Close();
    s.Open();
    // BALL03 goes in front of the order the shop already had, not of the numeric one, which is why
    // BALL05 stays second.
    EXPECT_EQ(s.Order(), Skins({3, 5, 1, 2, 4, 6, 7, 8, 9, 10, 11}));
    // Climbs from the button to its parent, the cell, and compares that with the first entry of
    // the list. This ties the name on screen to the order in the data.
    EXPECT_EQ(s.game.ShownNamed<engine::RectTransform>("equip_BALL03")
                  ->gameObject()
                  .transform()
                  .parent()
                  ->gameObject()
                  .GetComponent<SkillEmpty>(),
              s.shop().skillEmpties.front().Get())
        << "the button carries the name of the skin its cell shows";
}

TEST(SkinShop, LockMarkersFollowTheLevelLastChosenButNeverTheEquippedSkin) {
    Shop s;
    // Set before opening, because the markers are worked out when the shop opens. Level 12 lies
    // past the unlock levels 5 and 10 and short of 20 and 200.
    UserEmpty::levelSelect = 12;
    s.Open();
    struct Case {
        Skin skin;
        bool locked;
        const char* unlockText;
    };
    for (const Case& c : {Case{Skin::BALL02, false, "Unlocked to Level 5"},
                          Case{Skin::BALL03, false, "Unlocked to Level 10"},
                          Case{Skin::BALL04, true, "Unlocked to Level 20"},
                          Case{Skin::BALL11, true, "Unlocked to Level 200"}}) {
        const SkillEmpty& cell = s.CellOf(c.skin);
        EXPECT_EQ(cell.showsLock(), c.locked) << cell.txt_levelUnlocked->text;
        EXPECT_EQ(cell.txt_levelUnlocked->text, c.unlockText);
    }
    // The marker does not stop equipping; the equipped skin shows none.
    s.Equip(Skin::BALL11);
    EXPECT_EQ(UserEmpty::type, Skin::BALL11);
    s.Close();
    s.Open();
    // BALL11 unlocks at level 200 and would be marked at level 12, so only its being equipped can
    // hide the lock. BALL10 still showing one proves that the markers did come back with this
    // opening.
    EXPECT_FALSE(s.CellOf(Skin::BALL11).showsLock());
    EXPECT_EQ(s.CellOf(Skin::BALL11).txt_equip->text, "Equiped");
    EXPECT_TRUE(s.CellOf(Skin::BALL10).showsLock());
}

// The skin equipped in the shop dresses the next ball and sets its preview's
// length; it is still the equipped one after a restart.
TEST(SkinShop, EquippingDressesTheNextBallAndSurvivesARestart) {
    const std::filesystem::path folder =
        std::filesystem::path(::testing::TempDir()) / "skin-shop-restart";
    // Clears what an earlier run left, so the first game starts without a saved skin.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::filesystem::path file = folder / "prefs.sqlite";
    {
        // The inner block ends the first game before the second one opens the same file.
        Shop s({.storeEntries = {{kInstalled, 1}}, .sqliteFile = file});
        const SkillData& catalogue = s.game.root()->skillData;
        // A new player's ball takes its line from the first catalogue entry. The length is feed
        // divided by 50, so a feed of 150 would give 3.
        ASSERT_EQ(s.game.loadedBall()->lenghtLine, catalogue.DataEmpties[0].feed / 50.0f);
        s.game.home()->BackPlayToHome(nullptr);
        s.game.RunSeconds(1.5);
        s.Open();
        s.Equip(Skin::BALL07);
        s.Close();
        ASSERT_TRUE(s.game.Tap("btn_play"));
        s.game.RunSeconds(1.5);
        ASSERT_TRUE(s.game.loadedBall());
        const SkillObject& skin = *catalogue.FindOfType(Skin::BALL07);
        EXPECT_FLOAT_EQ(s.game.loadedBall()->lenghtLine, skin.feed / 50.0f);
        // The ball's picture is checked as well as its line, as both have to come from the newly
        // equipped skin.
        EXPECT_EQ(s.game.loadedBall()->GetComponent<engine::SpriteRenderer>()->sprite, skin.img);
    }
    // The static value outlives the first game. Setting it to another skin means that the BALL07
    // expected below has to come from the file.
    UserEmpty::type = Skin::BALL00;
    Shop again({.storeEntries = {{kInstalled, 1}}, .sqliteFile = file});
    EXPECT_EQ(UserEmpty::type, Skin::BALL07);
    EXPECT_EQ(UtilsGame::GetSelectedSKILL(), Skin::BALL07);
}

// ------------------------------------------------------------ the pager

namespace {

using engine::Vec2;

// An 800-unit-wide pager in the middle of the canvas over `pages` pages,
// with both step buttons and a counter.
struct PagerScene : engine::testing::UiTestScene {
    kelvadi::ScrollSnapShop* pager = nullptr;
    engine::ScrollRect* scroll = nullptr;
    engine::RectTransform* content = nullptr;
    engine::GameObject* prev = nullptr;
    engine::GameObject* next = nullptr;
    engine::Text* counter = nullptr;

    explicit PagerScene(int pages) {
        using engine::UiFactory;
        engine::RectTransform& view = UiFactory::CreateElement(root(), "pager", {800, 1000});
        engine::GameObject& o = view.gameObject();
        // Built while switched off and switched on at the end, so the pager becomes active only
        // once its view, pages, buttons and counter are all in place.
        o.SetActive(false);
        o.AddComponent<engine::UiImage>();
        pager = &o.AddComponent<kelvadi::ScrollSnapShop>();
        scroll = &o.AddComponent<engine::ScrollRect>();
        scroll->vertical = false;
        content = &UiFactory::CreateElement(o.transform(), "pages");
        scroll->content = content;
        // The pages get no position here; PageAt reads the places the pager has worked out for
        // them.
        for (int i = 0; i < pages; ++i)
            UiFactory::CreateElement(content->transform(), "page_" + std::to_string(i));
        prev = &UiFactory::CreateButton(root(), "prev", "<", {}, {}, {100, 100}).gameObject();
        next = &UiFactory::CreateButton(root(), "next", ">", {}, {}, {100, 100}).gameObject();
        // Positions count from the canvas centre, pointer positions from the bottom-left corner.
        // The next button at (480, -600) is therefore tapped at (540 + 480, 960 - 600), which is
        // (1020, 360).
        prev->GetComponent<engine::RectTransform>()->SetAnchoredPosition({-480, -600});
        next->GetComponent<engine::RectTransform>()->SetAnchoredPosition({480, -600});
        counter = &UiFactory::CreateText(root(), "counter", "", 40);
        // Keeps the label from taking pointer events meant for what lies under it.
        counter->SetRaycastTarget(false);
        counter->GetComponent<engine::RectTransform>()->SetAnchoredPosition({0, -600});
        pager->prevButton = prev;
        pager->nextButton = next;
        pager->txt_pager = counter;
        o.SetActive(true);
        // A single frame starts the pager but does not finish its first glide, so a test can still
        // catch it moving.
        Frame();
    }
    Vec2 at() const { return content->effectiveAnchoredPosition(); }
    Vec2 PageAt(int i) const { return pager->pagePositions().at(static_cast<size_t>(i)); }
    // 120 frames are two seconds, enough for a glide to end.
    void Settle() { Frames(120); }
};

// The centre of the 1080 by 1920 canvas in pointer units, which lies inside the pager's view, so
// drags from here reach it.
constexpr Vec2 kMiddle{540, 960};

}  // namespace

TEST(SkinShopPager, FivePagesGlideToTheSecondAndStepOnlyOverTheInnerPages) {
    PagerScene s(5);
    EXPECT_TRUE(s.pager->isGliding()) << "from the first page to the second";
    EXPECT_EQ(s.counter->text, "2/5");
    s.Settle();
    EXPECT_EQ(s.at(), s.PageAt(1));
    EXPECT_FALSE(s.pager->isGliding());
    // Pages lie one viewport apart, the first at the left end.
    EXPECT_FLOAT_EQ(s.PageAt(0).x - s.PageAt(1).x, 800);
    // Five pages of 800 are centred on the middle one, which rests at 0; the first is two pages
    // away, at 2 * 800.
    EXPECT_FLOAT_EQ(s.PageAt(0).x, 1600);

    // Page numbers count from 0 and the counter from 1. Starting at page 1, the first two calls
    // reach page 3, shown as 4/5, and the other three change nothing.
    for (int i = 0; i < 5; ++i) s.pager->NextScreen();
    EXPECT_EQ(s.pager->getCurrentPager(), 3) << "forward stops before the last page";
    EXPECT_EQ(s.counter->text, "4/5");
    // The button stays on even though no further step is possible.
    EXPECT_TRUE(s.next->activeSelf());
    for (int i = 0; i < 5; ++i) s.pager->PreviousScreen();
    EXPECT_EQ(s.pager->getCurrentPager(), 1) << "back stops after the first page";
    s.Settle();

    // The buttons step too.
    s.Tap({1020, 360});
    // From page 1, the one tap on the next button moves exactly one page.
    EXPECT_EQ(s.pager->getCurrentPager(), 2);
    s.Settle();
    EXPECT_EQ(s.at(), s.PageAt(2));
    EXPECT_EQ(s.pager->getMaxPager(), 5);
}

TEST(SkinShopPager, AFastSwipeStepsAPageASlowDragSnapsOnlyToAnInnerPage) {
    PagerScene s(5);
    s.Settle();
    // 200 units in 6 frames (0.1 s): a fast swipe to the left steps forward.
    s.Drag(kMiddle, kMiddle - Vec2{200, 0}, 6);
    // The page changes although 200 units are only a quarter of a page: at about 2000 units a
    // second it is the speed that decides, not the nearest page.
    EXPECT_EQ(s.pager->getCurrentPager(), 2);
    s.Settle();
    EXPECT_EQ(s.at(), s.PageAt(2));

    // Too short to count as a swipe: the content glides back to its page.
    s.Drag(kMiddle, kMiddle - Vec2{80, 0}, 4);
    // 80 units are a tenth of a page, so page 2 is still the nearest as well as the current one.
    EXPECT_EQ(s.pager->getCurrentPager(), 2);
    EXPECT_TRUE(s.pager->isGliding());
    s.Settle();
    EXPECT_EQ(s.at(), s.PageAt(2));

    // Slowly back 700 units (1 s): nearest page 1, where a slow drag does
    // not snap; the view keeps its own motion.
    s.Drag(kMiddle, kMiddle + Vec2{700, 0}, 60);
    // Page 2 rests at 0 and page 1 at 800, so after 700 units the content lies about 100 from page
    // 1, and yet the current page stays 2.
    EXPECT_EQ(s.pager->getCurrentPager(), 2) << "no page was set";
    EXPECT_FALSE(s.pager->isGliding());
}

TEST(SkinShopPager, ASinglePageShowsOneOfOneAndLeavesTheButtonsAsTheyWere) {
    PagerScene s(1);
    EXPECT_EQ(s.counter->text, "1/1");
    // With one page there is no second one to glide to at the start.
    EXPECT_FALSE(s.pager->isGliding());
    EXPECT_TRUE(s.prev->activeSelf());
    EXPECT_TRUE(s.next->activeSelf());
    // Neither step may move the index off 0, the only page there is.
    s.pager->NextScreen();
    s.pager->PreviousScreen();
    EXPECT_EQ(s.pager->getCurrentPager(), 0);
    EXPECT_EQ(s.at(), s.PageAt(0));
}
