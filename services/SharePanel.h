#pragma once
// The desktop's share panel: what a share would send (the link, the title
// and the description), a button that copies the link and the text to the
// clipboard, one that saves the share picture (the game's own picture of
// the home screen) to the player's pictures folder, a Share button that
// reports the share completed and a close button that reports it
// cancelled (the back key closes it too). Nothing leaves the machine.
#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "platform/share/SocialSharing.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"

namespace kelvadi {

class SharePanel final : public engine::Component {
    KV_COMPONENT(SharePanel)

  public:
    // The main scene's panel (set when the scene is built).
    static inline engine::Ref<SharePanel> Instance;

    engine::Ref<engine::Text> txt_link;
    engine::Ref<engine::Text> txt_title;
    engine::Ref<engine::Text> txt_description;
    engine::Ref<engine::Text> txt_status;

    template <typename V>
    void Reflect(V& v) {
        v("txt_link", txt_link);
        v("txt_title", txt_title);
        v("txt_description", txt_description);
        v("txt_status", txt_status);
    }

    // What the panel's buttons do besides closing it; each gives the line
    // the panel then shows.
    struct Request {
        engine::LinkShare share;
        std::function<std::string()> copy;
        // Saves the picture and calls back with the line to show; the panel
        // is hidden while the picture is taken.
        std::function<void(std::function<void(const std::string& status)>)> savePicture;
        std::function<void(bool completed)> onClosed;
    };
    // Shows the panel over every screen. A share still open is cancelled.
    void Open(Request request);
    bool isOpen() const;

    void Awake() override;

    void Copy();
    void SavePicture();
    void Confirm();
    void Close();

  private:
    void Finish(bool completed);
    void SetStatus(const std::string& status);
    Request m_request;
};

}  // namespace kelvadi
