/*
 * Checks that the subscriber rewards list fills its slots in grant order and drops what does not
 * fit, by swapping in a list of seven grants and reading the quantity labels on screen.
 */
#include "engine/ui/TextLabel.h"
#include "support/Finger.h"
#include "support/Stepping.h"
#include "support/game/Texts.h"
#include "support/game/UITest.h"
#include "ui/subscriptions/SubscriberRewardsDialog.h"

namespace glimmer::test {
namespace {

using Texts = std::vector<std::string>;

class SubscriberRewardsList : public UITest {
protected:
    // The expected texts, such as "1,500", use English digit grouping.
    SubscriberRewardsList() { UseEnglishTexts(); }

    // Collects labels in the order they are found and skips inactive ones, so an unused slot adds
    // no text.
    static Texts ShownQuantities() {
        Texts texts;
        for (const Ref<GameObject>& label : FindAll("SubscriberRewardsDialog/quantity")) {
            if (label->ActiveInHierarchy()) {
                texts.push_back(label->GetComponent<TextLabel>()->Text());
            }
        }
        return texts;
    }
};

TEST_F(SubscriberRewardsList, FillsEverySlotInOrderAndShowsNoMore) {
    // Seven grants with seven different amounts, so that a swapped or repeated slot shows up in
    // the comparison. The last, of 5 tickets, has no slot and must not appear.
    UseContent({R"({"entityTemplateId": "e_subscriber_grant_list", "components": {"grantList": {"grants": [
        {"grantType": "ResourceGrant", "grantAmount": 1500, "grantSubjectId": "e_resource_gems"},
        {"grantType": "ResourceGrant", "grantAmount": 2500, "grantSubjectId": "e_resource_coins"},
        {"grantType": "ResourceGrant", "grantAmount": 1, "grantSubjectId": "e_resource_swap"},
        {"grantType": "ResourceGrant", "grantAmount": 2, "grantSubjectId": "e_resource_energy"},
        {"grantType": "ResourceGrant", "grantAmount": 3, "grantSubjectId": "e_resource_skip_its"},
        {"grantType": "ResourceGrant", "grantAmount": 4, "grantSubjectId": "e_resource_xp"},
        {"grantType": "ResourceGrant", "grantAmount": 5, "grantSubjectId": "e_resource_event_ticket"}]}}})"});
    GivePlayer(R"({"gratisAccount": true})");
    const Task<> shown = SubscriberRewardsDialog::DisplayList();
    RunFor(1s);
    EXPECT_EQ(ShownQuantities(), (Texts{"×1,500", "2,500", "1", "2", "3", "4"}));
    EXPECT_FALSE(Player().CheckForSubscriberGrants(Now()));
    TapOn("SubscriberRewardsDialog/closeButton");
    Await(shown);
}

} // namespace
} // namespace glimmer::test
