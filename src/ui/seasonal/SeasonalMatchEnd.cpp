#include "ui/matchend/MatchEndOverlay.h"
#include "ui/seasonal/SeasonalAchievementViews.h"

namespace glimmer {
namespace {

/// The active season's panel beside the buttons.
class SeasonalMatchEndPart final : public MatchEndPart {
public:
    using MatchEndPart::MatchEndPart;

    void Begin() override { SeasonalContainer->SetActive(false); }
    Task<bool> RenderSidePanel() override { return RenderSeasonalMatchEndPanel(SeasonalContainer); }

private:
    Element<> SeasonalContainer{&Overlay, "seasonalContainer"};
};

} // namespace

void OfferSeasonalMatchEnd() {
    MatchEndParts.Offer("SeasonalAchievement", MatchEndOffer::Of<SeasonalMatchEndPart>());
}

} // namespace glimmer
