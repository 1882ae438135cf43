/*
 * Lays out the messages of the day as carousel pages and handles their rewards and buttons. Show
 * makes a page from the template that fits the message, and the page's Layout stores the message,
 * marks it seen and pays a reward due on opening. Other rewards are paid by the action button.
 * Whether a message has been paid is read from the player's record, so the check mark and the
 * claim button follow that record in Update. The header and the posting date belong to the dialog
 * and are filled again when another page comes to the front.
 */
#include "ui/motd/MOTDDialog.h"

#include "base/GameState.h"
#include "base/ServiceLocator.h"
#include "base/SoundManager.h"
#include "base/analytics/Stats.h"
#include "base/localization/Loc.h"
#include "commands/account/ProgressCommands.h"
#include "commands/economy/RewardCommands.h"
#include "common/Containers.h"
#include "common/Culture.h"
#include "content/motd/MOTDManager.h"
#include "engine/core/Logger.h"
#include "platform/UrlOpener.h"
#include "player/Player.h"
#include "services/social/ImageCache.h"
#include "simulation/Enqueue.h"
#include "ui/framework/UIManager.h"
#include "ui/settings/SupportEmail.h"
#include "ui/widgets/lists/Carousel.h"
#include "ui/widgets/rewards/FlyUpText.h"

namespace glimmer {
namespace {

constexpr Logger Log{"MOTDDialog"};

constexpr FlyUpText::Wait FlyupSpacing{500};

// These names go out with the counted actions, so changing one changes what is reported. A value
// outside the enumerators gets the last line's name.
std::string_view NameOf(MOTDTemplateType type) {
    switch (type) {
    case MOTDTemplateType::Image:
        return "Image";
    case MOTDTemplateType::Body:
        return "Body";
    case MOTDTemplateType::RewardedBody:
        return "RewardedBody";
    case MOTDTemplateType::ImageRewardedBody:
        return "ImageRewardedBody";
    }
    return "Body";
}

std::string_view NameOf(MOTDActionType type) {
    switch (type) {
    case MOTDActionType::None:
        return "None";
    case MOTDActionType::Claim:
        return "Claim";
    case MOTDActionType::Support:
        return "Support";
    case MOTDActionType::URL:
        return "URL";
    }
    return "None";
}

void CountAction(StatsAction action, const MOTD& motd) {
    Stats::Count(action, {{StatsProp::motd_id, motd.Id},
                          {StatsProp::template_, NameOf(motd.Template)},
                          {StatsProp::action_type, NameOf(motd.ActionType)},
                          {StatsProp::action_url, motd.ActionUrl}});
}

// Shows the gain of the resource grants one after another: the first with no wait, the second with
// 500, the third with 1000. Grants of another type are skipped and take no turn, so they leave no
// pause.
void FlyUpResourceGrants(const std::vector<game::Grant>& grants) {
    int shown = 0;
    for (const game::Grant& grant : grants) {
        if (grant.grant_type() == game::ResourceGrant) {
            WrapErrors(FlyUpText::Play(grant.grant_subject_id(), grant.grant_amount(), FlyupSpacing * shown));
            ++shown;
        }
    }
}

// Kept before the gain rises: a crash a moment later neither loses what rose nor leaves the message to pay again.
Task<> PayThenFlyUp(std::int64_t motdId, std::vector<game::Grant> grants) {
    // The grants came in by value because they are needed again after this wait, when the caller's
    // message may be gone.
    co_await EnqueueAndSave(MarkMOTDRewardedCommand::Create({.MotdId = motdId, .Grants = grants}));
    FlyUpResourceGrants(grants);
}

} // namespace

GLIMMER_SCRIPT(MOTDDialog);
GLIMMER_SCRIPT(MOTDBodyTemplate);
GLIMMER_SCRIPT(MOTDRewardedBodyTemplate);
GLIMMER_SCRIPT(MOTDImageTemplate);
GLIMMER_SCRIPT(MOTDRewardedImageTemplate);

// The pages

bool MOTDLayoutTemplate::IsRewarded() const {
    // Without a player nothing counts as rewarded.
    return GameState::Player && Contains(GameState::Player->Record().rewarded_motds(), _motd.Id);
}

void MOTDLayoutTemplate::Layout(const MOTD& motd) {
    // Stored first, because IsRewarded, RenderRewardsSection and Update all read _motd.
    _motd = motd;
    const Player& player = *GameState::Player;
    // Sent only while the record does not list the message, so opening it again later sends
    // nothing.
    if (!Contains(player.Record().seen_motds(), motd.Id)) {
        WrapErrors(Enqueue(MarkMOTDSeenCommand::Create({.MotdId = motd.Id})));
    }
    if (ActionButton) {
        ActionButton->SetActive(motd.ActionType != MOTDActionType::None);
        if (!motd.ActionText.empty()) {
            ActionButton->Set("text", motd.ActionText);
        }
    }
    if (!motd.Grants.empty() && motd.RewardOnOpen && !IsRewarded()) {
        // Paid with the opening, on whichever page is in front, so the gain rises at once rather than unsaid.
        WrapErrors(PayThenFlyUp(motd.Id, motd.Grants));
    }
    RenderRewardsSection();
    // Brings the check mark and the claim button in line at once instead of a frame later.
    Update();
}

void MOTDLayoutTemplate::RenderRewardsSection() {
    if (!RewardsSection) {
        return;
    }
    const bool shows = !_motd.Grants.empty() && _motd.ShowRewardsSection;
    RewardsSection->SetActive(shows);
    if (!shows) {
        return;
    }
    // Only the first grant is pictured, while the payment covers the whole list. The front is
    // there to read, because an empty list has returned above.
    const game::Grant& first = _motd.Grants.front();
    if (CurrencyAmount) {
        CurrencyAmount->SetText(FormatGrouped(first.grant_amount()));
    }
    if (CurrencyRewardLabel) {
        CurrencyRewardLabel->SetText(_motd.RewardsLabel);
    }
    if (IconContainer) {
        UIManager::SetIcon(*IconContainer, first.grant_subject_id());
    }
}

void MOTDLayoutTemplate::Update() {
    if (!RewardCheckMark) {
        return;
    }
    const bool rewarded = IsRewarded();
    RewardCheckMark->SetActive(rewarded);
    // For a claim message this overrules what Layout set on the button. A layout without a check
    // mark has returned above and keeps Layout's choice.
    if (_motd.ActionType == MOTDActionType::Claim && ActionButton) {
        ActionButton->SetActive(!rewarded && !_isClaiming);
    }
}

Task<> MOTDLayoutTemplate::OnActionButtonClicked() {
    // Once set, _isClaiming stays set for the life of the page, so the page sends its claim at
    // most once.
    if (_isClaiming) {
        co_return;
    }
    const MOTD motd = _motd;
    // A message with RewardOnOpen was paid in Layout, so the button pays only the others, and only
    // until the record lists them.
    if (!motd.Grants.empty() && !motd.RewardOnOpen && !IsRewarded()) {
        // Hidden until the message is rewarded, so that a second tap cannot claim it again.
        _isClaiming = motd.ActionType == MOTDActionType::Claim;
        // Saved at once: the link or the mail that the button opens next takes the player out of the game, where a
        // phone may drop it.
        WrapErrors(EnqueueAndSave(MarkMOTDRewardedCommand::Create({.MotdId = motd.Id, .Grants = motd.Grants})));
        if (motd.ActionType == MOTDActionType::Claim) {
            ServiceLocator::Sound->PlayClip("CashRegister");
            FlyUpResourceGrants(motd.Grants);
        }
    }
    CountAction(StatsAction::motd_click, motd);
    if (motd.ActionType == MOTDActionType::Support) {
        WrapErrors(SupportEmail::Prompt(SupportEmail::FeedbackSubject()));
    } else if (motd.ActionType == MOTDActionType::URL) {
        UrlOpener::Open(motd.ActionUrl);
    }
    co_return;
}

void MOTDBodyTemplate::Layout(const MOTD& motd) {
    MOTDLayoutTemplate::Layout(motd);
    BodyText->SetText(motd.Body);
}

void MOTDRewardedBodyTemplate::Layout(const MOTD& motd) {
    MOTDLayoutTemplate::Layout(motd);
    BodyText->SetText(motd.Body);
}

void MOTDImagePage::StartLoadingImage() {
    ImageView->SetActive(false);
    LoadingState->SetActive(true);
    WrapErrors(BeginLoadingImage());
}

Task<bool> MOTDImagePage::BeginLoadingImage() {
    const std::string url = Motd().ImageUrl;
    const Texture picture = co_await ServiceLocator::ImageCache->LoadImage(url);
    // When the load fails the picture stays hidden and the placeholder stays up.
    if (!picture) {
        Log.Error("Failed to fetch texture from {}", url);
        co_return true;
    }
    ImageView->SetActive(true);
    ImageView->SetTexture(picture);
    // Its own shape, no wider than its place.
    const float width = std::min(static_cast<float>(picture.Width()), ImageView->Size().X);
    // The height follows from the picture's proportions: 800 by 400 in a place 600 wide becomes
    // 600 by 300, while a picture 300 wide keeps its own size.
    ImageView->SetSize({width, width * static_cast<float>(picture.Height()) / static_cast<float>(picture.Width())});
    LoadingState->SetActive(false);
    co_return true;
}

void MOTDImageTemplate::Layout(const MOTD& motd) {
    // The base goes first, since it stores the message whose ImageUrl the loading reads.
    MOTDLayoutTemplate::Layout(motd);
    BodyText->SetText(motd.Body);
    StartLoadingImage();
}

void MOTDRewardedImageTemplate::Layout(const MOTD& motd) {
    MOTDLayoutTemplate::Layout(motd);
    StartLoadingImage();
}

// The dialog

Task<bool> MOTDDialog::Display() {
    return Open({"UI/Dialogs/MOTDDialog"});
}

Template* MOTDDialog::GetTemplateForMOTD(const MOTD& motd) {
    switch (motd.Template) {
    case MOTDTemplateType::Image:
        return &_imageTemplate;
    case MOTDTemplateType::Body:
        return &_bodyTemplate;
    case MOTDTemplateType::RewardedBody:
        return &_rewardedBodyTemplate;
    case MOTDTemplateType::ImageRewardedBody:
        return &_rewardedImageTemplate;
    }
    return nullptr;
}

void MOTDDialog::Show() {
    // The unseen mark goes with the opening, even when no page can be laid out.
    ServiceLocator::MOTDs->ClearUnseenMOTD();
    _renderedMOTDs.clear();
    for (const MOTD& motd : ServiceLocator::MOTDs->GetRelevantMOTDs()) {
        // Six pages at most: the limit is checked against the pages laid out before this one.
        if (std::ssize(_renderedMOTDs) > MaxMotds) {
            break;
        }
        Template* const page = GetTemplateForMOTD(motd);
        // A message skipped here does not count towards the limit on pages.
        if (!page || !*page) {
            Log.Error("Failed to find template for type {}", NameOf(motd.Template));
            continue;
        }
        const Ref<MOTDLayoutTemplate> rendered = page->Instantiate<MOTDLayoutTemplate>(*CarouselView->Contents);
        if (!rendered) {
            continue;
        }
        rendered->Layout(motd);
        _renderedMOTDs.push_back(rendered);
    }
    if (_renderedMOTDs.empty()) {
        Close();
        return;
    }
    // Subscribed before Init, so that an index reported during Init already reaches the handler.
    CarouselView->OnActiveIndexChanged.Subscribe(this, &MOTDDialog::ActiveIndexChanged);
    CarouselView->Init();
    CarouselNavigation->SetActive(_renderedMOTDs.size() > 1);
}

// Fills the shared header for the page now in front. A view is counted with each such change, so
// going back to a page counts it again.
void MOTDDialog::ActiveIndexChanged(int index) {
    const Ref<MOTDLayoutTemplate> page = At(_renderedMOTDs, index);
    if (!page) {
        return;
    }
    const MOTD& motd = page->Motd();
    HeaderText->SetActive(page->ShouldShowHeader());
    HeaderText->SetText(motd.Header);
    PostedOnText->SetActive(page->ShouldShowPostDate());
    // The date is taken in local time, so the day named is the player's own and not the one in
    // another time zone.
    if (page->ShouldShowPostDate()) {
        PostedOnText->SetText(
            Loc::alize("motd_posted_on", {{"date", Culture::Current().ShortDate(motd.LiveDate.ToLocalTime())}}));
    }
    CountAction(StatsAction::motd_view, motd);
}

} // namespace glimmer
