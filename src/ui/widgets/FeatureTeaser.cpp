/*
 * Picks the features to tease and words what the player still has to do for them. Fill takes the
 * first locked teaser of each of two lists, and Render shows it with the text from DescribeTeaser,
 * or hides the button when there is none. That text comes from the same templates that decide
 * whether a target is unlocked. A button's active flag says whether it has a teaser, while its
 * alpha serves only the fade.
 */
#include "ui/widgets/FeatureTeaser.h"

#include "base/Feature.h"
#include "base/FeatureReaches.h"
#include "base/GameState.h"
#include "base/localization/Loc.h"
#include "common/Culture.h"
#include "content/ET.h"
#include "content/KnownETs.h"
#include "content/requirements/RequirementManager.h"
#include "engine/animation/Tween.h"
#include "engine/core/Waits.h"
#include "player/Player.h"

namespace glimmer {
namespace {

constexpr float FadeSeconds = 0.25f;
constexpr float AspirationLag = 0.5f;

using RequirementList = google::protobuf::RepeatedPtrField<game::Requirement>;

// Accepts null for a target without a list. The result points into the list and is good only as
// long as that is.
const game::Requirement* FirstOfType(const RequirementList* requirements, game::RequirementType type) {
    if (!requirements) {
        return nullptr;
    }
    const auto found = std::ranges::find(*requirements, type, &game::Requirement::requirement_type);
    return found == requirements->end() ? nullptr : &*found;
}

/// The requirements that open the teaser's target: a feature's or a daily bonus's unlock list, a script's visible one.
const RequirementList* OpeningRequirements(const game::FeatureTeaser& teaser) {
    const game::EntityTemplate* target = ET::Get(teaser.feature_etid());
    if (!target) {
        return nullptr;
    }
    const game::ComponentSet& components = target->components();
    if (components.has_feature()) {
        return &components.feature().requirements().unlock();
    }
    if (components.has_daily_bonus()) {
        return &components.daily_bonus().requirements().unlock();
    }
    if (components.has_uxscript()) {
        return &components.uxscript().requirements().visible();
    }
    // With no list, FirstOfType finds nothing, and both the level and the games to go come out as
    // 0.
    return nullptr;
}

} // namespace

bool IsTeaserTargetUnlocked(int etid) {
    const game::EntityTemplate* target = ET::Get(etid);
    if (!target) {
        // A target without a template counts as unlocked, so FirstLockedTeaser passes over it.
        return true;
    }
    const game::ComponentSet& components = target->components();
    if (components.has_feature()) {
        return Feature::IsUnlocked(etid);
    }
    if (components.has_daily_bonus()) {
        return RequirementManager::CheckVisibleAndUnlocked(components.daily_bonus());
    }
    if (components.has_uxscript()) {
        // A script that was completed stays unlocked even if its requirements no longer hold.
        return GameState::Player->IsUXScriptComplete(etid) ||
               RequirementManager::CheckVisibleAndUnlocked(components.uxscript());
    }
    return true;
}

int TeaserUnlockLevel(const game::FeatureTeaser& teaser) {
    // An override above 0 wins over the requirements.
    if (teaser.override_level_unlock() > 0) {
        return teaser.override_level_unlock();
    }
    const game::Requirement* levels = FirstOfType(OpeningRequirements(teaser), game::TotalLevelsCompletedRequirement);
    // The requirement counts completed levels, while the teaser names the level that comes next:
    // an amount of 9 gives level 10.
    return levels ? levels->check_amount() + 1 : 0;
}

int TeaserGamesToGo(const game::FeatureTeaser& teaser) {
    const game::Requirement* games = FirstOfType(OpeningRequirements(teaser), game::GamesCompletedRequirement);
    if (!games) {
        return 0;
    }
    // "Greater than 5" takes 6 games, so a player with 4 has 2 to go. Other check types take the
    // amount as it is. The result stops at 0 for a player who is past it.
    const int needed = games->check_amount() + (games->check_type() == game::GreaterThan ? 1 : 0);
    return std::max(needed - GameState::Player->Record().player_stats().games_played(), 0);
}

const game::FeatureTeaser* FirstLockedTeaser(const google::protobuf::RepeatedPtrField<game::FeatureTeaser>& teasers) {
    const auto found = std::ranges::find_if(teasers, [](const game::FeatureTeaser& teaser) {
        // Skips what this player can't open at all, so the teaser doesn't promise it.
        return !IsTeaserTargetUnlocked(teaser.feature_etid()) && Feature::CanOpenForPlayer(teaser.feature_etid());
    });
    return found == teasers.end() ? nullptr : &*found;
}

FeatureTeaserText DescribeTeaser(const game::FeatureTeaser& teaser) {
    const int level = TeaserUnlockLevel(teaser);
    // Games are counted only when no level is known. If both are 0, the line falls back to "soon".
    const int games = level < 1 ? TeaserGamesToGo(teaser) : 0;
    return {
        .Name = Loc::alize(LocalizationSheet::General, ET::GetName(teaser.feature_etid()) + "_feature_name"),
        .UnlockLine = level > 0   ? Loc::alize(LocalizationSheet::General, "feature_unlocks_at",
                                               {{"levelNum", FormatGrouped(level)}})
                      : games > 0 ? Loc::Count("feature_unlocks_in_games", games, {{"num", FormatGrouped(games)}})
                                  : Loc::alize(LocalizationSheet::General, "feature_unlocks_soon"),
    };
}

GLIMMER_SCRIPT(FeatureTeaserButton);
GLIMMER_SCRIPT(FeatureTeaserHUD);

void FeatureTeaserButton::Render(const game::FeatureTeaser* teaser) {
    SetActive(teaser != nullptr);
    if (!teaser) {
        return;
    }
    const FeatureTeaserText text = DescribeTeaser(*teaser);
    NameLabel->SetText(text.Name);
    UnlockLabel->SetText(text.UnlockLine);
}

void FeatureTeaserHUD::Init(bool visible) {
    PrimaryButton->SetAlpha(visible ? 1 : 0);
    AspirationButton->SetAlpha(visible ? 1 : 0);
    // Render changes the active flag and not the alpha, so a button left transparent here stays so
    // until FadeIn.
    Fill();
}

Task<> FeatureTeaserHUD::FadeIn(float baseDelay) {
    // Comes first, because the checks below read the active flags that it sets.
    Fill();
    std::vector<AnyTask> fades;
    if (IsPrimaryShown()) {
        fades.emplace_back(FadeButton(PrimaryButton, baseDelay));
    }
    if (IsAspirationShown()) {
        // The lag applies only behind a visible first button. With a base delay of 1, the second
        // starts at 1.5, or at 1 when it is alone.
        fades.emplace_back(FadeButton(AspirationButton, baseDelay + (IsPrimaryShown() ? AspirationLag : 0)));
    }
    co_await WhenAll(std::move(fades));
}

void FeatureTeaserHUD::Fill() {
    // Both are hidden first, so that an early return leaves no teaser from an earlier fill.
    PrimaryButton->Render(nullptr);
    AspirationButton->Render(nullptr);
    const game::EntityTemplate* holder = GameState::Player->GetEntityTemplateById(KnownETs::FeatureTeasers);
    if (!holder || !holder->components().has_feature_teasers()) {
        return;
    }
    const game::FeatureTeaserComponent& teasers = holder->components().feature_teasers();
    PrimaryButton->Render(FirstLockedTeaser(teasers.basic_features()));
    AspirationButton->Render(FirstLockedTeaser(teasers.aspirational_features()));
}

Task<> FeatureTeaserHUD::FadeButton(Ref<FeatureTeaserButton> button, float delay) {
    button->SetAlpha(0);
    co_await DelaySeconds(delay);
    // The button may have been destroyed during the delay.
    if (button) {
        co_await Tweens::Fade(*button, 1, FadeSeconds);
    }
}

} // namespace glimmer
