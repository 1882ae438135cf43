#include "base/ServiceLocator.h"
#include "engine/core/Waits.h"
#include "monetization/piggybank/PiggyBankManager.h"
#include "ui/matchend/MatchEndOverlay.h"
#include "ui/piggybank/PiggyBankViews.h"

namespace glimmer {
namespace {

constexpr float PiggyBankFadeSeconds = 0.25f;

/// After a won duel's rewards are collected, the bank fills in front of the player.
class PiggyBankMatchEndPart final : public MatchEndPart {
public:
    using MatchEndPart::MatchEndPart;

    Task<> Collected() override {
        if (Overlay.Won() && ServiceLocator::PiggyBank && PiggyBankManager::IsUnlocked()) {
            co_await PlayPiggyBankFill();
        }
    }

private:
    Task<> PlayPiggyBankFill() {
        co_await ServiceLocator::PiggyBank->Fill(0);
        Overlay.RewardsPanel().SetActive(false);
        PiggyBankContainer->SetActive(true);
        PiggyBankContainer->SetAlpha(1);
        co_await PiggyBankCelebration->Play();
        co_await Delay(1000ms);
        co_await Tweens::Fade(PiggyBankContainer, 0, PiggyBankFadeSeconds);
        PiggyBankContainer->SetActive(false);
    }

    Element<> PiggyBankContainer{&Overlay, "piggyBankContainer"};
    Element<PiggyBankCelebrationAnimation> PiggyBankCelebration{&Overlay, "piggyBankCelebration"};
};

} // namespace

void OfferPiggyBankMatchEnd() {
    MatchEndParts.Offer("PiggyBank", MatchEndOffer::Of<PiggyBankMatchEndPart>());
}

} // namespace glimmer
