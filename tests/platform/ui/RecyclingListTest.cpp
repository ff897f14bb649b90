/*
 * Checks a scrolling list that keeps cell objects only for the entries in or near its viewport.
 * The list asks a data source for the number of entries, their sizes and a filled view for an
 * index; the source in turn gets a new or reused view from the list and fills it in. The tests
 * scroll, jump, reload and resize, then compare which entries have views, where those lie on the
 * canvas and how often the source was asked. Changes to the data or the spacing are followed by
 * ReloadData before the results are read.
 */
#include <gtest/gtest.h>

#include <set>

#include "UiTestScene.h"
#include "platform/ui/RecyclingList.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UiImage.h"

using namespace engine;
using namespace engine::testing;

namespace {

class Levels final : public RecyclingListDataSource {
  public:
    explicit Levels(int count) : count(count) {
        // A cell prefab built in code: a template, not a live object.
        prefab.AddComponent<RectTransform>();
        prefab.AddComponent<UiImage>();
    }
    int GetNumberOfCells() override { return count; }
    // Every entry is 100 units high unless a test sets sizeOf.
    float GetCellSize(int index) override { return sizeOf ? sizeOf(index) : 100.0f; }
    GameObject& GetCellView(RecyclingList& list, int index) override {
        // The list decides whether this is a new object or a recycled one, so whatever depends on
        // the index has to be set again each time.
        GameObject& view = list.GetCellView(prefab);
        view.SetName("level " + std::to_string(index));
        ++requests;
        // Keeps distinct objects only. Many requests with few entries in this set show that views
        // are reused.
        views.insert(&view);
        return view;
    }

    int count;
    std::function<float(int)> sizeOf;
    GameObject prefab{"Level cell"};
    int requests = 0;
    std::set<GameObject*> views;
};

// A data source that is a component of the scene.
class ComponentSource final : public Component, public RecyclingListDataSource {
    KV_COMPONENT(ComponentSource)
  public:
    GameObject prefab{"cell"};
    ComponentSource() { prefab.AddComponent<RectTransform>(); }
    // The prefab is not copied from the other source: it is built anew by its initializer and so
    // needs its RectTransform added again.
    ComponentSource(const ComponentSource& o) : Component(o), RecyclingListDataSource(o) {
        prefab.AddComponent<RectTransform>();
    }
    int GetNumberOfCells() override { return 3; }
    float GetCellSize(int) override { return 100; }
    GameObject& GetCellView(RecyclingList& list, int) override { return list.GetCellView(prefab); }
};

// An 800 x 1000 list (y 460..1460 on the canvas), 100 units of look-ahead.
struct ListScene : UiTestScene {
    RecyclingList* list;
    Levels levels;
    explicit ListScene(int count = 1000) : levels(count) {
        list = &UiFactory::CreateRecyclingList(root(), "levels", {800, 1000});
        list->lookAhead = 100;
        list->SetDataSource(&levels);
        Frame();
    }
    // Returns an empty rectangle for an entry that has no view at present.
    UiRect CellRect(int index) {
        GameObject* v = list->GetCellViewAtDataIndex(index);
        return v ? v->GetComponent<RectTransform>()->GetWorldRect() : UiRect{};
    }
    void ExpectOnlyVisibleCellsExist() {
        // The area in which cells may exist: the viewport from 460 to 1460, widened by the
        // look-ahead at both ends.
        const float top = 1460 + list->lookAhead, bottom = 460 - list->lookAhead;
        int active = 0;
        for (int i = 0; i < list->numberOfCells(); ++i) {
            if (!list->GetCellViewAtDataIndex(i)) continue;
            ++active;
            const UiRect r = CellRect(i);
            // Strict comparisons, so a cell that only touches the border counts as out of view.
            EXPECT_TRUE(r.yMin() < top && r.yMax() > bottom) << "cell " << i << " is out of view";
        }
        EXPECT_EQ(active, list->activeCellCount());
        int activeChildren = 0;
        // Counts the active objects themselves, which catches a recycled view that the list no
        // longer tracks but left switched on.
        for (const auto& child : list->scrollRect()->content->gameObject().children())
            activeChildren += child->activeSelf() ? 1 : 0;
        EXPECT_EQ(activeChildren, active) << "recycled cells are inactive";
    }
};

}  // namespace

TEST(RecyclingList, KeepsViewsOnlyForTheEntriesInView) {
    ListScene scene;
    // 1000 + 100 of look-ahead below the top: entries 0..10.
    EXPECT_EQ(scene.list->activeCellCount(), 11);
    EXPECT_EQ(scene.list->startDataIndex(), 0);
    // Entry 10 spans 1000..1100 below the top. Entry 11 would only touch the limit at 1100, so it
    // gets no view.
    EXPECT_EQ(scene.list->endDataIndex(), 10);
    scene.ExpectOnlyVisibleCellsExist();
    EXPECT_NEAR(scene.CellRect(0).yMax(), 1460, 1e-2f);
    EXPECT_NEAR(scene.CellRect(3).yMax(), 1160, 1e-2f);
    EXPECT_NEAR(scene.CellRect(3).width, 800, 1e-2f) << "cells span the list";
    EXPECT_EQ(scene.list->GetCellViewAtDataIndex(3)->name(), "level 3");

    // Scrolling through the list reuses the same few views.
    scene.Drag({540, 600}, {540, 1400}, 40, false);
    // The pointer is still down here; the rule is checked in the middle of the drag, and then for
    // twenty frames after the release.
    scene.ExpectOnlyVisibleCellsExist();
    scene.Release({540, 1400});
    for (int i = 0; i < 20; ++i) {
        scene.Frame();
        scene.ExpectOnlyVisibleCellsExist();
    }
    EXPECT_GT(scene.list->startDataIndex(), 5);
    // Viewport and look-ahead span 1200 units. That is 12 cells of 100 when they line up with the
    // borders and 13 when they do not.
    EXPECT_LE(scene.levels.views.size(), 13u);
    EXPECT_GT(scene.levels.requests, 20);
}

TEST(RecyclingList, JumpToDataIndexShowsTheEntryAtTheTop) {
    ListScene scene;
    scene.list->JumpToDataIndex(500);
    EXPECT_FLOAT_EQ(scene.list->scrollPosition(), 50000);
    // No frame has run since the jump, so the views must already be in place.
    ASSERT_NE(scene.list->GetCellViewAtDataIndex(500), nullptr);
    EXPECT_NEAR(scene.CellRect(500).yMax(), 1460, 1e-2f);
    // The look-ahead reaches back from 50000 to 49900, which is exactly where entry 499 starts.
    EXPECT_EQ(scene.list->startDataIndex(), 499);  // within the look-ahead
    scene.ExpectOnlyVisibleCellsExist();

    // Offsets: the middle of the entry at the middle of the viewport.
    scene.list->JumpToDataIndex(500, 0.5f, 0.5f);
    EXPECT_NEAR(scene.CellRect(500).center().y, 960, 1e-2f);

    // Near the end the list stops at its last entry.
    scene.list->JumpToDataIndex(998);
    // Entry 998 starts at 99800, but 1000 entries of 100 in a viewport of 1000 scroll no further
    // than 99000.
    EXPECT_FLOAT_EQ(scene.list->scrollPosition(), scene.list->scrollSize());
    EXPECT_NEAR(scene.CellRect(999).yMin(), 460, 1e-2f);
    scene.Frames(30);
    EXPECT_FLOAT_EQ(scene.list->scrollPosition(), scene.list->scrollSize()) << "no spring-back";
}

TEST(RecyclingList, EntriesOfDifferentSizesStackWithSpacingAndPadding) {
    // Begins empty, so that the sizes, spacing and padding are all set before the first entries
    // are laid out.
    ListScene scene(0);
    scene.levels.count = 50;
    scene.levels.sizeOf = [](int i) { return i % 2 ? 150.0f : 50.0f; };
    scene.list->spacing = 10;
    scene.list->paddingTop = 20;
    scene.list->ReloadData();
    // Entry k starts at 20 + (sizes before it) + 10 k.
    EXPECT_FLOAT_EQ(scene.list->GetScrollPositionForDataIndex(0), 20);
    EXPECT_FLOAT_EQ(scene.list->GetScrollPositionForDataIndex(3), 20 + 50 + 150 + 50 + 30);
    EXPECT_NEAR(scene.CellRect(3).yMax(), 1460 - 300, 1e-2f);
    EXPECT_NEAR(scene.CellRect(3).height, 150, 1e-2f);
    scene.list->JumpToDataIndex(49);
    // Padding, 25 entries of each size and the 49 gaps between 50 entries make 5510; less the
    // viewport's 1000 that leaves 4510.
    EXPECT_FLOAT_EQ(scene.list->scrollSize(), 20 + 25 * 50 + 25 * 150 + 49 * 10 - 1000.0f);
    scene.ExpectOnlyVisibleCellsExist();
}

TEST(RecyclingList, ReloadAsksTheSourceAgainAndKeepsThePosition) {
    ListScene scene;
    scene.list->JumpToDataIndex(40);
    // Taken after the jump, whose own requests must not count towards the reload.
    const int before = scene.levels.requests;
    scene.list->ReloadData();
    EXPECT_FLOAT_EQ(scene.list->scrollPosition(), 4000);
    EXPECT_EQ(scene.levels.requests, before + scene.list->activeCellCount())
        << "every visible cell refilled";

    scene.levels.count = 5;  // shorter than the viewport
    scene.list->ReloadData();
    // Five entries take 500 units of a 1000 unit viewport, so there is nothing to scroll and the
    // old position of 4000 is given up.
    EXPECT_FLOAT_EQ(scene.list->scrollPosition(), 0);
    EXPECT_EQ(scene.list->activeCellCount(), 5);
    EXPECT_EQ(scene.list->GetCellViewAtDataIndex(5), nullptr);

    scene.levels.count = 0;
    scene.list->ReloadData();
    EXPECT_EQ(scene.list->activeCellCount(), 0);
    // With no entries there is no first index, and -1 says so.
    EXPECT_EQ(scene.list->startDataIndex(), -1);
    scene.list->JumpToDataIndex(3);  // nothing to jump to
    scene.Frames(5);
}

TEST(RecyclingList, ReportsScrollingAndForgetsADestroyedSource) {
    ListScene scene;
    std::vector<float> positions;
    scene.list->onScroll.AddListener([&](RecyclingList& l, Vec2 normalized, float position) {
        EXPECT_EQ(&l, scene.list);
        EXPECT_GE(normalized.y, 0);
        positions.push_back(position);
    });
    scene.list->SetScrollPosition(250);
    // The listener has been called before any frame ran, and once only. The frames below add no
    // calls, as the list is at rest.
    ASSERT_EQ(positions.size(), 1u);
    EXPECT_FLOAT_EQ(positions[0], 250);
    scene.Frames(3);
    EXPECT_EQ(positions.size(), 1u);

    // A source that is a component goes away with its object.
    GameObject& owner = scene.engine.CreateGameObject("owner");
    // Setting a source loads it at once: its three cells exist without a ReloadData call.
    scene.list->SetDataSource(&owner.AddComponent<ComponentSource>());
    EXPECT_EQ(scene.list->activeCellCount(), 3);
    scene.engine.Destroy(owner);
    // After this frame the list must have dropped its pointer to the destroyed component, so the
    // reload that follows finds no source and shows nothing.
    scene.Frame();
    EXPECT_EQ(scene.list->dataSource(), nullptr);
    scene.list->ReloadData();
    EXPECT_EQ(scene.list->activeCellCount(), 0);
}

TEST(RecyclingList, AListAtRestShowsTheRowsOfAViewportMadeTallerLater) {
    ListScene scene;
    ASSERT_EQ(scene.list->endDataIndex(), 10);
    // Lets the list settle, so that the new size alone, with no scrolling or reload, has to bring
    // in the extra rows.
    scene.Frames(5);
    // 1500 + 100 of look-ahead below the top: entries 0..15.
    scene.list->GetComponent<RectTransform>()->SetSizeDelta({800, 1500});
    scene.Frames(2);
    EXPECT_EQ(scene.list->endDataIndex(), 15);
}
