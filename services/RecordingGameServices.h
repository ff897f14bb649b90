#pragma once
// Game services for tests: what the game asked for, and sign-in and report
// answers chosen by the test, given at once or held until DeliverAnswers()
// (an answer that arrives after the asking screen went away).
#include <functional>
#include <string>
#include <vector>

#include "platform/gameservices/GameServices.h"

namespace kelvadi {

class RecordingGameServices final : public engine::GameServices {
  public:
    struct Report {
        std::string leaderboardId;
        long long score = 0;
        bool operator==(const Report&) const = default;
    };

    bool signedIn = false;
    // The answer to the next sign-ins; a yes also signs the player in.
    bool acceptsSignIn = true;
    bool reportsSucceed = true;
    // False: answers wait for DeliverAnswers().
    bool answersAtOnce = true;

    int initialised = 0;
    int signInRequests = 0;
    std::vector<Report> reports;
    // The boards shown, in order.
    std::vector<std::string> shown;

    void Initialise() override { ++initialised; }
    bool IsSignedIn() const override { return signedIn; }
    void SignIn(std::function<void(bool success)> done) override;
    void ReportScore(const std::string& leaderboardId, long long score,
                     std::function<void(bool success)> done) override;
    void ShowLeaderboard(const std::string& leaderboardId) override {
        shown.push_back(leaderboardId);
    }

    // Gives the held answers, oldest first.
    void DeliverAnswers();

  private:
    void Answer(std::function<void()> answer);

    std::vector<std::function<void()>> m_held;
};

}  // namespace kelvadi
