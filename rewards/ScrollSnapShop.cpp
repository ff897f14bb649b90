/*
 * Lays the content's children out as pages of one viewport each and records, for each page, the
 * content position that centres it. SetPage jumps to such a position at once; LerpToPage only
 * stores it as the target and sets _lerp, and Update then moves the content part of the way each
 * frame until it arrives. Drags pass through to the scroll view and are judged when the finger
 * lifts: by speed and length for a swipe, otherwise by the nearest page. LayOutPages has to run
 * first, since without recorded pages the moves do nothing.
 */
#include "rewards/ScrollSnapShop.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Button.h"

namespace kelvadi {

using engine::Vec2;

namespace {
// Closer than this (squared UI units), a glide has arrived.
constexpr float kArrivedSquared = 0.25f;

// Left squared, so comparing distances needs no square root; limits compared with it must be
// squared too.
float SquaredDistance(Vec2 a, Vec2 b) {
    const float dx = a.x - b.x, dy = a.y - b.y;
    return dx * dx + dy * dy;
}
}  // namespace

// The layout comes first because SetPage and LerpToPage index the positions it records. The
// content is put on startingPage without a glide, then glides to page 1.
void ScrollSnapShop::Start() {
    LayOutPages();
    SetPage(startingPage);
    const engine::Ref<ScrollSnapShop> self(this);
    // A missing object, or one without a Button, is left unwired. The listener tests its reference
    // at each click, because the button may outlive the pager.
    auto wire = [&](engine::GameObject* object, void (ScrollSnapShop::*step)()) {
        if (!object) return;
        if (auto* button = object->GetComponent<engine::Button>())
            button->onClick.AddListener([self, step] {
                if (self) (self.Get()->*step)();
            });
    };
    wire(nextButton.Get(), &ScrollSnapShop::NextScreen);
    wire(prevButton.Get(), &ScrollSnapShop::PreviousScreen);
    if (_pageCount > 1) LerpToPage(1);
}

void ScrollSnapShop::LayOutPages() {
    _laidOut = true;
    _scrollRectComponent = GetComponent<engine::ScrollRect>();
    _scrollRectRect = GetComponent<engine::RectTransform>();
    _container =
        _scrollRectComponent ? _scrollRectComponent->content : engine::Ref<engine::RectTransform>();
    _lerp = false;
    _pagePositions.clear();
    // Leaving _pageCount at 0 is what disables the pager: SetPage and LerpToPage return early on
    // it before they touch the container or the positions.
    if (!_scrollRectComponent || !_scrollRectRect || !_container) {
        engine::Log::Error("{}: the pager needs a scroll view with a content on its object",
                           gameObject().name());
        _pageCount = 0;
        return;
    }
    // Vertical only when the scroll view scrolls vertically and not horizontally; with both or
    // neither set, the pages run sideways.
    _horizontal = !(_scrollRectComponent->vertical && !_scrollRectComponent->horizontal);
    const engine::Transform& content = _container->transform();
    _pageCount = content.childCount();

    const engine::UiRect view = _scrollRectRect->rect();
    // Whole units keep neighbouring pages exactly w apart. The same length caps a fast swipe in
    // OnEndDrag.
    const int w = static_cast<int>(_horizontal ? view.width : view.height);
    _fastSwipeThresholdMaxLimit = w;
    const int c = _pageCount * w;
    // The content hangs from the viewport's centre; each page is one
    // viewport, stretched across the paging axis.
    engine::RectTransform& box = *_container;
    if (_horizontal) {
        box.SetAnchorMin({0.5f, 0});
        box.SetAnchorMax({0.5f, 1});
        box.SetSizeDelta({static_cast<float>(c), 0});
        box.SetAnchoredPosition({static_cast<float>(c / 2), 0});
    } else {
        box.SetAnchorMin({0, 0.5f});
        box.SetAnchorMax({1, 0.5f});
        box.SetSizeDelta({0, static_cast<float>(c)});
        box.SetAnchoredPosition({0, static_cast<float>(c / 2)});
    }
    box.SetPivot({0.5f, 0.5f});
    for (int i = 0; i < _pageCount; ++i) {
        // Centre of page i measured from the content's centre. With 4 pages of 300, c is 1200 and
        // the centres are -450, -150, 150 and 450.
        const float along = static_cast<float>(i * w - c / 2 + w / 2);
        auto* page = content.GetChild(i).gameObject().GetComponent<engine::RectTransform>();
        const Vec2 position = _horizontal ? Vec2{along, 0} : Vec2{0, -along};
        if (page) {
            page->SetAnchorMin(_horizontal ? Vec2{0.5f, 0} : Vec2{0, 0.5f});
            page->SetAnchorMax(_horizontal ? Vec2{0.5f, 1} : Vec2{1, 0.5f});
            page->SetPivot({0.5f, 0.5f});
            page->sizeDelta() =
                _horizontal ? Vec2{static_cast<float>(w), 0} : Vec2{0, static_cast<float>(w)};
            page->SetAnchoredPosition(position);
        }
        // The content moves opposite to the page it brings into view: the page centred at -450
        // needs the content at 450. An entry is added even for a child without a RectTransform, so
        // indices keep matching the children.
        _pagePositions.push_back({-position.x, -position.y});
    }
}

int ScrollSnapShop::Clamped(int page) const {
    // The inner max keeps the upper bound from dropping below 0 when there are no pages, which
    // std::clamp does not allow.
    return std::clamp(page, 0, std::max(0, _pageCount - 1));
}

Vec2 ScrollSnapShop::ContentPosition() const {
    return _container ? _container->effectiveAnchoredPosition() : Vec2{};
}

void ScrollSnapShop::SetPage(int page) {
    // A count above 0 also means that LayOutPages found a container, so it is used unchecked
    // below.
    if (_pageCount == 0) return;
    page = Clamped(page);
    _container->SetAnchoredPosition(_pagePositions[page]);
    _currentPage = page;
    WriteCounter();
}

void ScrollSnapShop::WriteCounter() {
    if (txt_pager) txt_pager->text = fmt::format("{}/{}", _currentPage + 1, _pageCount);
}

void ScrollSnapShop::LerpToPage(int page) {
    if (_pageCount == 0) return;
    page = Clamped(page);
    _lerpTo = _pagePositions[page];
    // The target counts as current as soon as the glide starts, so a second press during the glide
    // steps on from the target, not from where the content is.
    _currentPage = page;
    _lerp = true;
    // Leftover scroll inertia would otherwise keep moving the content against the glide.
    if (_scrollRectComponent) _scrollRectComponent->StopMovement();
    WriteCounter();
    if (prevButton) prevButton->SetActive(page != 0);
    if (nextButton) nextButton->SetActive(page == 0 || page < _pageCount - 1);
}

void ScrollSnapShop::NextScreen() {
    // With 5 children the last page of cells is 3: from 2 this steps to 3, and from 3 it does
    // nothing.
    if (_currentPage < _pageCount - 2) LerpToPage(_currentPage + 1);
}

void ScrollSnapShop::PreviousScreen() {
    if (_currentPage > 1) LerpToPage(_currentPage - 1);
}

void ScrollSnapShop::ResetToFirstPage() {
    // The shop can call this when it is enabled, possibly before Start has run here.
    if (!_laidOut) LayOutPages();
    if (_scrollRectComponent) _scrollRectComponent->StopMovement();
    SetPage(startingPage);
    _lerp = false;
    if (_pageCount > 1) LerpToPage(1);
}

void ScrollSnapShop::StopSroll() {
    // Page steps still work afterwards, because Update sets the content's position itself.
    if (_scrollRectComponent) _scrollRectComponent->SetEnabled(false);
}

// Unscaled, like the scroll view: the pager glides in a paused game too.
void ScrollSnapShop::Update() {
    if (!_lerp || !_container) return;
    // A share of the remaining distance, so the glide slows as it nears the page: at rate 10 and
    // 1/60 s a frame covers about a sixth of it. The cap at 1 stops a long frame from
    // overshooting.
    const float t = std::min(decelerationRate * engine().time().unscaledDeltaTime, 1.0f);
    const Vec2 from = _container->effectiveAnchoredPosition();
    const Vec2 to{from.x + (_lerpTo.x - from.x) * t, from.y + (_lerpTo.y - from.y) * t};
    _container->SetAnchoredPosition(to);
    // Shrinking steps would approach the target without quite reaching it, so within half a unit
    // the content is set exactly on it and the glide ends.
    if (SquaredDistance(to, _lerpTo) < kArrivedSquared) {
        _container->SetAnchoredPosition(_lerpTo);
        _lerp = false;
        if (_scrollRectComponent) _scrollRectComponent->StopMovement();
    }
}

int ScrollSnapShop::NearestPage() const {
    const Vec2 at = ContentPosition();
    int nearest = 0;
    float best = 0;
    for (int i = 0; i < static_cast<int>(_pagePositions.size()); ++i) {
        const float d = SquaredDistance(at, _pagePositions[i]);
        // The first page seeds the comparison; on a tie the lower page wins.
        if (i == 0 || d < best) {
            best = d;
            nearest = i;
        }
    }
    return nearest;
}

// ------------------------------------------------------------------ drags
// Each is passed on to the scroll view, which moves the content.

void ScrollSnapShop::OnInitializePotentialDrag(const engine::PointerEventData& e) {
    if (_scrollRectComponent && _scrollRectComponent->isActiveAndEnabled())
        _scrollRectComponent->OnInitializePotentialDrag(e);
}

void ScrollSnapShop::OnBeginDrag(const engine::PointerEventData& e) {
    _dragging = false;
    // A running glide would pull the content away from the finger.
    _lerp = false;
    if (_scrollRectComponent && _scrollRectComponent->isActiveAndEnabled())
        _scrollRectComponent->OnBeginDrag(e);
}

void ScrollSnapShop::OnDrag(const engine::PointerEventData& e) {
    // Time and position are taken at the first move, before the scroll view gets the event, so the
    // swipe is measured from where the content stood.
    if (!_dragging) {
        _dragging = true;
        _timeStamp = engine().time().unscaledTime;
        _startPosition = ContentPosition();
    }
    if (_scrollRectComponent && _scrollRectComponent->isActiveAndEnabled())
        _scrollRectComponent->OnDrag(e);
}

void ScrollSnapShop::OnEndDrag(const engine::PointerEventData& e) {
    // The scroll view finishes its drag first, so that a glide started below can stop the inertia
    // it leaves.
    if (_scrollRectComponent && _scrollRectComponent->isActiveAndEnabled())
        _scrollRectComponent->OnEndDrag(e);
    const Vec2 at = ContentPosition();
    // Positive means forward on both axes: later pages need a smaller x but a larger y.
    const float moved = _horizontal ? _startPosition.x - at.x : at.y - _startPosition.y;
    const double lasted = engine().time().unscaledTime - _timeStamp;
    const float distance = std::fabs(moved);
    // By default a swipe is under 0.3 s and over 100 units, but shorter than one viewport. Without
    // a move event _timeStamp and _startPosition are from an earlier drag, hence the _dragging
    // test.
    if (_dragging && lasted < fastSwipeThresholdTime &&
        distance > static_cast<float>(fastSwipeThresholdDistance) &&
        distance < static_cast<float>(_fastSwipeThresholdMaxLimit)) {
        if (moved > 0)
            NextScreen();
        else
            PreviousScreen();
    } else {
        const int nearest = NearestPage();
        if (nearest > 1 && nearest < _pageCount - 1) LerpToPage(nearest);
    }
    _dragging = false;
}

}  // namespace kelvadi
