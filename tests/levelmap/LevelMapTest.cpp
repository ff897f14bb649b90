// The level map as the home screen shows it: the shipped map and cell
// templates over a player's stored progress, in a live canvas.
#include <gtest/gtest.h>

#include <memory>

#include "app/GameComponents.h"
#include "app/GamePicture.h"
#include "app/GameStatics.h"
#include "data/UserEmpty.h"
#include "data/UtilsGame.h"
#include "frontend/RootManager.h"
#include "levelmap/LevelCell.h"
#include "levelmap/LevelCellHeader.h"
#include "levelmap/LevelCellManager.h"
#include "levelmap/LevelCellRow.h"
#include "platform/core/Transform.h"
#include "platform/engine/Engine.h"
#include "platform/render/RenderTestSupport.h"
#include "platform/render/Screenshot.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/Resources.h"
#include "platform/store/MemoryPreferenceStore.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiImage.h"

using namespace engine;
using namespace kelvadi;
namespace fs = std::filesystem;

namespace {

// One frame at 60 frames a second, the step that every wait in these tests is counted in.
constexpr double kFrame = 1.0 / 60.0;

// Stored progress a scene starts from. The defaults are a new player's: level 1 open, no stars.
struct Progress {
    int unlocked = 1;
    std::vector<std::pair<int, int>> stars{};  // level, best stars
    // Opens levels through a RootManager in the scene, leaving the stored progress as it is.
    bool isUnlockedLevel = false;
};

// A live map over an in-memory store. The callback below captures this object and UtilsGame holds
// the address of its store, so a scene has to stay where it was built.
class MapScene {
  public:
    explicit MapScene(const Progress& progress = {}) {
        // Game statics outlive a scene, so they are reset before anything reads them, and again in
        // the destructor for the next test.
        ResetGameStatics();
        // UtilsGame must point at the store before the progress is written, and the progress must
        // be in place before the map is instantiated, since the first frame already shows it.
        UtilsGame::Configure(&store, "com.kelvadi.test");
        for (auto [level, stars] : progress.stars) UtilsGame::SetStarForLevel(level, stars);
        UtilsGame::SetLevelAllUnlocked(progress.unlocked);
        RegisterGameComponents(registry);
        resources = std::make_unique<Resources>(KELVADI_ASSET_DIR, registry);
        engine.SetResources(resources.get());
        engine.SetScreenSize(540, 960);
        if (progress.isUnlockedLevel) {
            GameObject& root = engine.CreateGameObject("Root");
            // The object stays inactive until the flag is set, so the flag is already true when
            // the RootManager becomes active.
            root.SetActive(false);
            root.AddComponent<RootManager>().isUnlockedLevel = true;
            root.SetActive(true);
        }
        canvas = &UiFactory::CreateCanvas(engine);
        UiFactory::CreateEventSystem(engine);
        auto prefab = resources->LoadTemplate("Prefabs/LevelMap");
        EXPECT_TRUE(prefab) << (prefab ? "" : prefab.errors()[0].ToString());
        GameObject& live = engine.Instantiate(**prefab, {&canvas->transform()});
        map = live.GetComponent<LevelCellManager>();
        list = live.GetComponent<RecyclingList>();
        // Levels chosen by a press are recorded here in order, instead of starting a game.
        map->onPlayLevel = [this](int level) { played.push_back(level); };
        Frames(1);
    }
    ~MapScene() {
        // This runs before the members are destroyed, so neither the engine nor the static
        // UtilsGame is left holding a pointer to something already gone.
        engine.SetResources(nullptr);
        UtilsGame::Configure(nullptr, "");
        ResetGameStatics();
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.RunFrame(kFrame);
    }
    // Rounds to the nearest whole frame, because the division may land just under it: 0.5 s is 30
    // frames, 1 s is 60.
    void Seconds(double s) { Frames(static_cast<int>(s / kFrame + 0.5)); }

    // The model's slot of `level`.
    const LevelRow& Model(int level) const {
        // Slots are optional, and an entry may have empty ones, so each is tested before its level
        // is read. A level found nowhere throws with its number instead of returning null.
        for (const auto& entry : map->_listEmpties)
            for (const auto& slot : entry->_dataEmpties)
                if (slot && slot->level == level) return *slot;
        throw std::out_of_range("no level " + std::to_string(level));
    }
    const LevelHeader& Header(int chapter) const {
        // Chapters count from 1 in list order, so chapter 2 is the second header entry. The
        // isHeader test is what makes the downcast valid.
        int seen = 0;
        for (const auto& entry : map->_listEmpties)
            if (entry->isHeader && ++seen == chapter) return static_cast<LevelHeader&>(*entry);
        throw std::out_of_range("no chapter");
    }
    // The button of `level` on screen, or nullptr when its row has no view.
    LevelCellRow* Button(int level) {
        // Only entries in or near view have a cell view, and a header's view has no LevelCell, so
        // both cases are skipped.
        for (int i = 0; i < list->numberOfCells(); ++i) {
            GameObject* view = list->GetCellViewAtDataIndex(i);
            auto* cell = view ? view->GetComponent<LevelCell>() : nullptr;
            if (!cell) continue;
            // Cells are recycled, so a matching level number is not enough. The button must also
            // be active, and the cell must be bound to the very entry at index i, or a leftover
            // from an earlier row could be returned.
            for (auto& row : cell->rowCellViews)
                if (row && row->btn_level->gameObject().activeSelf() &&
                    row->_levelData.level == level && cell->_data &&
                    cell->_data == map->_listEmpties[static_cast<size_t>(i)].get())
                    return row.Get();
        }
        return nullptr;
    }
    // Goes through the engine's input at the button's screen position, so hit testing and the
    // interactable flag both count. Press and release get a frame each, so that the engine sees
    // them as two separate events.
    void Tap(const LevelCellRow& row) {
        const Vec2 at = canvas->CanvasToScreen(
            row.btn_level->GetComponent<RectTransform>()->GetWorldRect().center());
        engine.input().OnPointerDown(at);
        Frames(1);
        engine.input().OnPointerUp(at);
        Frames(1);
    }

    // Members are destroyed in reverse order, so the engine and its objects go before the
    // resources, registry and store they use. Keep the engine declared after those three.
    MemoryPreferenceStore store;
    ComponentRegistry registry;
    std::unique_ptr<Resources> resources;
    Engine engine;
    Canvas* canvas = nullptr;
    LevelCellManager* map = nullptr;
    RecyclingList* list = nullptr;
    std::vector<int> played;
};

int StarsShown(const LevelCellRow& row) {
    int shown = 0;
    for (const auto& s : row.star) shown += s->activeSelf() ? 1 : 0;
    return shown;
}

std::string Background(const LevelCellRow& row) {
    return row.btn_level->GetComponent<UiImage>()->sprite;
}

// The x scale stands for the whole pulse.
float Scale(const LevelCellRow& row) {
    return row.btn_level->transform().localScale().x;
}

}  // namespace

TEST(LevelMap, ANewPlayerSeesThreeChaptersWithLevelOnePulsing) {
    MapScene scene;
    // There are 250 levels in rows of four. Chapters of 83, 83 and 84 levels take 21 rows each,
    // and with a header apiece that makes 3 * 22 = 66 entries.
    ASSERT_EQ(scene.map->GetNumberOfCells(), 66);
    // header, 21 rows, three times
    for (int i : {0, 22, 44})
        EXPECT_TRUE(scene.map->_listEmpties[static_cast<size_t>(i)]->isHeader);
    EXPECT_EQ(scene.map->GetCellSize(0), 140);
    EXPECT_EQ(scene.map->GetCellSize(1), 200);
    // The total is three stars a level: 83 * 3 = 249 for the first two chapters and 84 * 3 = 252
    // for the last.
    EXPECT_EQ(scene.Header(1).header, "00/249");
    EXPECT_EQ(scene.Header(2).header, "00/249");
    EXPECT_EQ(scene.Header(3).header, "00/252");
    EXPECT_EQ(scene.Header(3).numberChapter, 3);

    // Chapters end where M/3 and 2M/3 fall: a row of three and an empty slot.
    for (auto [index, first, filled] : {std::tuple{21, 81, 3}, {43, 164, 3}, {65, 247, 4}}) {
        // Entry 21 holds levels 81 to 83 and entry 43 holds 164 to 166, each with its fourth slot
        // empty. Entry 65 holds 247 to 250 and is full.
        const LevelData& row = *scene.map->_listEmpties[static_cast<size_t>(index)];
        EXPECT_EQ(row._dataEmpties[0]->level, first) << "entry " << index;
        for (int s = 0; s < 4; ++s)
            EXPECT_EQ(row._dataEmpties[static_cast<size_t>(s)].has_value(), s < filled)
                << "entry " << index << " slot " << s;
    }
    // Levels 84 and 167 are the first of their chapters, so an off-by-one in the split shows here.
    EXPECT_EQ(scene.Model(84).type, UserEmpty::TYPE_WORLD::WORLD_02);
    EXPECT_EQ(scene.Model(167).type, UserEmpty::TYPE_WORLD::WORLD_03);

    EXPECT_EQ(scene.list->scrollPosition(), 0) << "the list starts at the top";
    auto* header = scene.list->GetCellViewAtDataIndex(0)->GetComponent<LevelCellHeader>();
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->txt_chapter->text, "CHAPTER 01");
    EXPECT_EQ(header->txt_star->text, "00/249");
    EXPECT_EQ(header->imgHeader->sprite, "chapter_1");

    LevelCellRow* one = scene.Button(1);
    LevelCellRow* two = scene.Button(2);
    ASSERT_TRUE(one && two);
    EXPECT_EQ(one->txt_level->text, "1");
    EXPECT_TRUE(one->btn_level->interactable);
    EXPECT_EQ(Background(*one), "cell_world_1");
    EXPECT_EQ(StarsShown(*one), 0);
    EXPECT_FALSE(two->btn_level->interactable);
    EXPECT_EQ(Background(*two), "cell_locked");
    EXPECT_FALSE(two->isPulsing());

    // The pulse: down to 0.8 in 1 s, back to 1 in the next, and again.
    ASSERT_TRUE(one->isPulsing());
    // Sixty frames reach the low point. The tolerance absorbs the rounding of summed frame times.
    scene.Seconds(1.0);
    EXPECT_NEAR(Scale(*one), 0.8f, 0.01f);
    scene.Seconds(1.0);
    EXPECT_NEAR(Scale(*one), 1.0f, 0.01f);
    scene.Seconds(1.0);
    EXPECT_NEAR(Scale(*one), 0.8f, 0.01f);
    // Three seconds of pulsing next door have left the locked button at full size.
    EXPECT_EQ(Scale(*two), 1.0f);
}

TEST(LevelMap, APressOnAnOpenLevelChoosesItAndALockedOneDoesNothing) {
    MapScene scene({.unlocked = 3});
    // The locked level is tapped first, while the record is still empty. Level 2 is then open
    // without being the current one, which shows that any open level can be chosen.
    scene.Tap(*scene.Button(4));
    EXPECT_TRUE(scene.played.empty()) << "level 4 is locked";
    scene.Tap(*scene.Button(2));
    EXPECT_EQ(UserEmpty::levelSelect, 2);
    EXPECT_EQ(scene.played, std::vector<int>{2});
}

TEST(LevelMap, StarsHeadersAndTheCurrentLevelFollowTheStoreAfterAWin) {
    // Chapter 1 done with a few stars; the first level of chapter 2 is current.
    MapScene scene({.unlocked = 84, .stars = {{1, 3}, {2, 2}, {83, 1}}});
    // 84 / 4 = 21, with no headers counted. The button itself is in entry 23, after the header at
    // 22, and both are still in view from there.
    EXPECT_EQ(scene.map->CurrentLevelIndex(), 21);
    EXPECT_EQ(scene.list->scrollPosition(), scene.list->GetScrollPositionForDataIndex(21));
    // Levels 1, 2 and 83 add up to 3 + 2 + 1 = 6 stars, written with two digits.
    EXPECT_EQ(scene.Header(1).header, "06/249");
    EXPECT_EQ(scene.Header(2).header, "00/249");
    EXPECT_EQ(scene.Model(2).numStar, 2);
    EXPECT_TRUE(scene.Model(84).isSelected);
    EXPECT_EQ(scene.Model(84).numStar, 0);
    EXPECT_FALSE(scene.Model(85).isUnlocked);

    // Won level 84 with two stars, then home again.
    UtilsGame::ApplyWinResult(84, 2);
    scene.map->UpdateLevel();
    scene.Frames(1);
    EXPECT_EQ(scene.Header(1).header, "06/249") << "a star of chapter 2 is not chapter 1's";
    EXPECT_EQ(scene.Header(2).header, "02/249");
    LevelCellRow* won = scene.Button(84);
    LevelCellRow* next = scene.Button(85);
    ASSERT_TRUE(won && next);
    EXPECT_EQ(StarsShown(*won), 2) << "exactly the first two";
    EXPECT_TRUE(won->star[0]->activeSelf() && won->star[1]->activeSelf());
    // The pulse has moved on to level 85. The button it left must be back at full size, not frozen
    // at whatever scale it had reached.
    EXPECT_FALSE(won->isPulsing());
    EXPECT_EQ(Scale(*won), 1.0f);
    EXPECT_TRUE(next->isPulsing());
    EXPECT_EQ(Background(*next), "cell_world_2");
    // 85 / 4 is 21 as well, so the list stays where it was.
    EXPECT_EQ(scene.list->scrollPosition(), scene.list->GetScrollPositionForDataIndex(21));

    // The header cell on screen shows the new text once it is handed out again.
    scene.list->JumpToDataIndex(22);
    auto* header = scene.list->GetCellViewAtDataIndex(22)->GetComponent<LevelCellHeader>();
    EXPECT_EQ(header->txt_star->text, "02/249");
    EXPECT_EQ(header->txt_chapter->text, "CHAPTER 02");
}

TEST(LevelMap, WithEveryLevelOpenTheJumpStaysOnTheList) {
    // Level "1000" would be entry 250 of a 66-entry list.
    MapScene scene({.isUnlockedLevel = true});
    // The index is held to the last entry, 65, and the list rests at the end of its scroll range.
    EXPECT_EQ(scene.map->CurrentLevelIndex(), 65);
    EXPECT_EQ(scene.list->scrollPosition(), scene.list->scrollSize());
    // One level from each chapter, the very last included. The stored progress opens only level 1,
    // so the others are open through the RootManager's flag, and none is marked as current.
    for (int level : {1, 84, 250}) {
        EXPECT_TRUE(scene.Model(level).isUnlocked) << level;
        EXPECT_FALSE(scene.Model(level).isSelected) << level;
    }
    // Opening levels gives no stars.
    EXPECT_EQ(scene.Header(3).header, "00/252");
}

TEST(LevelMap, ARecycledCellLeavesNothingOfItsLastLevelBehind) {
    MapScene scene({.stars = {}});
    LevelCellRow* current = scene.Button(1);
    ASSERT_TRUE(current && current->isPulsing());
    scene.Seconds(0.5);  // mid-pulse: scaled down
    ASSERT_LT(Scale(*current), 0.95f);
    // The cell view is kept so that the same object can be followed after the list hands it to
    // another row.
    GameObject* view = current->gameObject().parent();

    // Fling to the last chapter: the cell of level 1 now shows a locked row.
    scene.list->SetScrollPosition(scene.list->scrollSize());
    scene.Frames(1);
    ASSERT_TRUE(view->activeSelf()) << "the cell should have been reused";
    // The row component is the same object as before, so the checks below are about state it could
    // have carried over from level 1.
    LevelCellRow* reused = view->GetComponent<LevelCell>()->rowCellViews[0].Get();
    EXPECT_EQ(reused, current);
    EXPECT_GT(reused->_levelData.level, 160);
    EXPECT_FALSE(reused->isPulsing());
    EXPECT_EQ(Scale(*reused), 1.0f);
    EXPECT_EQ(Background(*reused), "cell_locked");
    EXPECT_FALSE(reused->btn_level->interactable);
    EXPECT_EQ(StarsShown(*reused), 0);
    // A leftover tween would only show once time passes, so the scale is checked again after
    // another second.
    scene.Seconds(1.0);
    EXPECT_EQ(Scale(*reused), 1.0f) << "no tween is left on the button";

    // The last row of chapter 2 hides its fourth slot instead of showing it locked.
    scene.list->JumpToDataIndex(43);
    scene.Frames(1);
    auto* row = scene.list->GetCellViewAtDataIndex(43)->GetComponent<LevelCell>();
    // Entry 43 ends with level 166 in its third slot, and its fourth has no level at all.
    EXPECT_TRUE(row->rowCellViews[2]->btn_level->gameObject().activeSelf());
    EXPECT_FALSE(row->rowCellViews[3]->btn_level->gameObject().activeSelf());
}

TEST(LevelMap, TheCellsAreDrawnInTheirChapterColoursAndLockedOnesInGrey) {
    render_test::UseOffscreenVideo();
    std::string error;
    auto device = SdlRenderDevice::CreateOffscreen(540, 960, error);
    ASSERT_TRUE(device) << error;
    // Levels 84 to 87 share a row, so an open, a current and a locked tile are all on screen
    // together. The scene's screen is as large as the device, so screen positions are also pixel
    // positions.
    MapScene scene({.unlocked = 86, .stars = {{1, 3}, {84, 2}, {85, 1}}});
    GamePicture picture(scene.engine, *device);
    ASSERT_TRUE(picture.Attach(error)) << error;
    // The picture is attached only now, so frames must run before there is anything to read back.
    scene.Frames(2);
    const render_test::Frame frame(*device);
    const fs::path png = fs::path(::testing::TempDir()) / "level-map.png";
    EXPECT_TRUE(Screenshot::Capture(*device, {0, 0, 540, 960}, png.string(), error)) << error;

    // A point of a button's tile left of its number, in device pixels.
    auto tile = [&](int level) {
        LevelCellRow* row = scene.Button(level);
        EXPECT_NE(row, nullptr) << level;
        const UiRect r = row->btn_level->GetComponent<RectTransform>()->GetWorldRect();
        // 0.3 of the width left of the centre is still inside the tile but clear of the digits.
        const Vec2 at = scene.canvas->CanvasToScreen(r.center() + Vec2{-r.width * 0.3f, 0});
        return frame.At(static_cast<int>(at.x), static_cast<int>(at.y));
    };
    const render_test::Rgb open = tile(85), current = tile(86), locked = tile(87);
    EXPECT_GT(open.b, open.r + 60) << "chapter 2 is blue";
    EXPECT_GT(current.b, current.r + 60);
    EXPECT_LT(std::abs(locked.r - locked.g), 20) << "locked is grey";
    // Grey may lean slightly to blue, but by less than 40, while a chapter 2 tile needs more than
    // 60. No colour can pass as both.
    EXPECT_LT(locked.b - locked.r, 40);
}
