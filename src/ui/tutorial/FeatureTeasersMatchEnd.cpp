/*
 * Offers a side panel of feature teasers to the match end screen, which stays hidden until its
 * turn comes and withdraws when it has nothing to tease.
 */
#include "ui/matchend/MatchEndOffers.h"
#include "ui/widgets/FeatureTeaser.h"

namespace glimmer {
namespace {

/// What the next games open, beside the buttons when no other panel shows.
class FeatureTeasersMatchEndPart final : public MatchEndPart {
public:
    using MatchEndPart::MatchEndPart;

    // Must run before the other methods, which use both references unchecked. The offer below
    // names a single layout, so the panel is the first entry.
    void Placed(std::span<const Ref<GameObject>> panels) override {
        Panel = panels[0];
        Teasers = Panel->GetComponentInChildren<FeatureTeaserHUD>();
    }
    void Begin() override { Panel->SetActive(false); }

    // Init settles which teasers apply, so the two questions come after it. With neither a primary
    // nor an aspiration teaser the panel is hidden again and the answer is false; one of them is
    // enough for the fade and true.
    Task<bool> RenderSidePanel() override {
        Panel->SetActive(true);
        Teasers->Init(/*visible=*/false);
        if (!Teasers->IsPrimaryShown() && !Teasers->IsAspirationShown()) {
            Panel->SetActive(false);
            co_return false;
        }
        co_await Teasers->FadeIn(0);
        co_return true;
    }

private:
    Ref<GameObject> Panel;
    Ref<FeatureTeaserHUD> Teasers;
};

} // namespace

void OfferFeatureTeasersMatchEnd() {
    MatchEndParts.Offer("FeatureTeasers",
                        MatchEndOffer::Of<FeatureTeasersMatchEndPart>({{.Place = "featureTeasersPlace",
                                                                        .Layout = "UI/FTUE/FeatureTeaserPanel",
                                                                        .Element = "featureTeaserPanel"}}));
}

} // namespace glimmer
