/*
 * Turns an event kind into the fixed word a trace prints, as a view of a string literal, which
 * stays valid for the whole run.
 */
#include "gameplay/GameEvent.h"

namespace kelvadi {

std::string_view GameEvent::NameOf(Kind kind) {
    switch (kind) {
        case Kind::BallLoaded:
            return "ball_loaded";
        case Kind::BallLaunched:
            return "ball_launched";
        case Kind::StarCollected:
            return "star";
        case Kind::BlockBroken:
            return "block_broken";
        case Kind::PushStarted:
            return "push_started";
        case Kind::PushLanded:
            return "push_landed";
        case Kind::PushSettled:
            return "push_settled";
        case Kind::Trap:
            return "trap";
        case Kind::PickupFired:
            return "pickup";
        case Kind::BallEnded:
            return "ball_ended";
        case Kind::Verdict:
            return "verdict";
    }
    // The switch has no default, so a compiler can warn about an unlisted kind; a value outside
    // the enum ends here.
    return "unknown";
}

}  // namespace kelvadi
