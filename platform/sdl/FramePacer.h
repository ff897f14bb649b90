#pragma once
// Decides how a windowed frame loop waits between frames, so that a static
// screen costs next to nothing: where the display's vsync is honoured the
// present already waits and the loop adds no wait of its own; otherwise the
// loop sleeps (never spins) until the next frame of its target rate.
//
// Whether vsync is honoured cannot be asked (drivers report it and ignore
// it: SDL's offscreen driver, many virtual displays, a hidden window). It is
// measured: the first frames run unpaced; when they come no faster than the
// display refreshes, vsync holds them. A run of frames that later come much
// faster than that (vsync gone: the window was hidden or moved) falls back
// to sleeping. While the application is paused the loop always sleeps, and
// runs only a few frames a second: nothing moves then.
//
// Pure arithmetic on a clock in seconds: the window driver feeds it the
// time after each present and sleeps until the answer.
namespace engine {

class FramePacer {
  public:
    enum class Mode { Probing, Vsync, Sleep };
    // Unpaced frames measured before deciding; also how many too-fast
    // frames in a row end vsync pacing.
    static constexpr int kProbeFrames = 10;
    // Seconds per frame while the application is paused (ten a second).
    static constexpr double kPausedPeriod = 0.1;

    // `targetPeriod`: seconds per frame of the target rate (0 or less: no
    // rate of its own, vsync alone). `displayPeriod`: seconds per refresh of
    // the display (0 or less: unknown, the target's or 60 Hz is assumed).
    void SetPeriods(double targetPeriod, double displayPeriod);
    // Measure again (the window was restored or changed displays).
    void Reprobe();

    // Called once per frame, right after it was presented, at time `now`:
    // the time to sleep until before the next frame (`now`: no sleep).
    double NextFrameAt(double now, bool paused);

    Mode mode() const { return m_mode; }

  private:
    double DisplayPeriod() const;
    double SleepUntil(double now, double period);
    void Decide();

    double m_targetPeriod = 1.0 / 60.0;
    double m_displayPeriod = 0;
    Mode m_mode = Mode::Probing;
    double m_lastPresent = -1;  // after an unpaced frame; -1: none to measure from
    double m_nextFrameAt = -1;  // the sleep deadline, -1: start afresh
    double m_probe[kProbeFrames] = {};
    int m_probed = 0;
    int m_fastFrames = 0;
};

}  // namespace engine
