#pragma once
// A pager over a scroll view: the children of the scroll view's content are
// pages laid side by side, one viewport wide (or tall), and the content
// glides to a page instead of resting between two. The first and the last
// page are margins that the pager never steps to, so a view of n pages of
// cells has n + 2 children. The pager sits before the scroll view on the
// same object: it takes the scroll view's drags and passes them on, so it
// can tell a fast swipe from a slow drag when the finger lifts.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"

namespace kelvadi {

class ScrollSnapShop final : public engine::Component, public engine::PointerHandler {
    KV_COMPONENT(ScrollSnapShop)

  public:
    int startingPage = 0;
    float fastSwipeThresholdTime = 0.3f;   // seconds
    int fastSwipeThresholdDistance = 100;  // UI units
    float decelerationRate = 10;
    engine::Ref<engine::GameObject> prevButton;
    engine::Ref<engine::GameObject> nextButton;
    engine::Ref<engine::Text> txt_pager;

    template <typename V>
    void Reflect(V& v) {
        v("startingPage", startingPage);
        v("fastSwipeThresholdTime", fastSwipeThresholdTime);
        v("fastSwipeThresholdDistance", fastSwipeThresholdDistance);
        v("decelerationRate", decelerationRate);
        v("prevButton", prevButton);
        v("nextButton", nextButton);
        v("txt_pager", txt_pager);
    }

    // Glides to page `pager` (clamped to the pages there are).
    void LerpToPage_Tutorial(int pager) { LerpToPage(pager); }
    void LerpToPage(int page);
    // One page forward or back, never onto the first or the last page.
    void NextScreen();
    void PreviousScreen();
    // Jumps to the starting page and glides to the first page of cells, as
    // when the pager first came up.
    void ResetToFirstPage();
    // Switches the scroll view's own scrolling off.
    void StopSroll();
    int getCurrentPager() const { return _currentPage; }
    int getMaxPager() const { return _pageCount; }
    bool isGliding() const { return _lerp; }
    const std::vector<engine::Vec2>& pagePositions() const { return _pagePositions; }

    unsigned HandledPointerEvents() const override { return kDrag; }
    void OnInitializePotentialDrag(const engine::PointerEventData& e) override;
    void OnBeginDrag(const engine::PointerEventData& e) override;
    void OnDrag(const engine::PointerEventData& e) override;
    void OnEndDrag(const engine::PointerEventData& e) override;

    void Start() override;
    void Update() override;

  private:
    void LayOutPages();
    void SetPage(int page);
    void WriteCounter();
    int Clamped(int page) const;
    engine::Vec2 ContentPosition() const;
    int NearestPage() const;

    int _fastSwipeThresholdMaxLimit = 0;
    engine::Ref<engine::ScrollRect> _scrollRectComponent;
    engine::Ref<engine::RectTransform> _scrollRectRect;
    engine::Ref<engine::RectTransform> _container;
    bool _horizontal = true;
    int _pageCount = 0;
    int _currentPage = 0;
    bool _lerp = false;
    engine::Vec2 _lerpTo;
    std::vector<engine::Vec2> _pagePositions;
    bool _dragging = false;
    double _timeStamp = 0;
    engine::Vec2 _startPosition;
    bool _laidOut = false;
};

}  // namespace kelvadi
