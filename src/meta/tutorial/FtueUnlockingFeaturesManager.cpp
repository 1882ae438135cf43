/*
 * Finds the features whose unlocking is still to be announced, shows one dialog at a time and
 * remembers what was announced. TryShowFeatureUnlockedDialog walks the feature templates and marks
 * a feature as seen once its prompt was shown or skipped. PopFeatureContext is for the moment
 * after the dialog closes and leads into some of the features. The record of what was seen and
 * logged lives in the player's state, and the instance methods change it only through commands.
 */
#include "meta/tutorial/FtueUnlockingFeaturesManager.h"
#include "meta/tutorial/TutorialPresenter.h"

#include "base/Feature.h"
#include "base/GameState.h"
#include "base/ServiceLocator.h"
#include "commands/account/ProgressCommands.h"
#include "commands/admin/AdminCommand.h"
#include "common/Containers.h"
#include "content/ET.h"
#include "content/EntityTemplateManager.h"
#include "content/KnownETs.h"
#include "content/requirements/RequirementManager.h"
#include "game/quibbo/QuibboManager.h"
#include "meta/tutorial/UXScriptManager.h"
#include "player/Player.h"
#include "simulation/Enqueue.h"

namespace glimmer {

bool FtueUnlockingFeaturesManager::TryShowFeatureUnlockedDialog() {
    if (Tutorial::IsScriptActive() || ServiceLocator::TutorialPresenter->IsDialogOpen()) {
        return false;
    }
    for (const game::EntityTemplate* feature :
         GameState::Player->Templates().GetEntityTemplatesByTag(game::EntityTag::Feature)) {
        const int etid = feature->entity_template_id();
        const game::FeatureUnlockedPrompt* prompt = CanShowFeatureUnlockedDialog(etid);
        if (!prompt) {
            continue;
        }
        // A retired prompt is marked as seen without a dialog and the search goes on, so one call
        // may pass over several features before it shows one.
        const bool isRetired = RequirementManager::CheckSkip(*prompt);
        if (!isRetired) {
            ServiceLocator::TutorialPresenter->ShowFeatureUnlocked(etid, *prompt);
        }
        // The mark is not awaited, so the caller gets its answer at once.
        WrapErrors(MarkFeatureSeen(etid));
        if (!isRetired) {
            return true;
        }
    }
    return false;
}

const game::FeatureUnlockedPrompt* FtueUnlockingFeaturesManager::CanShowFeatureUnlockedDialog(int featureEtid) const {
    // A feature without prompts and one whose prompts do not apply both end up as null here; the
    // difference matters only to other callers.
    const game::FeatureUnlockedPrompt* prompt = CheckFeaturePromptRequirements(featureEtid).value_or(nullptr);
    // A prompt without a dialog asset is not due, and its feature is not marked as seen either.
    const bool isDue = prompt && !prompt->dialog_asset().path().empty() && !HasSeenNewFeatureDialog(featureEtid) &&
                       Feature::IsUnlocked(featureEtid);
    return isDue ? prompt : nullptr;
}

std::optional<const game::FeatureUnlockedPrompt*>
FtueUnlockingFeaturesManager::CheckFeaturePromptRequirements(int featureEtid) const {
    const game::ComponentSet& components = ET::Require(featureEtid).components();
    const auto& prompts = components.feature().feature_unlocked_prompts();
    // Null means a feature that has no prompts at all. A template without the feature component
    // yields an empty list from the protobuf default, skips the loop and ends at the empty
    // optional.
    if (components.has_feature() && prompts.empty()) {
        return nullptr;
    }
    for (const game::FeatureUnlockedPrompt& prompt : prompts) {
        if (RequirementManager::CheckVisibility(prompt)) {
            return &prompt;
        }
    }
    return std::nullopt;
}

bool FtueUnlockingFeaturesManager::HasSeenNewFeatureDialog(int featureEtid) const {
    // A feature without an entry counts as seen 0 times.
    return ValueOr(GetState().new_dialog_seen_count_by_feature_etid(), featureEtid, 0) > 0;
}

Task<> FtueUnlockingFeaturesManager::MarkFeatureSeen(int featureEtid) {
    // Saved at once: a crash while the dialog shows must not announce the feature again at the next start.
    co_await EnqueueAndSave(MarkGenericNewFeatureDialogSeenCommand::Create({.FeatureEntityTemplateId = featureEtid}));
}

void FtueUnlockingFeaturesManager::LogFeatureUnlockedIfRequired(int featureEtid) {
    // A missing entry counts as not logged, so the command is enqueued only for features without a
    // true entry.
    if (!ValueOr(GetState().logged_unlocks_by_feature_etid(), featureEtid, false)) {
        WrapErrors(Enqueue(LogFeatureUnlockedCommand::Create({.FeatureEntityTemplateId = featureEtid})));
    }
}

// Features other than these two need no follow-up, and nothing happens for them.
void FtueUnlockingFeaturesManager::PopFeatureContext(int featureEtid) {
    if (featureEtid == KnownETs::FeatureQuibbo) {
        WrapErrors(PopQuibboContext());
    } else if (featureEtid == KnownETs::FeatureDuelJourney) {
        ServiceLocator::TutorialPresenter->OpenEvents();
    }
}

Task<> FtueUnlockingFeaturesManager::PopQuibboContext() {
    // The shared pointer keeps the manager alive while the coroutine waits for the word.
    const std::shared_ptr<QuibboManager> quibbo = ServiceLocator::QuibboManager.Shared();
    const int board = quibbo->EasyBoardEtid();
    const std::optional<QuibboActiveBoardWord> word = co_await quibbo->GetActiveWord(board);
    // The game starts only on a word that is present, has a period, is valid and is not finished;
    // otherwise the popup leads nowhere.
    if (word && word->period && word->IsValid() && !quibbo->IsFinished(*word)) {
        WrapErrors(quibbo->BeginQuibboGame(board, "popup"));
    }
}

const game::FtueUnlockingFeaturesState& FtueUnlockingFeaturesManager::GetState() const {
    return GameState::Player->Record().ftue_unlocking_features_state();
}

game::FtueUnlockingFeaturesState& FtueUnlockingFeaturesManager::GetState(Player& player) {
    // Mutable access creates the state when the record has none, unlike the reading overload
    // above.
    return *player.Record().mutable_ftue_unlocking_features_state();
}

Task<> FtueUnlockingFeaturesManager::ResetFeatureUnlocks() {
    co_await Enqueue(AdminCommand::ResetFeatureUnlocks());
}

} // namespace glimmer
