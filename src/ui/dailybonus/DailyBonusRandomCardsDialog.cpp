#include "ui/dailybonus/DailyBonusRandomCardsDialog.h"

#include "base/GameState.h"
#include "base/HapticsManager.h"
#include "base/ServiceLocator.h"
#include "base/SoundManager.h"
#include "commands/dailybonus/DailyBonusCommands.h"
#include "common/Guid.h"
#include "common/Random.h"
#include "common/Shuffle.h"
#include "engine/animation/Tween.h"
#include "engine/core/ScopeGuard.h"
#include "engine/core/Waits.h"
#include "meta/dailybonus/DailyBonusManager.h"
#include "monetization/ads/SpawnAds.h"
#include "player/Player.h"
#include "simulation/Enqueue.h"

namespace glimmer {
namespace {

constexpr float SelectedScale = 1.5f;
constexpr float SelectedRestDelay = 0.5f;
constexpr float RestRevealDelay = 0.9f;
constexpr float RestRevealSpread = 0.1f;
constexpr float HideSpread = 0.2f;
constexpr float GatherPause = 0.4f;
constexpr float FlightSeconds = 0.2f;
constexpr float FlightStagger = 0.05f;
constexpr float FlightJitter = 0.2f;
/// How far along each axis a flight has come at its bend.
constexpr float BendAcross = 0.1f;
constexpr float BendUp = 0.5f;
constexpr float FadeDelay = 1.0f;
constexpr float FadeSeconds = 0.5f;

constexpr char FlipSound[] = "DailyBonusCardFlip";
constexpr char RestRevealSound[] = "DailyBonusCardRestReveal";
constexpr char ShuffleSound[] = "DailyBonusCardShuffle";
constexpr char RevealSound[] = "DailyBonusReveal";

/// Sets off after `delay` towards the world position that `target` gives at that moment, on a bend: it first takes half
/// of the height of the way and only a tenth of its width, then sweeps across.
void Sweep(GameObject& card, float delay, std::function<Vector2(const GameObject&)> target) {
    Sequence(card).AppendInterval(delay).AppendCallback([&card, target = std::move(target)] {
        const Vector2 from = card.WorldPosition();
        const Vector2 to = target(card);
        const Vector2 bend{from.X + (to.X - from.X) * BendAcross, from.Y + (to.Y - from.Y) * BendUp};
        Tweens::Path(card, {bend, to}, FlightSeconds).SetEase(Ease::InOutQuad);
    });
}

} // namespace

GLIMMER_SCRIPT(DailyBonusRandomCard);

void DailyBonusRandomCard::Init(DailyBonusRandomCardsDialog& containingDialog, int index) {
    _containingDialog = &containingDialog;
    _index = index;
    SetHidden();
}

void DailyBonusRandomCard::SetHidden() {
    SelectedState->SetActive(false);
    RevealPFX->SetActive(false);
    HiddenState->SetActive(true);
    RevealedState->SetActive(false);
}

void DailyBonusRandomCard::OnClick() {
    if (_containingDialog) {
        _containingDialog->OnCardTapped(*this);
    }
}

/// A turn about the card's upright axis: it narrows to an edge, changes sides and widens again. The latest turn wins:
/// one still waiting for its delay is dropped, so that a reveal set off before a shuffle cannot turn a card face up
/// again after the shuffle has turned it down.
Task<> DailyBonusRandomCard::TurnOver(float delay, std::function<void()> atHalfway) {
    const int turn = ++_turns;
    _turn.Kill();
    _turn = Tweens::AxisScale(*this, {0, 1}, TurnSeconds).SetDelay(delay).SetEase(Ease::InQuad);
    co_await _turn;
    if (turn != _turns) {
        co_return;
    }
    atHalfway();
    _turn = Tweens::AxisScale(*this, {1, 1}, TurnSeconds).SetEase(Ease::OutQuad);
    co_await _turn;
}

void DailyBonusRandomCard::Hide(float delay) {
    WrapErrors(TurnOver(delay, [this] { SetHidden(); }));
}

void DailyBonusRandomCard::Show(const game::Grant& grant, bool isSelected) {
    Prize->Render(grant, /*includeAmtX=*/true);
    HiddenState->SetActive(false);
    RevealedState->SetActive(true);
    SelectedState->SetActive(isSelected);
}

void DailyBonusRandomCard::Reveal(game::Grant grant, float delay, bool isSelected) {
    if (isSelected) {
        Set("z", 1);
        Tweens::Scale(*this, SelectedScale, TurnSeconds).SetDelay(delay);
    }
    WrapErrors(TurnOver(delay, [this, grant = std::move(grant), isSelected] {
        Show(grant, isSelected);
        if (isSelected) {
            RevealPFX->SetActive(true);
            ServiceLocator::Sound->PlayClip(RevealSound);
            Tweens::Scale(*this, 1, TurnSeconds).SetDelay(SelectedRestDelay).OnComplete([this] { Set("z", 0); });
        }
    }));
}

void DailyBonusRandomCard::RevealImmediate(const game::Grant& grant, bool isSelected) {
    Show(grant, isSelected);
}

void DailyBonusRandomCard::FlyToPoint(const GameObject& target, float delay) {
    const float jitter = Random::Shared().NextFloat(-FlightJitter, FlightJitter);
    const Vector2 to = target.WorldPosition() + Vector2{jitter, jitter};
    Sweep(*this, delay, [to](const GameObject&) { return to; });
}

void DailyBonusRandomCard::ResetBackToOrigin(float delay) {
    // Where the cards' layout puts it, wherever it has flown.
    Sweep(*this, delay, [](const GameObject& card) {
        const Ref<GameObject> parent = card.Parent();
        return parent ? parent->LocalToWorld(card.LocalPosition() - card.AnchoredPosition()) : card.WorldPosition();
    });
}

GLIMMER_SCRIPT(DailyBonusRandomCardsDialog);

Task<bool> DailyBonusRandomCardsDialog::Display(int entityTemplateId, bool fromFtue) {
    return Open({Layout}, {entityTemplateId, fromFtue});
}

bool DailyBonusRandomCardsDialog::IsSubscriber() const {
    const Player& player = *GameState::Player;
    return player.IsSubscriptionActive() || player.Record().gratis_account();
}

void DailyBonusRandomCardsDialog::Show() {
    if (const game::DailyBonusState* state =
            GameState::Player->DailyBonuses().GetState(Parameters().EntityTemplateId)) {
        _state = state->random_cards();
    }
    for (GameObject* group :
         {&*BottomSectionSubscriber, &*BottomSectionNonSubscriber, &*BottomSectionOver, &*CloseButton}) {
        group->SetActive(false);
    }
    for (int index = 0; index < Cards.Count(); ++index) {
        Cards[index]->Init(*this, index);
    }
    if (!_state.first_card_claimed()) {
        return;
    }
    // Picked earlier today: the first prize lies face up where it was won.
    _hasDonePrimaryCard = _didRevealReward = true;
    const int primary = std::clamp(_state.first_card_player_index(), 0, Cards.Count() - 1);
    _primaryCard = Cards[primary];
    _primaryCard->RevealImmediate(_state.first_card(), true);
    BottomSectionPick->SetActive(false);
    if (_state.second_card_claimed()) {
        // Nothing is left to pick; the caller offers the dialog only while something is.
        _hasDoneSecondCard = true;
        const int second = std::clamp(_state.second_card_player_index(), 0, Cards.Count() - 1);
        if (second != primary) {
            Cards[second]->RevealImmediate(_state.second_card(), true);
        }
        // The rest lie face up too, so that none looks as if it could still be picked.
        auto missed = _state.missed_cards().begin();
        for (DailyBonusRandomCard* card : Cards) {
            if (!card->IsFaceUp() && missed != _state.missed_cards().end()) {
                card->RevealImmediate(*missed++, false);
            }
        }
        BottomSectionOver->SetActive(true);
        CloseButton->SetActive(true);
        return;
    }
    _pendingRestart = true;
    if (IsSubscriber()) {
        BottomSectionSubscriber->SetActive(true);
    } else {
        FadeIn(*BottomSectionNonSubscriber);
        FadeIn(*CloseButton);
    }
}

void DailyBonusRandomCardsDialog::FadeIn(GameObject& group) {
    group.SetActive(true);
    group.SetAlpha(0);
    Tweens::Fade(group, 1, FadeSeconds).SetDelay(FadeDelay);
}

// Saved as it is paid: the card shows what it gave at once, and a crash a moment later keeps it given.
void DailyBonusRandomCardsDialog::Claim(const DailyBonusRandomCard& card) const {
    WrapErrors(EnqueueAndSave(ClaimDailyBonusCommand::Create(
        {.DailyBonusEntityTemplateId = Parameters().EntityTemplateId, .ClaimedIndex = card.Index()})));
}

// Only a face-down card of the current pick is taken, and each pick once: the flags change before anything waits.
// The claim pays the first card left in the player's set as it stands, and the day's reset may have dealt a new set
// since the dialog opened: so the pick and the cards it turns are read from that set, which makes a tap after the
// reset the new day's first pick.
void DailyBonusRandomCardsDialog::OnCardTapped(DailyBonusRandomCard& card) {
    if (IsClosed() || _pendingRestart || _isShuffling || _hasDoneSecondCard || card.IsFaceUp()) {
        return;
    }
    const game::DailyBonusState* const live = GameState::Player->DailyBonuses().GetState(Parameters().EntityTemplateId);
    if (!live || !live->has_random_cards() || live->random_cards().second_card_claimed()) {
        return;
    }
    _state = live->random_cards();
    _hasDonePrimaryCard = _state.first_card_claimed();
    BottomSectionPick->SetActive(false);
    if (!_hasDonePrimaryCard) {
        _hasDonePrimaryCard = true;
        _pendingRestart = true;
        _primaryCard = &card;
        Claim(card);
        Reveal(_state.first_card(), card);
        OfferToPlayAgain();
        return;
    }
    _hasDoneSecondCard = true;
    Claim(card);
    Reveal(_state.second_card(), card);
    FadeIn(*BottomSectionOver);
    FadeIn(*CloseButton);
}

void DailyBonusRandomCardsDialog::OfferToPlayAgain() {
    if (IsSubscriber()) {
        FadeIn(*BottomSectionSubscriber);
    } else {
        FadeIn(*BottomSectionNonSubscriber);
        FadeIn(*CloseButton);
    }
}

void DailyBonusRandomCardsDialog::Reveal(const game::Grant& grant, DailyBonusRandomCard& card) {
    ServiceLocator::Sound->PlayClip(FlipSound);
    ServiceLocator::Haptics->PlayExpression(HapticsExpression::ImpactMedium);
    card.Reveal(grant, 0, true);

    std::vector<game::Grant> rest(_state.missed_cards().begin(), _state.missed_cards().end());
    if (!_hasDoneSecondCard) {
        rest.push_back(_state.second_card());
    }
    Shuffle(rest);
    std::vector<DailyBonusRandomCard*> others;
    for (DailyBonusRandomCard* other : Cards) {
        if (other != &card && other != _primaryCard.Get()) {
            others.push_back(other);
        }
    }
    Shuffle(others);
    ServiceLocator::Sound->PlayClip(RestRevealSound, RestRevealDelay);
    for (std::size_t i = 0; i < std::min(rest.size(), others.size()); ++i) {
        others[i]->Reveal(rest[i], RestRevealDelay + Random::Shared().NextFloat(0, RestRevealSpread), false);
    }
    _didRevealReward = true;
}

void DailyBonusRandomCardsDialog::OnPlayAgainAdsClicked() {
    if (!std::exchange(_pendingRestart, false)) {
        return;
    }
    CloseButton->SetActive(false);
    BottomSectionNonSubscriber->SetActive(false);
    WrapErrors(ShowAdThenShuffle());
}

void DailyBonusRandomCardsDialog::OnPlayAgainSubscriberClicked() {
    if (!std::exchange(_pendingRestart, false)) {
        return;
    }
    _didRevealReward = false;
    BottomSectionSubscriber->SetActive(false);
    WrapErrors(ShuffleRemainingCards());
}

Task<> DailyBonusRandomCardsDialog::ShowAdThenShuffle() {
    _didRevealReward = false;
    {
        const ScopeGuard busy = HoldFlag(_isShuffling);
        // Whatever the ad comes to, the cards are dealt again.
        co_await SpawnInterstitial::Spawn({true, "Show an ad to non subscribers for daily puzzle"}, NewGuid(),
                                          "DailyPuzzle");
    }
    co_await ShuffleRemainingCards();
}

Task<> DailyBonusRandomCardsDialog::ShuffleRemainingCards() {
    ScopeGuard busy = HoldFlag(_isShuffling);
    ServiceLocator::Sound->PlayClip(RestRevealSound);
    std::vector<Ref<DailyBonusRandomCard>> shuffled;
    for (DailyBonusRandomCard* card : Cards) {
        if (card != _primaryCard.Get()) {
            card->Hide(Random::Shared().NextFloat(0, HideSpread));
            shuffled.emplace_back(card);
        }
    }
    Shuffle(shuffled);
    co_await Delay(Seconds(GatherPause));
    float delay = 0;
    for (const Ref<DailyBonusRandomCard>& card : shuffled) {
        if (card) {
            card->FlyToPoint(*ShufflePoint, delay);
        }
        delay += FlightStagger;
    }
    ServiceLocator::Sound->PlayClip(ShuffleSound);
    for (const Ref<DailyBonusRandomCard>& card : shuffled) {
        if (card) {
            card->ResetBackToOrigin(delay);
        }
        delay += FlightStagger;
    }
    co_await Delay(Seconds(delay + FlightSeconds));
    busy.Release();
    BottomSectionPick->SetActive(true);
}

void DailyBonusRandomCardsDialog::OnCloseClicked() {
    if (_didRevealReward) {
        Close();
    }
}

void DailyBonusRandomCardsDialog::Close() {
    if (!IsClosed()) {
        Result() = _didRevealReward;
    }
    Dialog::Close();
}

} // namespace glimmer
