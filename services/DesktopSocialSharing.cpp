/*
 * Turns a share request into a set of callbacks for the SharePanel. ShareLink packs copying,
 * saving the picture and closing into one Request, and the panel calls them as the player acts.
 * The caller's result handler hears of a missing panel at once, otherwise of the outcome when the
 * panel closes.
 */
#include "services/DesktopSocialSharing.h"

#include <ctime>

#include "platform/core/Log.h"
#include "platform/share/PicturesFolder.h"
#include "services/SharePanel.h"

namespace kelvadi {

using namespace engine;

void DesktopSocialSharing::Init(std::function<void()> onInitComplete, std::function<void(bool)>) {
    // Set before the callback, so code run from it already sees IsInitialized return true. The
    // second callback is ignored.
    m_initialized = true;
    if (onInitComplete) onInitComplete();
}

void DesktopSocialSharing::ActivateApp() {
    Log::Debug("sharing: the game is active at this desk");
}

std::string DesktopSocialSharing::PictureFileName() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    // The stamp takes 19 characters plus the terminator, well inside the 32 bytes. Running from
    // year to second, it makes the names sort by time, and it has no colons, which some file
    // systems refuse.
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d_%H-%M-%S", &local);
    return std::string("Kelvadi-share-") + stamp + ".png";
}

void DesktopSocialSharing::ShareLink(const LinkShare& share, ResultHandler onResult) {
    SharePanel* panel = SharePanel::Instance.Get();
    if (!panel) {
        ShareResult failed;
        failed.error = "the scene has no share panel (Screens/SharePanel)";
        if (onResult) onResult(failed);
        return;
    }
    SharePanel::Request request;
    request.share = share;
    // The clipboard and the share are captured by value because the panel may call this after
    // ShareLink has returned, when the caller's share may be gone.
    request.copy = [clipboard = m_clipboard, share] {
        const std::string text = share.link + "\n" + share.title + "\n" + share.description;
        return clipboard && clipboard->SetText(text) ? "The link and the text are copied"
                                                     : "The clipboard could not take the text";
    };
    // Left unset without a picture taker, so the panel can tell that no picture can be made.
    if (m_pictureTaker)
        request.savePicture = [taker =
                                   m_pictureTaker](std::function<void(const std::string&)> status) {
            std::string error;
            const auto folder = PicturesFolder::Find(error);
            if (!folder) {
                Log::Warning("sharing: no pictures folder: {}", error);
                status("The picture could not be saved: " + error);
                return;
            }
            // The name is made when the player saves, not when the panel opens, so a later save
            // from the same panel gets a new time stamp.
            const std::string path = (*folder / PictureFileName()).string();
            // The taker may answer later, so path and status are copied into its callback.
            taker(path, [path, status](bool written, const std::string& why) {
                if (!written) Log::Warning("sharing: the picture was not saved: {}", why);
                status(written ? "Saved to " + path : "The picture could not be saved: " + why);
            });
        };
    request.onClosed = [onResult](bool completed) {
        ShareResult result;
        result.cancelled = !completed;
        if (completed) result.rawResult = "shared at this desk";
        if (onResult) onResult(result);
    };
    panel->Open(std::move(request));
}

}  // namespace kelvadi
