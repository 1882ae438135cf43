#pragma once

#include "engine/core/Task.h"

#include <optional>

namespace game {
class FeatureUnlockedPrompt;
class FtueUnlockingFeaturesState;
} // namespace game

namespace glimmer {

class Player;

/// Announces each feature once, when it has unlocked, and leads into it when the announcement closes.
class FtueUnlockingFeaturesManager final : public Object {
public:
    /// Opens the dialog of the first feature that is due, unless a script runs or a dialog is open.
    bool TryShowFeatureUnlockedDialog();

    /// The first of the feature's prompts that applies, or null. Empty when the feature has prompts and none applies,
    /// and for a template that is no feature.
    std::optional<const game::FeatureUnlockedPrompt*> CheckFeaturePromptRequirements(int featureEtid) const;

    Task<> MarkFeatureSeen(int featureEtid);
    void LogFeatureUnlockedIfRequired(int featureEtid);
    /// The feature's dialog has closed.
    void PopFeatureContext(int featureEtid);

    /// Of the active player. Reading creates nothing.
    const game::FtueUnlockingFeaturesState& GetState() const;
    static game::FtueUnlockingFeaturesState& GetState(Player& player);
    /// Forgets the active player's announcements, through a deed of the player.
    Task<> ResetFeatureUnlocks();

private:
    /// The prompt to show, when the feature is unlocked and not announced yet.
    const game::FeatureUnlockedPrompt* CanShowFeatureUnlockedDialog(int featureEtid) const;
    bool HasSeenNewFeatureDialog(int featureEtid) const;
    Task<> PopQuibboContext();
};

} // namespace glimmer
