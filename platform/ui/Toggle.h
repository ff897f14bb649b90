/*
 * Declares a switch that can be flipped by pointer through PointerHandler and by focus through
 * Focusable. Its state is private, so other code changes it through SetIsOn, which runs listeners,
 * or SetIsOnWithoutNotify, which does not. Reflect writes the state directly and leaves the
 * graphic to OnEnable.
 */
#pragma once
// An on/off switch: a click flips isOn; its graphic (a check mark) is shown
// only while on.
#include "platform/core/Component.h"
#include "platform/ui/Focusable.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/UiEvent.h"

namespace engine {

class Toggle final : public Component, public PointerHandler, public Focusable {
    KV_COMPONENT(Toggle)

  public:
    bool interactable = true;
    Ref<Graphic> graphic;
    UiEvent<bool> onValueChanged;

    template <typename V>
    void Reflect(V& v) {
        v("interactable", interactable);
        v("graphic", graphic);
        v("isOn", m_isOn);
    }

    bool isOn() const { return m_isOn; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    bool IsInteractable() const;

    // Submit returns false and flips nothing while this is false.
    bool CanTakeFocus() const override { return isActiveAndEnabled() && IsInteractable(); }
    // Flips it, as a click does.
    bool Submit() override;

    unsigned HandledPointerEvents() const override { return kPress | kClick; }
    void OnPointerClick(const PointerEventData& e) override;
    void OnEnable() override;

    Toggle() = default;
    // onValueChanged is not copied, so listeners added to the original do not hear the copy.
    Toggle(const Toggle& o)
        : Component(o),
          PointerHandler(o),
          Focusable(o),
          interactable(o.interactable),
          graphic(o.graphic),
          m_isOn(o.m_isOn) {}

  private:
    bool m_isOn = false;
};

}  // namespace engine
