/*
 * Helpers for reward dialogs: they order and add up coin grants, and animate a coin into its
 * counter as a task that the caller can await.
 */
#include "ui/dialogs/rewards/RewardSteps.h"

#include "common/ExactMath.h"
#include "content/KnownETs.h"
#include "engine/core/Waits.h"
#include "ui/widgets/resources/ResourceWidget.h"
#include "ui/widgets/rewards/Doober.h"

namespace glimmer {

void MoveCoinsToFront(std::vector<game::Grant>& grants) {
    // Matches on the subject alone, so a random or discounted coin grant moves too, unlike in
    // IsResourceGrantOf.
    MoveFirstToFront(grants, [](const game::Grant& grant) { return grant.grant_subject_id() == KnownETs::Coins; });
}

bool IsResourceGrantOf(const game::Grant& grant, int resourceEtid) {
    return grant.grant_type() == game::ResourceGrant && grant.grant_subject_id() == resourceEtid;
}

namespace {

template <class Grants>
int SumGems(const Grants& grants) {
    int gems = 0;
    for (const game::Grant& grant : grants) {
        // Only plain resource grants count: coin grants of 50 and 20 beside a discounted one of 30
        // give 70.
        if (IsResourceGrantOf(grant, KnownETs::Coins)) {
            gems = WrappingAdd(gems, grant.grant_amount());
        }
    }
    return gems;
}

} // namespace

int GemsOf(std::span<const game::Grant> grants) {
    return SumGems(grants);
}

int GemsOf(const google::protobuf::RepeatedPtrField<game::Grant>& grants) {
    return SumGems(grants);
}

Task<> FlyCoinsToWidget(Ref<GameObject> from, Ref<ResourceWidget> coinWidget) {
    constexpr float CountUpSeconds = 0.5f;
    if (!from || !coinWidget) {
        co_return;
    }
    co_await Doober::Spawn(from.Get(), coinWidget->IconRt, KnownETs::Coins);
    // Tested again because the widget may have been destroyed during the flight.
    if (coinWidget) {
        coinWidget->CountWithheld(CountUpSeconds);
    }
    // Lasts as long as the count, so a caller that closes afterwards does not cut it off.
    co_await DelaySeconds(CountUpSeconds);
}

} // namespace glimmer
