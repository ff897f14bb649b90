/*
 * Drives a vertical scroll list through simulated pointer input and whole frames, and checks where
 * its content ends up. Each test builds its own scene, so scroll position and speed don't carry
 * over between tests or cases. Pointer steps and setters change the list's state, and the frames
 * that follow let it glide, spring back and report its position. Positions are read as the
 * content's anchored y, which runs from 0 at the top to content height minus viewport height at
 * the bottom, 3000 - 1000 = 2000 in the basic scene.
 */
#include <gtest/gtest.h>

#include <functional>

#include "UiTestScene.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollRect.h"

using namespace engine;
using namespace engine::testing;

namespace {

// An 800 x 1000 viewport (x 140..940, y 460..1460) over a 3000-unit tall
// content; content.anchoredPosition.y is how far it is scrolled down.
struct ScrollScene : UiTestScene {
    ScrollRect* scroll;
    RectTransform* content;
    explicit ScrollScene(MovementType movement = MovementType::Elastic) {
        scroll = &UiFactory::CreateScrollView(root(), "list", true, false, {800, 1000});
        scroll->movementType = movement;
        content = scroll->content.Get();
        content->SetSizeDelta({0, 3000});
        Frame();
    }
    // Grows as the content moves up, so a drag towards larger y scrolls down the list.
    float scrolled() const { return content->effectiveAnchoredPosition().y; }
};

// Centre of the viewport: (140 + 940) / 2 = 540 and (460 + 1460) / 2 = 960, so drags start on the
// list.
constexpr Vec2 kMiddle{540, 960};

}  // namespace

TEST(ScrollRect, DraggingMovesTheContentWithThePointer) {
    ScrollScene scene;
    // Drag up by 300 in 15 steps: the first step only crosses the threshold.
    scene.Drag(kMiddle, kMiddle + Vec2{0, 300}, 15, false);
    // The last argument of Drag keeps the pointer down, so the content is read before any glide
    // can move it.
    EXPECT_TRUE(scene.scroll->isDragging());
    // 300 / 15 = 20 units a step; without the first step, 14 * 20 = 280 are left.
    EXPECT_NEAR(scene.scrolled(), 280, 1e-2f);
    EXPECT_EQ(scene.content->effectiveAnchoredPosition().x, 0) << "not a horizontal list";
    // The normalized position is 1 at the top and 0 at the bottom: here 1 - 280 / 2000 = 0.86.
    EXPECT_NEAR(scene.scroll->verticalNormalizedPosition(), 1 - 280.0f / 2000, 1e-4f);
}

TEST(ScrollRect, ReleasedContentGlidesAndSlowsDownToAStop) {
    ScrollScene scene;
    scene.Drag(kMiddle, kMiddle + Vec2{0, 400}, 10);
    const float atRelease = scene.scrolled();
    const float speed = scene.scroll->velocity().y;
    // 400 units in 10 steps, at 60 frames a second, is about 2400 units a second; the bound sits
    // well below that.
    EXPECT_GT(speed, 1000) << "40 units a frame";
    scene.Frames(10);
    const float later = scene.scrolled();
    EXPECT_GT(later, atRelease + 100);
    EXPECT_LT(scene.scroll->velocity().y, speed);
    scene.Frames(300);
    // The comparison is exact: within 300 frames the speed must reach zero, not just fade towards
    // it, or the position below would keep creeping.
    EXPECT_EQ(scene.scroll->velocity().y, 0);
    const float rest = scene.scrolled();
    scene.Frames(10);
    EXPECT_EQ(scene.scrolled(), rest);
    EXPECT_LE(rest, 2000.01f) << "within the content";

    // A press stops the glide at once.
    scene.scroll->SetVelocity({0, -3000});
    // The negative speed carries the content back towards the top; this frame lets the glide run
    // before the press has to end it.
    scene.Frame();
    scene.Press(kMiddle);
    EXPECT_EQ(scene.scroll->velocity().y, 0);
}

TEST(ScrollRect, EndsClampOrStretchAndSpringBack) {
    struct Case {
        MovementType movement;
        const char* what;
    };
    for (const Case& c :
         {Case{MovementType::Clamped, "clamped"}, Case{MovementType::Elastic, "elastic"},
          Case{MovementType::Unrestricted, "unrestricted"}}) {
        ScrollScene scene(c.movement);
        // Pull down past the top by 500 units.
        scene.Drag(kMiddle, kMiddle - Vec2{0, 520}, 26, false);
        // 520 / 26 = 20 units a step, and the first step goes to the threshold, which leaves 500.
        // Past the top, the position is negative.
        const float pulled = scene.scrolled();
        if (c.movement == MovementType::Clamped) {
            EXPECT_NEAR(pulled, 0, 1e-3f) << c.what;
        } else if (c.movement == MovementType::Elastic) {
            EXPECT_LT(pulled, -50) << c.what << ": it stretches";
            EXPECT_GT(pulled, -400) << c.what << ": but less than the pull";
        } else {
            EXPECT_NEAR(pulled, -500, 1e-2f) << c.what;
        }
        // Released where the drag ended, so the release adds no movement of its own; 120 frames
        // then give the spring two seconds.
        scene.Release(kMiddle - Vec2{0, 520});
        scene.Frames(120);
        if (c.movement == MovementType::Unrestricted) {
            // With no ends to hold it, the content keeps the speed of the drag and goes on past
            // -500.
            EXPECT_LT(scene.scrolled(), -500) << c.what;
        } else {
            EXPECT_NEAR(scene.scrolled(), 0, 1e-3f) << c.what << ": back at the top";
            EXPECT_EQ(scene.scroll->OutOfBounds(), Vec2(0, 0)) << c.what;
        }
    }
}

// A list at rest does nothing until something it rests on changes: each such
// change from outside must still set it moving back to where it may rest.
TEST(ScrollRect, AListAtRestFollowsEveryChangeFromOutside) {
    struct Case {
        const char* what;
        MovementType movement;
        // Runs once on a list at rest at its bottom end; movement is the mode the list starts in.
        std::function<void(ScrollScene&)> change;
    };
    const Case cases[] = {
        {"content moved past its end", MovementType::Elastic,
         [](ScrollScene& s) {
             // The end is at 3000 - 1000 = 2000, so this puts the content 600 past it.
             s.content->SetAnchoredPosition({0, 2600});
         }},
        {"content shortened under the view", MovementType::Elastic,
         [](ScrollScene& s) {
             // The end moves to 1500 - 1000 = 500 while the content still stands at 2000.
             s.content->SetSizeDelta({0, 1500});
         }},
        {"view grown past the content's end", MovementType::Elastic,
         [](ScrollScene& s) {
             // The end moves to 3000 - 1300 = 1700, and the content at 2000 is now past it.
             s.scroll->GetComponent<RectTransform>()->SetSizeDelta({800, 1300});
         }},
        {"a glide started from code", MovementType::Elastic,
         [](ScrollScene& s) {
             // Nothing is out of bounds here; the speed alone has to wake the list.
             s.scroll->SetVelocity({0, -3000});
         }},
        {"ends made to hold", MovementType::Unrestricted,
         [](ScrollScene& s) {
             s.content->SetAnchoredPosition({0, 2600});
             // Unrestricted content may stay past its end, so it is still at 2600 when the mode,
             // and nothing else, changes.
             s.Frames(10);
             s.scroll->movementType = MovementType::Elastic;
         }},
    };
    for (const Case& c : cases) {
        ScrollScene scene(c.movement);
        scene.scroll->SetVerticalNormalizedPosition(0);  // at the bottom end
        // Lets the jump to the end be reported before the listener is added, so that reports
        // counts only what the change causes.
        scene.Frames(5);
        int reports = 0;
        scene.scroll->onValueChanged.AddListener([&](Vec2) { ++reports; });
        const float before = scene.scrolled();

        c.change(scene);
        scene.Frames(180);
        EXPECT_GT(reports, 0) << c.what;
        EXPECT_EQ(scene.scroll->OutOfBounds(), Vec2(0, 0)) << c.what;
        EXPECT_NE(scene.scrolled(), before) << c.what;
    }
}

TEST(ScrollRect, NormalizedPositionPlacesTheContent) {
    ScrollScene scene;
    std::vector<Vec2> reported;
    scene.scroll->onValueChanged.AddListener([&](Vec2 p) { reported.push_back(p); });
    scene.scroll->SetVerticalNormalizedPosition(0);  // the bottom end
    // The setter places the content at once; no frame has run yet.
    EXPECT_NEAR(scene.scrolled(), 2000, 1e-2f);
    scene.scroll->SetVerticalNormalizedPosition(0.75f);
    // (1 - 0.75) * 2000 = 500.
    EXPECT_NEAR(scene.scrolled(), 500, 1e-2f);
    scene.Frame();
    // Two placements before one frame give a single report with the last position.
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_NEAR(reported[0].y, 0.75f, 1e-4f);
    scene.Frame();
    EXPECT_EQ(reported.size(), 1u) << "nothing moved";

    // Content shorter than the viewport rests at the top.
    scene.content->SetSizeDelta({scene.content->sizeDelta().x, 300});
    scene.scroll->SetVerticalNormalizedPosition(0);
    // 300 units in a 1000-unit viewport leave nothing to scroll, so even a request for the bottom
    // end has to settle at 0.
    scene.Frames(60);
    EXPECT_NEAR(scene.scrolled(), 0, 1e-2f);
}

TEST(ScrollRect, ADragThatStartsOnAButtonScrollsInsteadOfClicking) {
    ScrollScene scene;
    int clicks = 0;
    Button& b =
        UiFactory::CreateButton(scene.content->transform(), "item", "Level 1", [&] { ++clicks; });
    RectTransform& rt = *b.GetComponent<RectTransform>();
    // Anchored to the middle of the content's top edge and 300 units down, the button starts
    // inside the viewport and moves with the content.
    rt.SetAnchors({0.5f, 1}, {0.5f, 1});
    rt.SetAnchoredPosition({0, -300});
    const Vec2 on = rt.GetWorldRect().center();

    scene.Drag(on, on + Vec2{0, 200}, 10);
    // Once the pointer passes the threshold the gesture belongs to the list, so the release
    // neither clicks the button nor leaves it pressed.
    EXPECT_EQ(clicks, 0);
    EXPECT_GT(scene.scrolled(), 100);
    EXPECT_FALSE(b.isPressed());

    scene.Frames(300);
    // Read again, because the drag and the glide have moved the button since.
    const Vec2 now = b.GetComponent<RectTransform>()->GetWorldRect().center();
    ASSERT_GT(now.y, 1460) << "scrolled out of the viewport";
    scene.Tap(now);
    EXPECT_EQ(clicks, 0) << "the mask hides it from the pointer too";
    scene.scroll->SetVerticalNormalizedPosition(1);
    scene.Frame();
    scene.Tap(b.GetComponent<RectTransform>()->GetWorldRect().center());
    EXPECT_EQ(clicks, 1) << "a tap still clicks";
}

TEST(ScrollRect, AListAtRestFollowsALaterChangeOfItsContentOrOfWhatItSitsIn) {
    // The list fills a holder; scrolled to its bottom end, it rests there.
    // Each change then moves that end, and the list springs to the new one,
    // also while a control beside it moves every frame.
    struct Case {
        const char* what;
        // Sizes after the change; each case alters one of them and sets the other to the value it
        // already has.
        float contentHeight, holderHeight;
        float rest;  // content height - viewport height
        bool pulse;
    };
    for (const Case& c : {Case{"the content shrinks", 1500, 1000, 500, false},
                          Case{"the holder grows", 3000, 1500, 1500, false},
                          Case{"the content shrinks by a pulsing control", 1500, 1000, 500, true},
                          Case{"the holder grows by a pulsing control", 3000, 1500, 1500, true}}) {
        UiTestScene scene;
        RectTransform& pulsing =
            PlaceAt(UiFactory::CreateElement(scene.root(), "pulsing"), {0, 0}, {100, 100});
        auto frames = [&](int n) {
            for (int i = 0; i < n; ++i) {
                // Moves x between 0 and 1 on successive frames, so layout beside the list keeps
                // changing while the list has to spring.
                if (c.pulse) pulsing.SetAnchoredPosition({static_cast<float>(i % 2), 0});
                scene.Frame();
            }
        };
        RectTransform& holder =
            PlaceAt(UiFactory::CreateElement(scene.root(), "holder"), {140, 460}, {800, 1000});
        ScrollRect& scroll =
            UiFactory::CreateScrollView(holder.transform(), "list", true, false, {800, 1000});
        RectTransform& view = *scroll.GetComponent<RectTransform>();
        // Stretched over the holder with no extra size, so resizing the holder resizes the
        // viewport.
        view.SetAnchors({0, 0}, {1, 1});
        view.SetSizeDelta({0, 0});
        RectTransform& content = *scroll.content;
        content.SetSizeDelta({0, 3000});
        frames(1);
        scroll.SetVerticalNormalizedPosition(0);
        frames(30);
        // The list must first be at its old end, or the check after the change would prove
        // nothing.
        ASSERT_NEAR(content.effectiveAnchoredPosition().y, 2000, 1e-2f) << c.what;

        content.SetSizeDelta({0, c.contentHeight});
        holder.SetSizeDelta({800, c.holderHeight});
        frames(120);
        EXPECT_NEAR(content.effectiveAnchoredPosition().y, c.rest, 0.5f) << c.what;
    }
}
