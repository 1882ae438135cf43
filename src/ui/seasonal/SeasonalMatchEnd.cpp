/*
 * Adds the active season's panel to the match end overlay. The offer names one panel's place,
 * layout and element, and Placed keeps the panel that was made from it. Begin hides it until
 * RenderSidePanel fills it.
 */
#include "ui/matchend/MatchEndOverlay.h"
#include "ui/seasonal/SeasonalAchievementViews.h"

namespace glimmer {
namespace {

/// The active season's panel beside the buttons.
class SeasonalMatchEndPart final : public MatchEndPart {
public:
    using MatchEndPart::MatchEndPart;

    // The offer below lists a single panel, so index 0 is the one to keep.
    void Placed(std::span<const Ref<GameObject>> panels) override { SeasonalContainer = panels[0]; }
    void Begin() override { SeasonalContainer->SetActive(false); }
    Task<bool> RenderSidePanel() override { return RenderSeasonalMatchEndPanel(SeasonalContainer); }

private:
    /// Made by the overlay beside its buttons.
    Ref<GameObject> SeasonalContainer;
};

} // namespace

void OfferSeasonalMatchEnd() {
    MatchEndParts.Offer("SeasonalAchievement",
                        MatchEndOffer::Of<SeasonalMatchEndPart>({{.Place = "seasonalPlace",
                                                                  .Layout = "UI/Seasonal/SeasonalMatchEndPanel",
                                                                  .Element = "seasonalContainer"}}));
}

} // namespace glimmer
