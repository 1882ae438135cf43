/*
 * Plays out a pack whose contents are already settled in its grant record. Show resets the layout
 * and reads the cards and metadata that the later steps share. A tap on the pack starts DrawCards,
 * which hands over to ShowDuplicates and then to one closing button. Continue either closes the
 * dialog or walks through the pages the pack completed. The player can close the dialog during a
 * wait, so the coroutines test IsGone before they go on.
 */
#include "ui/album/CardPackDialog.h"

#include "base/GameState.h"
#include "base/ServiceLocator.h"
#include "base/SoundManager.h"
#include "common/Culture.h"
#include "engine/animation/Tween.h"
#include "engine/core/Logger.h"
#include "engine/core/Waits.h"
#include "player/Player.h"
#include "ui/lobby/LobbyScreenView.h"

namespace glimmer {

GLIMMER_SCRIPT(CardPackDialog);

namespace {

constexpr Logger Log{"CardPackDialog"};

constexpr char IntroClip[] = "Intro";
constexpr char ShowSound[] = "AlbumReward";
constexpr char OpenSound[] = "AlbumOpen";
constexpr char DrawSound[] = "AlbumDrawCard";
constexpr char DuplicateSound[] = "AlbumDuplicate";
constexpr char CompletedSound[] = "LevelComplete";

constexpr auto LayOutPause = 1000ms;
constexpr float FlySeconds = 1.0f;
// Counted from the start of a card's flight. It equals FlySeconds, so the turn is timed for the
// moment the card arrives; change the two together.
constexpr float FlipAfterLandingSeconds = 1.0f;
constexpr auto PerCardPause = 1000ms;
constexpr float PackFadeSeconds = 0.5f;
constexpr auto DuplicatesPause = 1000ms;
constexpr float DuplicateIntervalSeconds = 0.25f;
constexpr float DuplicateFlySeconds = 0.5f;
// Shrinking begins halfway through the half-second flight and ends 0.75 s after the start.
constexpr float ShrinkDelaySeconds = 0.25f;
constexpr float ShrinkSeconds = 0.5f;
constexpr float PunchDelaySeconds = 0.5f;
constexpr float PunchAmount = 0.3f;
constexpr float PunchSeconds = 0.3f;
constexpr auto PerDuplicatePause = 500ms;
constexpr float ButtonFadeSeconds = 0.5f;

} // namespace

// Awaits each dialog before opening the next, so packs never overlap. With three packs
// LastPackInRow is false, false, true. A grant without metadata completes at once and the row
// moves on; an empty list gives true. The vector is taken by value because it is read again after
// each wait.
Task<bool> CardPackDialog::Display(std::vector<game::Grant> albumPackGrants, bool mayOfferGoToAlbum) {
    for (std::size_t i = 0; i < albumPackGrants.size(); ++i) {
        co_await Display({.AlbumPackGrant = albumPackGrants[i],
                          .LastPackInRow = i + 1 == albumPackGrants.size(),
                          .MayOfferGoToAlbum = mayOfferGoToAlbum});
    }
    co_return true;
}

// MayOfferGoToAlbum keeps its default of false, so a pack shown this way ends with the Continue
// button.
Task<bool> CardPackDialog::Display(game::Grant albumPackGrant, bool lastPackInRow) {
    return Display({.AlbumPackGrant = std::move(albumPackGrant), .LastPackInRow = lastPackInRow});
}

Task<bool> CardPackDialog::Display(CardPackDialogParams params) {
    if (params.AlbumPackGrant.meta_data().empty()) {
        return CompletedTask(false);
    }
    return Open({Layout}, std::move(params), false);
}

void CardPackDialog::Show() {
    SubcategoryCompletedDialog->SetActive(false);
    AlbumCompletionDialog->SetActive(false);
    for (AlbumCardUI* slot : CardPackSingle) {
        slot->SetActive(false);
    }
    DuplicatedStars->SetActive(false);
    ContinueButton->SetActive(false);
    GoToAlbumButton->SetActive(false);
    PackAnimator->Play(IntroClip);

    const game::Grant& pack = Parameters().AlbumPackGrant;
    _cardGrants.clear();
    // Other kinds of nested grant are left out, because a position in this list is also the number
    // of the card's slot.
    std::ranges::copy_if(pack.nested_grants(), std::back_inserter(_cardGrants),
                         [](const game::Grant& card) { return card.grant_type() == game::AlbumSingleCardGrant; });
    _packGrantMetaData = AlbumEventManager::AlbumCardPackGrantMetaData::FromJson(pack.meta_data());
    // Starts from the count before the pack; ShowDuplicates then adds the stars of each duplicate.
    // This is a number for display and changes nothing the player owns.
    _starsCount = _packGrantMetaData.StarsBefore;
    StarsAmountText->SetText(FormatGrouped(_starsCount));
    // The state is chosen by the enum value's name, so the layout's states must be spelled exactly
    // like the enum values.
    CardPackSwitch->SetState(game::AlbumCardPackType_Name(_packGrantMetaData.CardPackType));
    ServiceLocator::Sound->PlayClip(ShowSound);
}

void CardPackDialog::Close() {
    // A second call does nothing, so PackShown is raised once for a closed dialog.
    if (!IsClosed()) {
        // Comes before the promise is completed, so that ShowCompletedSubcategories finds IsGone
        // true when it wakes and stops instead of showing the next page.
        Dialog::Close();
        // A page on show waits for its claim: it hears that the dialog has gone.
        if (_promiseForExecutionStopping) {
            _promiseForExecutionStopping->TrySetResult(false);
        }
        if (ServiceLocator::AlbumEventManager) {
            ServiceLocator::AlbumEventManager->PackShown.Raise();
        }
    }
}

void CardPackDialog::OnTapButton() {
    if (std::exchange(_hasDealt, true)) {
        return;
    }
    ServiceLocator::Sound->PlayClip(OpenSound);
    WrapErrors(DrawCards());
}

Task<> CardPackDialog::DrawCards() {
    // Cards beyond the slots are logged and not shown. ShowDuplicates works out the same limit, so
    // both use the same slot numbers.
    const int count = std::min(static_cast<int>(_cardGrants.size()), CardPackSingle.Count());
    if (count < std::ssize(_cardGrants)) {
        Log.Error("A pack of {} cards has only {} slots", _cardGrants.size(), CardPackSingle.Count());
    }
    for (int k = 0; k < count; ++k) {
        const game::Grant& grant = _cardGrants[k];
        const game::EntityTemplate* card = GameState::Player->GetEntityTemplateById(grant.grant_subject_id());
        const bool isDuplicate = AlbumEventManager::AlbumCardGrantMetaData::FromJson(grant.meta_data()).IsDuplicate;
        AlbumCardUI& slot = *CardPackSingle[k];
        // A card whose template is not found still takes its slot, with an empty component.
        slot.DisplayInPackOpen(card ? card->components().album_card() : game::AlbumCardComponent(), !isDuplicate);
        // The slot itself is active so that the grid gives it a place during the pause, while its
        // card stays out of sight until dealt.
        slot.CardContainer().SetActive(false);
        slot.SetActive(true);
    }
    co_await Delay(LayOutPause);
    if (IsGone()) {
        co_return;
    }
    // The slots stay where the grid put them; only their cards move.
    CardsGrid->Set("frozen", true);
    for (int k = 0; k < count; ++k) {
        AlbumCardUI& slot = *CardPackSingle[k];
        GameObject& container = slot.CardContainer();
        const float delay = static_cast<float>(k) * DealIntervalSeconds;
        // The card jumps to the pack in world space, then flies back to zero, its own place within
        // the slot. The fourth card (k = 3) leaves at 1.5 s and lands at 2.5 s.
        container.SetWorldPosition(FromTarget->WorldPosition());
        container.SetActive(true);
        Tweens::AnchoredPosition(container, {0, 0}, FlySeconds).SetDelay(delay).SetEase(Ease::OutBack);
        ServiceLocator::Sound->PlayClip(DrawSound, delay);
        WrapErrors(slot.StartFlipping(delay + FlipAfterLandingSeconds));
    }
    // Cards leave half a second apart but the wait grows by a full second for each: with four, the
    // last lands at 2.5 s and the pack fades at 4 s.
    co_await Delay(PerCardPause * count);
    if (IsGone()) {
        co_return;
    }
    Tweens::Fade(*CardPack, 0, PackFadeSeconds);
    co_await ShowDuplicates();
}

Task<> CardPackDialog::ShowDuplicates() {
    co_await Delay(DuplicatesPause);
    if (IsGone()) {
        co_return;
    }
    std::vector<int> duplicates;
    const int count = std::min(static_cast<int>(_cardGrants.size()), CardPackSingle.Count());
    for (int k = 0; k < count; ++k) {
        if (AlbumEventManager::AlbumCardGrantMetaData::FromJson(_cardGrants[k].meta_data()).IsDuplicate) {
            duplicates.push_back(k);
        }
    }
    if (!duplicates.empty()) {
        DuplicatedStars->SetActive(true);
    }
    for (int j = 0; j < std::ssize(duplicates); ++j) {
        const int k = duplicates[j];
        const game::EntityTemplate* card = GameState::Player->GetEntityTemplateById(_cardGrants[k].grant_subject_id());
        const int stars = card ? card->components().album_card().stars_amount() : 0;
        GameObject& container = CardPackSingle[k]->CardContainer();
        // Timed by j, the order among duplicates, not by slot: duplicates in slots 1 and 4 leave
        // at 0 s and 0.25 s, without a gap for the cards between.
        const float delay = static_cast<float>(j) * DuplicateIntervalSeconds;
        Tweens::WorldPosition(container, DuplicatedTarget->WorldPosition(), DuplicateFlySeconds)
            .SetDelay(delay)
            .SetEase(Ease::OutBack);
        ServiceLocator::Sound->PlayClip(DuplicateSound, delay);
        Tweens::Scale(container, 0, ShrinkSeconds)
            .SetDelay(delay + ShrinkDelaySeconds)
            .OnComplete(Guarded(this, [this, stars] {
                _starsCount += stars;
                StarsAmountText->SetText(FormatGrouped(_starsCount));
            }));
        Tweens::PunchScale(*DuplicatedStars, PunchAmount, PunchSeconds, 1, 1).SetDelay(delay + PunchDelaySeconds);
    }
    // With three duplicates the last leaves at 0.5 s, its stars count at 1.25 s, and the wait ends
    // at 1.5 s. Without duplicates it adds no time.
    co_await Delay(PerDuplicatePause * static_cast<int>(duplicates.size()));
    if (IsGone()) {
        co_return;
    }
    ShowClosingButton();
}

bool CardPackDialog::OffersGoToAlbum() const {
    const Ref<LobbyScreenView> lobby = LobbyScreenView::Active();
    const TabButton* const album = lobby ? lobby->Tab("album") : nullptr;
    // A pack that completed a page must end with Continue, since only that button leads on to the
    // page rewards.
    return album && !album->IsActive() && Parameters().LastPackInRow &&
           _packGrantMetaData.NewlyCompletedSubcategoryIndexes.empty() && Parameters().MayOfferGoToAlbum;
}

void CardPackDialog::ShowClosingButton() {
    GameObject& button = OffersGoToAlbum() ? *GoToAlbumButton : *ContinueButton;
    // Made transparent before it is activated, so it does not flash at full strength ahead of the
    // fade.
    button.SetAlpha(0);
    button.SetActive(true);
    Tweens::Fade(button, 1, ButtonFadeSeconds);
}

void CardPackDialog::OnContinueCardPackButtonClick() {
    if (_packGrantMetaData.NewlyCompletedSubcategoryIndexes.empty()) {
        Close();
        return;
    }
    ContinueButton->SetActive(false);
    WrapErrors(ShowCompletedSubcategories());
}

void CardPackDialog::OnGoToTheAlbumClick() {
    Close();
    const Ref<LobbyScreenView> lobby = LobbyScreenView::Active();
    // The tab is looked up afresh and tested again, since the lobby may have changed since the
    // button was chosen.
    if (TabButton* const album = lobby ? lobby->Tab("album") : nullptr; album && !album->IsActive()) {
        album->OnClicked();
    }
}

Task<> CardPackDialog::ShowCompletedSubcategories() {
    CardPackAnimationContainer->SetActive(false);
    const game::EntityTemplate* eventTemplate = GameState::Player->GetEntityTemplateById(_packGrantMetaData.EventEtid);
    if (!eventTemplate || !eventTemplate->components().has_album_event()) {
        Close();
        co_return;
    }
    const int eventEtid = _packGrantMetaData.EventEtid;
    for (const int index : _packGrantMetaData.NewlyCompletedSubcategoryIndexes) {
        SubcategoryCompletedDialog->SetActive(true);
        ServiceLocator::Sound->PlayClip(CompletedSound);
        // Looked up again after each wait: the content outlives the dialog, a pointer into it need not.
        const game::AlbumEventComponent& event =
            GameState::Player->RequireEntityTemplate(eventEtid).components().album_event();
        if (index < 0 || index >= event.album_subcategories_size()) {
            continue;
        }
        const game::AlbumEventSubcategory& page = event.album_subcategories(index);
        SubcategoryNameText->SetText(page.name());
        RewardItem->Load(page.subcategory_completion_reward(), {.IncludeX = true, .IncludeAdFree = true});
        // Each page needs a new promise, as one can be completed only once. Claim and Close both
        // complete it; the value is ignored and IsGone tells the two apart.
        _promiseForExecutionStopping.emplace();
        co_await _promiseForExecutionStopping->GetTask();
        if (IsGone()) {
            co_return;
        }
        SubcategoryCompletedDialog->SetActive(false);
    }
    // The album's reward comes after the last page and stays up until its own claim button closes
    // the dialog.
    if (_packGrantMetaData.AlbumRewardGiven) {
        AlbumCompletionDialog->SetActive(true);
        ServiceLocator::Sound->PlayClip(CompletedSound);
    } else {
        Close();
    }
}

void CardPackDialog::OnClaimSubcategoryRewardClick() {
    // Empty until the first page is shown. A claim merely wakes the waiting loop; no reward is
    // granted here.
    if (_promiseForExecutionStopping) {
        _promiseForExecutionStopping->TrySetResult(true);
    }
}

} // namespace glimmer
