/*
 * Maps each ad event kind to a string literal, so the pointer stays valid and callers never free
 * it.
 */
#include "platform/ads/AdNetwork.h"

namespace engine {

const char* AdEventName(AdEventKind kind) {
    switch (kind) {
        case AdEventKind::Opened:
            return "Opened";
        case AdEventKind::Closed:
            return "Closed";
        case AdEventKind::Clicked:
            return "Clicked";
        case AdEventKind::AvailabilityChanged:
            return "AvailabilityChanged";
        case AdEventKind::Started:
            return "Started";
        case AdEventKind::Ended:
            return "Ended";
        case AdEventKind::Rewarded:
            return "Rewarded";
        case AdEventKind::ShowFailed:
            return "ShowFailed";
    }
    // Reached only by a value outside the named enumerators; the result is never null.
    return "Unknown";
}

}  // namespace engine
