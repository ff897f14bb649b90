/*
 * Notes each sign-in or score request as it arrives, then hands its reply to Answer, which runs it
 * at once or queues it until DeliverAnswers.
 */
#include "services/RecordingGameServices.h"

#include <utility>

namespace kelvadi {

void RecordingGameServices::Answer(std::function<void()> answer) {
    if (answersAtOnce)
        answer();
    else
        m_held.push_back(std::move(answer));
}

void RecordingGameServices::SignIn(std::function<void(bool success)> done) {
    ++signInRequests;
    // The verdict is copied when asked, so changing acceptsSignIn later leaves a held answer as it
    // was.
    Answer([this, accepted = acceptsSignIn, done = std::move(done)] {
        if (accepted) signedIn = true;
        if (done) done(accepted);
    });
}

void RecordingGameServices::ReportScore(const std::string& leaderboardId, long long score,
                                        std::function<void(bool success)> done) {
    reports.push_back({leaderboardId, score});
    Answer([ok = reportsSucceed, done = std::move(done)] {
        if (done) done(ok);
    });
}

void RecordingGameServices::DeliverAnswers() {
    // Emptied first, so a callback that asks again waits for the next delivery.
    std::vector<std::function<void()>> held = std::move(m_held);
    m_held.clear();
    for (auto& answer : held) answer();
}

}  // namespace kelvadi
