#pragma once

#include "engine/core/Task.h"

namespace glimmer {

enum class RateAppResult { DidNotPrompt, SoftSkip, SoftAccept };

/// Asks the player to rate the game.
class IRateAppManager : public Object {
public:
    virtual Task<bool> Init() = 0;
    virtual Task<RateAppResult> PromptForRating() = 0;

    /// Starts the platform's review prompt, and returns at once.
    virtual void NativePromptForRating() = 0;
};

/// Asks inside the game first, and sends only those who give the top rating on to the platform's prompt. They are not
/// asked again until the rate-app version rises.
class BaseRateAppManager : public IRateAppManager {
public:
    Task<bool> Init() override { return CompletedTask(true); }
    Task<RateAppResult> PromptForRating() override;
};

class AndroidRateAppManager final : public BaseRateAppManager {
public:
    void NativePromptForRating() override;
};

class IOSRateAppManager final : public BaseRateAppManager {
public:
    void NativePromptForRating() override {}
};

/// Shows an alert in place of the platform's prompt.
class EditorRateAppManager final : public BaseRateAppManager {
public:
    void NativePromptForRating() override;
};

} // namespace glimmer
