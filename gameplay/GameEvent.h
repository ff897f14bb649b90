#pragma once
// What happened in play, as the play controller's listener hears it: one
// record per event, raised where the rule that makes it happen runs.
#include <string_view>

namespace kelvadi {

struct GameEvent {
    enum class Kind {
        BallLoaded,     // a ball waits in the slingshot (before a hint or skip is shown)
        BallLaunched,   // the slingshot let a ball go
        StarCollected,  // object: the star; by: the ball or block that took it
        BlockBroken,    // object: the breakable block; by: the ball
        PushStarted,    // object: the push block, set going (again)
        PushLanded,     // object: the push block, out of the arena through an exit
        PushSettled,    // object: the push block, come to rest inside the arena
        Trap,           // object: the trap; by: the ball it destroyed
        PickupFired,    // object: the pick-up; by: the ball; detail: what it did
        BallEnded,      // object: the ball; detail: "exit", "trap" or "timeout" (a ball out)
        Verdict,        // detail: "win" or "lose"
    };

    Kind kind;
    std::string_view object{};
    std::string_view by{};
    std::string_view detail{};

    // The kind as a trace spells it ("star", "push_landed", ...).
    static std::string_view NameOf(Kind kind);
};

// Hears the play controller's events. Called on the main thread, inside the
// game's own callbacks: a listener records, it does not change the world
// (a tool that plays as a skip does is the exception it is made for).
class GameEventSink {
  public:
    virtual ~GameEventSink() = default;
    virtual void OnGameEvent(const GameEvent& event) = 0;
};

}  // namespace kelvadi
