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

    void Placed(std::span<const Ref<GameObject>> panels) override {
        PiggyBankContainer = panels[0];
        PiggyBankCelebration = PiggyBankContainer->GetComponentInChildren<PiggyBankCelebrationAnimation>();
    }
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
        co_await Tweens::Fade(*PiggyBankContainer, 0, PiggyBankFadeSeconds);
        PiggyBankContainer->SetActive(false);
    }

    /// Made by the overlay where its rewards stand.
    Ref<GameObject> PiggyBankContainer;
    Ref<PiggyBankCelebrationAnimation> PiggyBankCelebration;
};

} // namespace

void OfferPiggyBankMatchEnd() {
    MatchEndParts.Offer("PiggyBank",
                        MatchEndOffer::Of<PiggyBankMatchEndPart>({{.Place = "piggyBankPlace",
                                                                   .Layout = "UI/PiggyBank/PiggyBankMatchEnd",
                                                                   .Element = "piggyBankContainer"}}));
}

} // namespace glimmer
