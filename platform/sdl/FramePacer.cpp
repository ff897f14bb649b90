#include "platform/sdl/FramePacer.h"

#include <algorithm>

namespace engine {

namespace {

// Frames that come at least this share of a refresh apart are held by vsync.
constexpr double kHeldByVsync = 0.7;
// Frames closer than this share of a refresh are not: vsync is gone.
constexpr double kFasterThanVsync = 0.5;

}  // namespace

void FramePacer::SetPeriods(double targetPeriod, double displayPeriod) {
    m_targetPeriod = targetPeriod;
    m_displayPeriod = displayPeriod;
}

void FramePacer::Reprobe() {
    m_mode = Mode::Probing;
    m_probed = 0;
    m_fastFrames = 0;
    m_lastPresent = -1;
    m_nextFrameAt = -1;
}

double FramePacer::DisplayPeriod() const {
    if (m_displayPeriod > 0) return m_displayPeriod;
    return m_targetPeriod > 0 ? m_targetPeriod : 1.0 / 60.0;
}

double FramePacer::SleepUntil(double now, double period) {
    m_lastPresent = -1;  // the next interval holds our own sleep: not a measure
    if (m_nextFrameAt < 0) m_nextFrameAt = now;
    m_nextFrameAt += period;
    if (m_nextFrameAt > now) return m_nextFrameAt;
    // Late (a slow frame): start afresh instead of rushing frames to catch
    // up, unless it is only a little late.
    if (now - m_nextFrameAt > period) m_nextFrameAt = now;
    return now;
}

void FramePacer::Decide() {
    double sorted[kProbeFrames];
    std::copy(m_probe, m_probe + kProbeFrames, sorted);
    std::nth_element(sorted, sorted + kProbeFrames / 2, sorted + kProbeFrames);
    const double median = sorted[kProbeFrames / 2];
    // A target rate well below the display's needs a wait of its own even
    // where vsync holds.
    const bool slowTarget = m_targetPeriod > 1.5 * DisplayPeriod();
    m_mode = median >= kHeldByVsync * DisplayPeriod() && !slowTarget ? Mode::Vsync : Mode::Sleep;
    m_nextFrameAt = -1;
    m_fastFrames = 0;
}

double FramePacer::NextFrameAt(double now, bool paused) {
    if (paused) {
        // A hidden window's present often returns at once: sleep, whatever
        // vsync did before. Nothing moves while paused, so a few frames a
        // second keep the picture and the events fresh.
        return SleepUntil(now, std::max(m_targetPeriod, kPausedPeriod));
    }
    const double interval = m_lastPresent >= 0 ? now - m_lastPresent : -1;
    switch (m_mode) {
        case Mode::Probing:
            m_lastPresent = now;
            if (interval >= 0) m_probe[m_probed++] = interval;
            if (m_probed == kProbeFrames) Decide();
            return m_mode == Mode::Sleep ? SleepUntil(now, m_targetPeriod) : now;
        case Mode::Vsync:
            m_lastPresent = now;
            m_fastFrames = interval >= 0 && interval < kFasterThanVsync * DisplayPeriod()
                               ? m_fastFrames + 1
                               : 0;
            if (m_fastFrames < kProbeFrames) return now;
            m_mode = Mode::Sleep;
            m_nextFrameAt = -1;
            return SleepUntil(now, m_targetPeriod);
        case Mode::Sleep:
            if (m_targetPeriod <= 0) return now;
            return SleepUntil(now, m_targetPeriod);
    }
    return now;
}

}  // namespace engine
