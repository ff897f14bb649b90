/*
 * Builds a still scene of samples in two independent halves: world objects seen by a camera, and a
 * canvas of widgets. The world half lays out the atlas pictures in a grid and adds a line, a
 * moving trail and a repeating burst, the last two driven by endless tweens. The UI half creates
 * widgets through UiFactory and positions most of them with Place, in canvas units from the
 * bottom-left corner. Callbacks that run after the building hold a Ref to their object and test it
 * before use. The long list takes its rows from a data source component that sits on the list's
 * own object.
 */
#include "app/GalleryScene.h"

#include <fmt/format.h>

#include "art/SpriteLibrary.h"
#include "platform/core/Transform.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleBurst.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TrailRenderer.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RecyclingList.h"
#include "platform/ui/RecyclingListDataSource.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/Typewriter.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiImage.h"

namespace kelvadi {

using namespace engine;

namespace {

// Places an element by its centre in canvas units (origin bottom-left).
void Place(RectTransform& rt, Vec2 centre, Vec2 size) {
    // Both anchors share one point, so the element does not stretch with its parent and the size
    // delta is its whole size. The centred pivot makes the anchored position the centre.
    rt.SetAnchors({0, 0}, {0, 0});
    rt.SetPivot({0.5f, 0.5f});
    rt.SetAnchoredPosition(centre);
    rt.SetSizeDelta(size);
}

// The component's object must already have a RectTransform, as the result is a reference and
// cannot express a missing one.
RectTransform& Rect(Component& c) {
    return *c.GetComponent<RectTransform>();
}

// A hundred numbered rows, to show that only the visible ones exist.
class GalleryRows final : public Component, public RecyclingListDataSource {
    KV_COMPONENT(GalleryRows)
  public:
    GalleryRows() { Build(); }
    // A copy builds a prefab of its own instead of copying the other's. The member initializer has
    // made the fresh "Row" object by the time Build runs.
    GalleryRows(const GalleryRows& o) : Component(o), RecyclingListDataSource(o) { Build(); }
    int GetNumberOfCells() override { return 100; }
    // A hundred rows of 70 units make 7000, far more than the 300-unit height the list gets in
    // BuildUi.
    float GetCellSize(int) override { return 70; }
    // Fills a view obtained from the list for one row. Colour and text are both set on every call,
    // so a view that showed another row before keeps nothing of it. Row 7 gets the tinted
    // background and the text "Row 007".
    GameObject& GetCellView(RecyclingList& list, int index) override {
        GameObject& view = list.GetCellView(m_prefab);
        if (auto* img = view.GetComponent<UiImage>())
            img->color = index % 2 ? Color::Hex(0xDDE6F2) : Color::White();
        if (view.transform().childCount() > 0)
            if (auto* label = view.transform().GetChild(0).gameObject().GetComponent<Text>())
                label->text = fmt::format("Row {:03d}", index);
        return view;
    }

  private:
    void Build() {
        m_prefab.AddComponent<RectTransform>();
        m_prefab.AddComponent<UiImage>();
        // The label has to stay the first child of the prefab, because GetCellView finds it as
        // child 0.
        Text& label = UiFactory::CreateText(m_prefab.transform(), "Label", "Row", 36,
                                            TextAnchor::MiddleLeft, {300, 60});
        label.color = Color::Hex(0x2B2D42);
        // The label takes no pointer hits, which leaves them to the row and the list behind it.
        label.SetRaycastTarget(false);
    }
    GameObject m_prefab{"Row"};
};

// Creates the camera and the objects it looks at. The objects all lie at z = 0, while the camera
// stands at z = -10.
void BuildWorld(Engine& e) {
    GameObject& cam = e.CreateGameObject("Main Camera");
    cam.SetTag("MainCamera");
    cam.transform().SetPosition({0, 0, -10});
    auto& camera = cam.AddComponent<Camera>();
    camera.orthographicSize = 8;
    camera.backgroundColor = Color::Hex(0x1E2230);

    // Every picture of the atlas, in a grid on the lower half.
    const auto& names = SpriteLibrary::Names();
    const int columns = 11;
    for (size_t i = 0; i < names.size(); ++i) {
        GameObject& o = e.CreateGameObject(names[i]);
        // Fills row by row, downwards. Picture 13 lands in column 2 of row 1, at x = -4 + 1.6 =
        // -2.4 and y = -3.9 - 0.8 = -4.7. The 11 columns span x from -4 to 4, and pictures of 0.72
        // in cells of 0.8 leave a gap of 0.08.
        const int col = static_cast<int>(i) % columns, row = static_cast<int>(i) / columns;
        o.transform().SetPosition(
            {-4.0f + 0.8f * static_cast<float>(col), -3.9f - 0.8f * static_cast<float>(row), 0});
        auto& sr = o.AddComponent<SpriteRenderer>();
        sr.sprite = names[i];
        sr.size = {0.72f, 0.72f};
    }

    // A line, a trail going round, and a burst that repeats.
    GameObject& lineObject = e.CreateGameObject("Line");
    auto& line = lineObject.AddComponent<LineRenderer>();
    // The count comes first, so that points 0 to 2 have their places when they are set.
    line.SetPositionCount(3);
    line.SetPosition(0, {-4, -3.3f, 0});
    line.SetPosition(1, {-1.5f, -2.8f, 0});
    line.SetPosition(2, {0.5f, -3.3f, 0});
    line.startWidth = 0.12f;
    line.endWidth = 0.03f;
    line.startColor = Color::Hex(0xFFD23F);
    line.endColor = Color::Hex(0xFF6B3D);

    GameObject& comet = e.CreateGameObject("Comet");
    comet.transform().SetPosition({3, -3.3f, 0});
    comet.AddComponent<SpriteRenderer>().sprite = "ball_04";
    comet.GetComponent<SpriteRenderer>()->size = {0.4f, 0.4f};
    auto& trail = comet.AddComponent<TrailRenderer>();
    trail.time = 0.6f;
    trail.startWidth = 0.3f;
    trail.endWidth = 0;
    trail.startColor = Color::Hex(0xFFD23F);
    trail.endColor = Color::Hex(0xFFD23F, 0);
    // The last point is the comet's starting position, so a new round begins where the previous
    // one ended and the trail shows no jump. Linear easing keeps the pace from dropping at that
    // seam.
    std::vector<Vec3> loop{{3.7f, -3.0f, 0}, {3, -2.75f, 0}, {2.3f, -3.0f, 0}, {3, -3.3f, 0}};
    e.tweens()
        .Path(comet.transform(), loop, 2.0f, PathType::Linear, true)
        .SetEase(Ease::Linear)
        .SetLoops(-1);

    GameObject& burst = e.CreateGameObject("Burst");
    burst.transform().SetPosition({1.5f, -3.0f, 0});
    auto& particles = burst.AddComponent<ParticleBurst>();
    particles.count = 16;
    particles.sprite = "sparkle";
    particles.startColor = Color::Hex(0xFFE680);
    particles.endColor = Color::Hex(0xFF6B3D, 0);
    particles.lifetime = 0.9f;
    const Ref<ParticleBurst> ref(&particles);
    // This tween serves as a timer: its getter is constant and its setter discards the value. Each
    // 1.2-second step ends by playing the burst, so the first one comes after 1.2 seconds.
    // Particles live 0.9 seconds and are gone before the next burst.
    e.tweens().To([] { return 0.0f; }, [](float) {}, 1.0f, 1.2f).SetLoops(-1).OnStepComplete([ref] {
        if (ref) ref->Play();
    });
}

// Creates the event system and the canvas, then hangs the widgets below the canvas root.
void BuildUi(Engine& e) {
    UiFactory::CreateEventSystem(e);
    Canvas& canvas = UiFactory::CreateCanvas(e, "Gallery UI");
    Transform& root = canvas.transform();

    UiImage& strip = UiFactory::CreateImage(root, "Title strip", "", Color::White());
    Place(Rect(strip), GalleryLayout::kTextCentre, GalleryLayout::kTextSize);
    Text& title = UiFactory::CreateText(strip.transform(), "Title", "Kelvadi widget gallery", 64,
                                        TextAnchor::MiddleCenter, GalleryLayout::kTextSize);
    title.color = Color::Black();

    Button& swatch = UiFactory::CreateButton(root, "Swatch button", "Press me", {}, "",
                                             GalleryLayout::kSwatchSize);
    Place(Rect(swatch), GalleryLayout::kSwatchCentre, GalleryLayout::kSwatchSize);
    if (auto* img = swatch.GetComponent<UiImage>()) img->color = GalleryLayout::kSwatchColour;
    const Ref<Button> swatchRef(&swatch);
    // The count must outlive this function, so the listener shares ownership of it; copies of the
    // listener would still count together.
    auto presses = std::make_shared<int>(0);
    swatch.onClick.AddListener([swatchRef, presses] {
        // The button may be gone or have no label child by the time of a press; such a press is
        // not counted.
        if (!swatchRef || swatchRef->transform().childCount() == 0) return;
        if (auto* label = swatchRef->transform().GetChild(0).gameObject().GetComponent<Text>())
            label->text = fmt::format("Pressed {}", ++*presses);
    });

    Button& fancy =
        UiFactory::CreateButton(root, "Sprite button", "Play", {}, "button", {360, 140});
    Place(Rect(fancy), {810, 1560}, {360, 140});
    if (auto* img = fancy.GetComponent<UiImage>()) img->color = Color::Hex(0x3CCB5A);

    Button& off = UiFactory::CreateButton(root, "Disabled button", "Off", {}, "button", {300, 110});
    Place(Rect(off), {540, 1400}, {300, 110});
    // Switched off on the button itself, unlike the grouped button further down, which is switched
    // off through its parent.
    off.interactable = false;
    off.GetComponent<UiImage>()->color = Color::Hex(0x9AA3B5);

    UiImage& panel =
        UiFactory::CreateImage(root, "Sliced panel", "panel", Color::Hex(0xF4F6FA), {460, 250});
    panel.type = ImageType::Sliced;
    Place(Rect(panel), {260, 1230}, {460, 250});
    Text& rich = UiFactory::CreateText(
        panel.transform(), "Rich text",
        "Use <sprite=0> for a hint, <sprite=1> to skip. <color=#E0457B>Stars</color> "
        "<sprite=2> count.",
        34, TextAnchor::MiddleCenter, {420, 220});
    rich.color = Color::Hex(0x2B2D42);
    // The order matters: the number in a <sprite=N> tag is an index into this list, so <sprite=2>
    // shows icon_star.
    rich.sprites = {"icon_hint", "icon_skip", "icon_star"};

    Text& typed =
        UiFactory::CreateText(root, "Typewriter", "", 38, TextAnchor::MiddleLeft, {480, 120});
    Place(Rect(typed), {790, 1250}, {480, 120});
    typed.color = Color::White();
    auto& writer = typed.gameObject().AddComponent<Typewriter>();
    // The speed is set before Play starts the text. At 12 characters a second, the 29 characters
    // take about 2.4 seconds.
    writer.charactersPerSecond = 12;
    writer.Play("Typed one letter at a time...");

    Slider& slider = UiFactory::CreateSlider(root, "Slider", 0, 100, 40, {560, 50});
    Place(Rect(slider), {330, 1050}, {560, 50});
    Toggle& toggle = UiFactory::CreateToggle(root, "Toggle", true, {80, 80});
    Place(Rect(toggle), {720, 1050}, {80, 80});

    UiImage& bar =
        UiFactory::CreateImage(root, "Filled bar", "white", Color::Hex(0xFFD23F), {300, 40});
    bar.type = ImageType::Filled;
    bar.fillAmount = 0.6f;
    // Place has the last word on the size, so the bar is 200 units long and a fill of 0.6 covers
    // 120 of them.
    Place(Rect(bar), {930, 1050}, {200, 40});

    // A group with input switched off: its button does not react.
    GameObject& group = UiFactory::CreateChild(root, "Disabled group");
    // Place works on a RectTransform, so the group gets one before it is positioned.
    auto& groupRect = group.AddComponent<RectTransform>();
    Place(groupRect, {900, 1400}, {200, 110});
    auto& cg = group.AddComponent<CanvasGroup>();
    cg.SetInteractable(false);
    cg.alpha = 0.5f;
    // The button has the size of its group and is left where the factory puts it. Its own
    // interactable flag is not touched.
    Button& grouped = UiFactory::CreateButton(group.transform(), "Grouped button", "Group", {},
                                              "button", {200, 110});
    grouped.GetComponent<UiImage>()->color = Color::Hex(0xE0457B);

    ScrollRect& scroll = UiFactory::CreateScrollView(root, "Scroll view", true, false, {480, 300});
    Place(Rect(scroll), {260, 830}, {480, 300});
    if (RectTransform* content = scroll.content.Get()) {
        // The content is taller than the 300-unit view, which gives it something to scroll.
        content->SetSizeDelta({0, 700});
        for (int i = 0; i < 8; ++i) {
            UiImage& item = UiFactory::CreateImage(
                content->transform(), fmt::format("Item {}", i), "box_rounded",
                Color::Hex(i % 2 ? 0x9B6BFF : 0x2E9BFF), {420, 70});
            auto& rt = Rect(item);
            rt.SetAnchors({0.5f, 1}, {0.5f, 1});
            // Measured downwards from the content's top edge. Items are 70 high at steps of 85,
            // leaving gaps of 15; the last one sits at -50 - 595 = -645, inside the height of 700.
            rt.SetAnchoredPosition({0, -50.0f - 85.0f * static_cast<float>(i)});
        }
    }

    RecyclingList& list = UiFactory::CreateRecyclingList(root, "Recycling list", {480, 300});
    Place(Rect(list), {810, 830}, {480, 300});
    // The list is handed a pointer to its data source. Making the source a component of the same
    // object ties the two lifetimes together.
    auto& rows = list.gameObject().AddComponent<GalleryRows>();
    list.SetDataSource(&rows);
}

}  // namespace

void BuildGalleryScene(Engine& engine) {
    BuildWorld(engine);
    BuildUi(engine);
}

}  // namespace kelvadi
