/*
 * Shows one share request at a time and runs the callbacks it carries when buttons are pressed.
 * Open fills the texts and puts the panel on top; Copy and SavePicture work on the stored request;
 * Confirm, Close and the back key all end in Finish, which hides the panel and reports the
 * outcome. The request's onClosed doubles as the open flag.
 */
#include "services/SharePanel.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScreenStack.h"
#include "platform/ui/UiActions.h"

namespace kelvadi {

using namespace engine;

void SharePanel::Awake() {
    if (UiActions* actions = UiActions::Of(*this)) {
        actions->Register("ShareCopy", *this, [this](GameObject*) { Copy(); });
        actions->Register("SharePicture", *this, [this](GameObject*) { SavePicture(); });
        actions->Register("ShareConfirm", *this, [this](GameObject*) { Confirm(); });
        actions->Register("ShareClose", *this, [this](GameObject*) { Close(); });
    }
    if (auto* screen = GetComponent<Screen>()) {
        const Ref<SharePanel> self(this);
        screen->onBack.AddListener([self] {
            if (SharePanel* panel = self.Get()) panel->Close();
        });
    }
}

// A request without onClosed counts as closed, and Copy and SavePicture then do nothing.
bool SharePanel::isOpen() const {
    return static_cast<bool>(m_request.onClosed);
}

void SharePanel::Open(Request request) {
    // The earlier share hears false before its request is overwritten.
    if (isOpen()) Finish(false);
    m_request = std::move(request);
    if (txt_link) txt_link->text = m_request.share.link;
    if (txt_title) txt_title->text = m_request.share.title;
    if (txt_description) txt_description->text = m_request.share.description;
    SetStatus("");
    if (auto* group = GetComponent<CanvasGroup>()) group->alpha = 1;
    gameObject().SetActive(true);
    engine().screens().Adopt(gameObject());
}

void SharePanel::Copy() {
    if (!isOpen()) return;
    SetStatus(m_request.copy ? m_request.copy() : "There is no clipboard here");
}

void SharePanel::SavePicture() {
    if (!isOpen()) return;
    if (!m_request.savePicture) {
        SetStatus("No picture can be taken here");
        return;
    }
    // The picture is of the screen under the panel.
    auto* group = GetComponent<CanvasGroup>();
    // Made transparent rather than inactive, so the panel stays open while the picture is taken;
    // the callback restores alpha.
    if (group) group->alpha = 0;
    const Ref<SharePanel> self(this);
    m_request.savePicture([self](const std::string& status) {
        // The callback may come after the panel is destroyed, hence the Ref instead of a captured
        // this.
        SharePanel* panel = self.Get();
        if (!panel) return;
        if (auto* shown = panel->GetComponent<CanvasGroup>()) shown->alpha = 1;
        panel->SetStatus(status);
    });
}

void SharePanel::Confirm() {
    Finish(true);
}

void SharePanel::Close() {
    Finish(false);
}

void SharePanel::Finish(bool completed) {
    // Taken out before the reset and called last: onClosed may open another share, which clearing
    // or hiding afterwards would wipe out.
    std::function<void(bool)> onClosed = std::move(m_request.onClosed);
    m_request = {};
    if (auto* group = GetComponent<CanvasGroup>()) group->alpha = 1;
    gameObject().SetActive(false);
    if (onClosed) onClosed(completed);
}

void SharePanel::SetStatus(const std::string& status) {
    if (txt_status) txt_status->text = status;
}

}  // namespace kelvadi
