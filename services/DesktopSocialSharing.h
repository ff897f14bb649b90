#pragma once
// The desktop's social sharing: a share opens the game's share panel
// (SharePanel), which copies the link and the text to the clipboard and
// saves the share picture to the pictures folder; confirming reports the
// share completed, closing it cancelled. Nothing is sent anywhere.
#include <functional>
#include <memory>
#include <string>

#include "platform/share/Clipboard.h"
#include "platform/share/SocialSharing.h"

namespace kelvadi {

class DesktopSocialSharing final : public engine::SocialSharing {
  public:
    // Writes a picture of the screen under the share panel at `path` and
    // calls back whether it could (with the reason when not).
    using PictureTaker = std::function<void(
        const std::string& path, std::function<void(bool written, const std::string& error)>)>;

    explicit DesktopSocialSharing(std::shared_ptr<engine::Clipboard> clipboard)
        : m_clipboard(std::move(clipboard)) {}

    // None: the panel says no picture can be taken.
    void SetPictureTaker(PictureTaker taker) { m_pictureTaker = std::move(taker); }

    bool IsInitialized() const override { return m_initialized; }
    void Init(std::function<void()> onInitComplete, std::function<void(bool)>) override;
    bool IsLoggedIn() const override { return true; }  // the player at this desk
    void ActivateApp() override;
    void ShareLink(const engine::LinkShare& share, ResultHandler onResult) override;

    // The file name of a share picture taken now.
    static std::string PictureFileName();

  private:
    std::shared_ptr<engine::Clipboard> m_clipboard;
    PictureTaker m_pictureTaker;
    bool m_initialized = false;
};

}  // namespace kelvadi
