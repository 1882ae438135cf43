#pragma once

#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "ui/framework/BaseDialog.h"

namespace glimmer {

/// Asks for one to five stars, and answers true for five. Fewer turn it into an offer to write to support.
class RateAppSoftPromptDialog final : public Dialog<NoDialogParams, bool> {
public:
    static Task<bool> Display();

private:
    void Show() override;
    void OnCloseClicked() override;
    void OnStarsClicked(int stars);
    void OnBadReviewClicked();
    void OnFeedbackClicked();

    Element<GameObject> RateGroup{this, "rateGroup"};
    Element<GameObject> FeedbackGroup{this, "feedbackGroup"};
    Elements<Button> Stars{this, "stars"};
    Element<TextLabel> TitleLabel{this, "titleLabel"};
    Element<TextLabel> RateBodyText{this, "rateBodyText"};
    Element<TextLabel> RateCTAText{this, "rateCtaText"};
    Element<TextLabel> FeedbackBodyText{this, "feedbackBodyText"};
    Element<TextLabel> FeedbackCTAText{this, "feedbackCtaText"};
    Tap _cancel{this, "cancelButton", &RateAppSoftPromptDialog::OnCloseClicked};
    Tap _feedback{this, "feedbackButton", &RateAppSoftPromptDialog::OnFeedbackClicked};
    bool _isAskingForFeedback = false;
};

} // namespace glimmer
