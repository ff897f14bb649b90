#pragma once
// The social-sharing service for tests: it keeps every share asked for and
// the handler of the last, so a test answers it as the player would.
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "platform/share/SocialSharing.h"

namespace kelvadi {

class RecordingSocialSharing final : public engine::SocialSharing {
  public:
    bool initialized = false;
    bool loggedIn = true;
    int initCalls = 0;
    int activations = 0;
    std::function<void()> onInitComplete;
    std::vector<engine::LinkShare> shares;
    ResultHandler pending;
    std::vector<ResultHandler> handlers;  // of every share, in order

    bool IsInitialized() const override { return initialized; }
    void Init(std::function<void()> onInit, std::function<void(bool)>) override {
        ++initCalls;
        onInitComplete = std::move(onInit);
    }
    bool IsLoggedIn() const override { return loggedIn; }
    void ActivateApp() override { ++activations; }
    void ShareLink(const engine::LinkShare& share, ResultHandler onResult) override {
        shares.push_back(share);
        handlers.push_back(onResult);
        pending = std::move(onResult);
    }

    // Finishes the start-up the root asked for.
    void CompleteInit() {
        initialized = true;
        if (onInitComplete) onInitComplete();
    }
    // Answers the last share; false when none is waiting.
    bool Answer(const std::optional<engine::ShareResult>& result) {
        if (!pending) return false;
        ResultHandler handler = std::move(pending);
        pending = nullptr;
        handler(result);
        return true;
    }
};

}  // namespace kelvadi
