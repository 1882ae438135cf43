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
    void Begin() override { _fill.reset(); }
    // The fill is booked as the end shows, together with the mark that the end has been shown, and celebrated once the
    // rewards are collected: a player who left the game before collecting them lost it, as the end never shows again.
    void Render() override {
        if (Overlay.ShowsRewards() && Overlay.Won() && ServiceLocator::PiggyBank && PiggyBankManager::IsUnlocked()) {
            _fill = ServiceLocator::PiggyBank->Fill(0);
            WrapErrors(*_fill);
        }
    }
    Task<> Collected() override {
        if (!_fill) {
            co_return;
        }
        try {
            co_await *_fill;
        } catch (const std::exception&) {
            co_return; // Logged where the fill runs; the buttons come without the celebration.
        }
        co_await PlayPiggyBankFill();
    }

private:
    Task<> PlayPiggyBankFill() {
        Overlay.RewardsPanel().SetActive(false);
        PiggyBankContainer->SetActive(true);
        PiggyBankContainer->SetAlpha(1);
        co_await PiggyBankCelebration->Play();
        co_await Delay(1000ms);
        co_await Tweens::Fade(*PiggyBankContainer, 0, PiggyBankFadeSeconds);
        PiggyBankContainer->SetActive(false);
    }

    /// The fill of this display's win, booked as it began.
    std::optional<Task<>> _fill;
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
