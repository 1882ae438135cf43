#pragma once

#include "content/motd/MOTD.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "ui/framework/BaseDialog.h"

namespace glimmer {

class Carousel;

/// One page of the messages of the day, laid out by the message's template. Laying it out marks the message as seen,
/// and pays a reward that comes on opening.
class MOTDLayoutTemplate : public Behaviour {
public:
    virtual void Layout(const MOTD& motd);
    virtual MOTDTemplateType ForTemplate() const { return MOTDTemplateType::Body; }
    virtual bool ShouldShowHeader() const { return true; }
    virtual bool ShouldShowPostDate() const { return _motd.ShowPostedOn; }

    const MOTD& Motd() const { return _motd; }

protected:
    void Update() override;
    Task<> OnActionButtonClicked();
    bool IsRewarded() const;

    Element<> ActionButton{this, "actionButton", Presence::Optional};
    Element<> RewardCheckMark{this, "rewardCheckMark", Presence::Optional};
    Element<> RewardsSection{this, "rewardsSection", Presence::Optional};
    Element<TextLabel> CurrencyAmount{this, "currencyAmount", Presence::Optional};
    Element<> IconContainer{this, "iconContainer", Presence::Optional};
    Element<TextLabel> CurrencyRewardLabel{this, "currencyRewardLabel", Presence::Optional};
    Element<TextLabel> BodyText{this, "bodyText", Presence::Optional};

private:
    void RenderRewardsSection();

    Tap _action{this, "actionButton", &MOTDLayoutTemplate::OnActionButtonClicked, Presence::Optional};
    MOTD _motd;
    bool _isClaiming = false;
};

class MOTDBodyTemplate final : public MOTDLayoutTemplate {
public:
    void Layout(const MOTD& motd) override;
};

class MOTDRewardedBodyTemplate final : public MOTDLayoutTemplate {
public:
    void Layout(const MOTD& motd) override;
    MOTDTemplateType ForTemplate() const override { return MOTDTemplateType::RewardedBody; }
};

/// A page with a picture from the web, which shows a placeholder until it has come.
class MOTDImagePage : public MOTDLayoutTemplate {
public:
    Task<bool> BeginLoadingImage();

protected:
    void StartLoadingImage();

    Element<Image> ImageView{this, "image"};
    Element<> LoadingState{this, "loadingState"};
};

class MOTDImageTemplate final : public MOTDImagePage {
public:
    void Layout(const MOTD& motd) override;
    MOTDTemplateType ForTemplate() const override { return MOTDTemplateType::Image; }
};

class MOTDRewardedImageTemplate final : public MOTDImagePage {
public:
    void Layout(const MOTD& motd) override;
    MOTDTemplateType ForTemplate() const override { return MOTDTemplateType::ImageRewardedBody; }
};

/// The messages of the day that are for the player now, newest first, as pages of a carousel.
class MOTDDialog final : public Dialog<NoDialogParams, bool> {
public:
    /// At most this many pages and one more are shown.
    static constexpr int MaxMotds = 5;

    /// Answers once the dialog has closed.
    static Task<bool> Display();

private:
    void Show() override;
    Template* GetTemplateForMOTD(const MOTD& motd);
    void ActiveIndexChanged(int index);

    Element<TextLabel> HeaderText{this, "headerText"};
    Element<TextLabel> PostedOnText{this, "postedOnText"};
    Element<Carousel> CarouselView{this, "carousel"};
    Element<> CarouselNavigation{this, "carouselNavigation"};
    Template _imageTemplate{this, "imageTemplate"};
    Template _bodyTemplate{this, "bodyTemplate"};
    Template _rewardedBodyTemplate{this, "rewardedBodyTemplate"};
    Template _rewardedImageTemplate{this, "rewardedImageTemplate"};

    std::vector<Ref<MOTDLayoutTemplate>> _renderedMOTDs;
};

} // namespace glimmer
