/*
 * Sorts players by the stars they tap: five closes the dialog with true, fewer fades over to a
 * panel that offers to write to support. The flag _isAskingForFeedback marks that second stage,
 * where it blocks further star taps and decides which kind of dismissal is counted.
 */
#include "ui/dialogs/RateAppSoftPromptDialog.h"

#include "base/GameConstants.h"
#include "base/analytics/Stats.h"
#include "base/localization/Loc.h"
#include "engine/animation/Tween.h"
#include "ui/settings/SupportEmail.h"

namespace glimmer {
namespace {

constexpr int TopRating = 5;
constexpr float CrossFadeSeconds = 0.5F;

} // namespace

GLIMMER_SCRIPT(RateAppSoftPromptDialog);

Task<bool> RateAppSoftPromptDialog::Display() {
    return Open({"UI/Dialogs/RateAppSoftPromptDialog"});
}

void RateAppSoftPromptDialog::Show() {
    const Substitutions subs{{"appName", GameConstants::AppDisplayName}};
    TitleLabel->SetText(Loc::alize("rate_app_header_text", subs));
    RateBodyText->SetText(Loc::alize("rate_app_body_text", subs));
    RateCTAText->SetText(Loc::alize("rate_app_cta_text", subs));
    FeedbackBodyText->SetText(Loc::alize("rate_app_feedback_body_text", subs));
    FeedbackCTAText->SetText(Loc::alize("rate_app_feedback_cta_text", subs));
    FeedbackGroup->SetActive(false);
    // Stars are numbered from 1 in the order of the element list. Each handler captures its own
    // copy of the number, so the increment below does not change it: the fifth star reports 5,
    // which equals TopRating.
    for (int stars = 1; Button* const star : Stars) {
        star->Clicked.Subscribe(this, [this, stars] { OnStarsClicked(stars); });
        ++stars;
    }
    Stats::Count(StatsAction::app_soft_review_displayed);
}

void RateAppSoftPromptDialog::OnStarsClicked(int stars) {
    // The rating group stays active while it fades out, so a star can still be tapped. Without
    // this check a tap on the fifth one would close with true after a low rating was already
    // counted.
    if (_isAskingForFeedback) {
        return;
    }
    Stats::Count(StatsAction::app_soft_review_clicked, StatsProp::stars, stars);
    if (stars == TopRating) {
        CloseWith(true);
    } else {
        OnBadReviewClicked();
    }
}

void RateAppSoftPromptDialog::OnBadReviewClicked() {
    _isAskingForFeedback = true;
    // Made transparent before it is activated, so that it does not appear at full strength before
    // the fade. The rating group is switched off only when its own fade ends, or it would vanish
    // at once.
    FeedbackGroup->SetAlpha(0);
    FeedbackGroup->SetActive(true);
    Tweens::Fade(FeedbackGroup, 1, CrossFadeSeconds);
    Tweens::Fade(RateGroup, 0, CrossFadeSeconds).OnComplete([this] { RateGroup->SetActive(false); });
}

void RateAppSoftPromptDialog::OnCloseClicked() {
    Stats::Count(_isAskingForFeedback ? StatsAction::app_soft_review_feedback_dismissed
                                      : StatsAction::app_soft_review_dismissed);
    Close();
}

void RateAppSoftPromptDialog::OnFeedbackClicked() {
    // Calls Close rather than OnCloseClicked, so that going on to write is not counted as a
    // dismissal.
    Close();
    Stats::Count(StatsAction::app_soft_review_feedback_displayed);
    WrapErrors(SupportEmail::Prompt(SupportEmail::FeedbackSubject()));
}

} // namespace glimmer
