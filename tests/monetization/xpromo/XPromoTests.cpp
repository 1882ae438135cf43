/*
 * Feeds promotions as JSON to an XPromoManager and checks three stages in turn: which of them
 * parse, which are kept when a player loads, and which one is then offered. Parsing is tested
 * directly through XPromo::Parse, the later stages through the fixture's manager. What is offered
 * depends on the clock, the player's record of claims and cooldowns, the country in GameState and
 * the requirements of e_feature_xpromo, so the tests change these between calls and ask again.
 */
#include "monetization/xpromo/XPromoManager.h"

#include "base/GameState.h"
#include "content/KnownETs.h"
#include "schema/discovery.pb.h"
#include "support/game/PlayerTest.h"

namespace glimmer::test {
namespace {

class XPromoTest : public PlayerTest {
protected:
    XPromoTest() {
        // An empty unlock list leaves the feature open, so a test that gets no offer has to look
        // for the cause in the promotions. The last test swaps this template for a locked one.
        UseContent({R"({"entityTemplateId": "e_feature_xpromo", "components": {"feature": {
            "requirements": {"unlock": []}}}})"});
    }

    /// A live promotion with the given members in place of its payload's own.
    static Json Promotion(int id, const std::string& payloadMembers = "", const std::string& members = "") {
        // These defaults are enough for a promotion to parse, so a test names just the members
        // that it is about.
        Json payload{{"Prefab", "Standard"},
                     {"ActionUrl", "https://quillfen.example/lilypost"},
                     {"SplashImage", "http://127.0.0.1/Promo/lilypost.png"}};
        // A member given here replaces the default of the same name. It has to happen before the
        // dump below, because the payload travels as a string of JSON inside the outer object.
        payload.update(ParseJson("{" + payloadMembers + "}"));
        Json promotion{{"Id", id},
                       {"StartTime", ToUnixSeconds(Now().AddDays(-1))},
                       {"EndTime", ToUnixSeconds(Now().AddDays(1))},
                       {"ToAppId", 77},
                       {"JsonPayload", payload.dump()}};
        // Applied last, so that a test can replace JsonPayload itself, as the cases with an empty
        // payload and with "[1]" do.
        promotion.update(ParseJson("{" + members + "}"));
        return promotion;
    }

    // Reduces the offer to its id, so that one comparison covers both which promotion comes and
    // that none does.
    std::optional<std::int64_t> Offered() const {
        const std::optional<XPromo> promotion = _manager.GetXPromo();
        return promotion ? std::optional(promotion->Id) : std::nullopt;
    }

    // Init takes the delivered text and OnPlayerLoaded makes the list from it, so the order
    // matters. OnPlayerLoaded can be repeated without another Init.
    void Load(const Json& promotions) {
        _manager.Init(promotions.dump());
        _manager.OnPlayerLoaded();
    }

    XPromoManager _manager;
};

TEST_F(XPromoTest, ReadsThePayloadAndItsRewards) {
    // The countries hold an empty string and a number among the codes. Both are dropped without
    // failing the promotion, which leaves US and DE.
    const XPromo promotion =
        XPromo::Parse(Promotion(5, R"("TitleText": "Lily Post", "ButtonText": "Play", "CooldownSeconds": 60,
            "Countries": ["US", "", 3, "DE"],
            "Rewards": [{"grantSubjectId": "e_resource_gems", "grantAmount": 20,
                         "Requirements": {"Unlock": [{"requirementType": "Unachieveable", "checkType": "EqualTo"}]}},
                        {"grantSubjectId": "e_resource_swap", "grantAmount": 2}])"))
            .value();
    EXPECT_EQ(promotion.ToAppId, 77);
    EXPECT_EQ(promotion.TitleText, "Lily Post");
    EXPECT_EQ(promotion.ButtonText, "Play");
    EXPECT_EQ(promotion.HeaderText1, "");
    EXPECT_EQ(promotion.CooldownSeconds, 60);
    EXPECT_THAT(promotion.Countries, testing::ElementsAre("US", "DE"));
    ASSERT_EQ(promotion.Grants.size(), 2);
    EXPECT_EQ(promotion.Grants[0].grant_subject_id(), Etid("e_resource_gems"));
    EXPECT_EQ(promotion.Grants[1].grant_amount(), 2);
    // The requirements stand inside the first reward in the JSON, yet are read as those of the
    // whole promotion.
    EXPECT_TRUE(promotion.Requirements.has_value());
    EXPECT_EQ(XPromo::DesignAsset(promotion.Prefab), "UI/Dialogs/XPromo/Standard");

    // Numbers that are not integers read as nothing.
    const XPromo loose = XPromo::Parse(Promotion(6, R"("CooldownSeconds": "60")", R"("ToAppId": 7.5)")).value();
    // The text "60" and the fraction 7.5 both become 0 and the promotion still parses, whereas an
    // Id or a live date of the wrong type rejects it.
    EXPECT_EQ(loose.ToAppId, 0);
    EXPECT_EQ(loose.CooldownSeconds, 0);
    EXPECT_TRUE(loose.Grants.empty());
    EXPECT_FALSE(loose.Requirements);
}

TEST_F(XPromoTest, RejectsInvalidPromotions) {
    // Each case holds payload members, outer members and a part of the expected error. It spoils
    // one thing in a promotion that would otherwise parse, so the error can be put down to that.
    const std::tuple<std::string, std::string, std::string> cases[] = {
        {"", R"("StartTime": 1.5e9)", "missing live date"},
        {"", R"("EndTime": "1900000000")", "missing end date"},
        {"", R"("Id": "5")", "missing id"},
        {"", R"("JsonPayload": "")", "missing JSON payload"},
        {"", R"("JsonPayload": "[1]")", "payload was was messed up 5 - [1]"},
        {R"("Prefab": "")", "", "no prefab was present"},
        {R"("ActionUrl": "")", "", "no action url was present"},
        {R"("SplashImage": "")", "", "no splash image was present"},
        // The design is a layout that runs, and the link goes to the system: neither may lead elsewhere.
        {R"("Prefab": "../Dialogs/AccountDeletedDialog")", "", "prefab ../Dialogs/AccountDeletedDialog is not"},
        {R"("Prefab": "https://quillfen.example/Standard")", "", "is not a packaged design"},
        {R"("Prefab": "Missing")", "", "prefab Missing is not a packaged design"},
        {R"("ActionUrl": "file:///etc/passwd")", "", "action url of 5 is not a link we open"},
        {R"("ActionUrl": "javascript:void 0")", "", "action url of 5 is not a link we open"},
        {R"("Rewards": [null])", "", "Grant was not a dictionary 5"},
        {R"("Rewards": [{"grantAmount": 1}])", "", "ETID not set 5"},
        {R"("Rewards": [{"grantSubjectId": "e_resource_gems", "grantAmount": 1},
                        {"grantSubjectId": "e_gone", "grantAmount": 1}])",
         "", "Failed to find entity template by id e_gone"},
        {R"("Rewards": [{"grantSubjectId": "e_global_tuning", "grantAmount": 1}])", "",
         "Failed to find a resource to grant e_global_tuning"},
        {R"("Rewards": [{"grantSubjectId": "e_resource_gems", "grantAmount": 0.5}])", "",
         "Amount was missing or zero 5"},
    };
    for (const auto& [payload, members, reason] : cases) {
        EXPECT_FALSE(XPromo::Parse(Promotion(5, payload, members))) << payload << members;
        EXPECT_TRUE(TookError(reason)) << payload << members;
    }
}

TEST_F(XPromoTest, KeepsWhatIsLiveAtLoadInDeliveryOrder) {
    // Promotion 1 has been live since second 1 and 5 since yesterday. The text is no object, 2
    // starts in five minutes, 3 has a bad prefab and 4 ended at second 1000, so 1 and 5 remain.
    Load(Json::array({
        Promotion(1, "", R"("StartTime": 1)"),
        "text",
        Promotion(2, "", R"("StartTime": )" + std::to_string(ToUnixSeconds(Now().AddMinutes(5)))),
        Promotion(3, R"("Prefab": "..")"),
        Promotion(4, "", R"("EndTime": 1000)"),
        Promotion(5),
    }));
    // Loading a player again starts the list afresh.
    _manager.OnPlayerLoaded();
    EXPECT_TRUE(TookError("XPromo was not an object") && TookError("prefab .. is not") &&
                TookError("Failed to parse XPromo"));
    // Two and not four, although the player was loaded twice: the second load replaces the list
    // instead of adding to it.
    ASSERT_EQ(_manager.All().size(), 2);
    EXPECT_EQ(_manager.All()[0].Id, 1);
    EXPECT_EQ(_manager.All()[1].Id, 5);

    // One that went live after the load waits for the next start; one that ends is passed over.
    PassTime(10min);
    // Promotion 2 would be live by now, but the list was settled at load.
    EXPECT_EQ(Offered(), 1);
    Record().add_claimed_xpromos(1);
    EXPECT_EQ(Offered(), 5);
    // With the ten minutes from before this is past the one day that 1 and 5 had left, so neither
    // is offered although both are still listed.
    PassTime(24h);
    EXPECT_EQ(Offered(), std::nullopt);
}

TEST_F(XPromoTest, OffersTheFirstThatIsDueWhereThePlayerIs) {
    // In order: one for Germany alone, one whose requirement cannot be met, one with a cooldown of
    // a day, and one whose empty country list means no limit.
    Load(Json::array({
        Promotion(1, R"("Countries": ["DE"])"),
        Promotion(2, R"("Rewards": [{"grantSubjectId": "e_resource_gems", "grantAmount": 5,
            "Requirements": {"Unlock": [{"requirementType": "Unachieveable", "checkType": "EqualTo"}]}}])"),
        Promotion(3, R"("CooldownSeconds": 86400)"),
        Promotion(4, R"("Countries": [])"),
    }));
    // Without the player's whereabouts a promotion for some countries is never shown.
    EXPECT_EQ(Offered(), 3);
    GameState::GeoIp.Emplace().set_country_iso("DE");
    EXPECT_EQ(Offered(), 1);
    // The country code is compared with its case, so "de" does not match "DE" and the offer falls
    // back to 3.
    GameState::GeoIp->set_country_iso("de");
    EXPECT_EQ(Offered(), 3);

    // The cooldown map holds the time of the last impression by promotion id. At 86399 seconds one
    // is still missing and 4 steps in; at exactly 86400 promotion 3 is due again.
    const std::int64_t now = ToUnixSeconds(Now());
    (*Record().mutable_xpromo_cooldown())[3] = now - 86399;
    EXPECT_EQ(Offered(), 4);
    (*Record().mutable_xpromo_cooldown())[3] = now - 86400;
    EXPECT_EQ(Offered(), 3);

    // Without a cooldown a promotion comes again after its impression, until its reward is claimed.
    (*Record().mutable_xpromo_cooldown())[3] = now;
    (*Record().mutable_xpromo_cooldown())[4] = now;
    EXPECT_EQ(Offered(), 4);
    Record().add_claimed_xpromos(4);
    EXPECT_EQ(Offered(), std::nullopt);

    // Locks the feature itself. The claims are cleared afterwards, so that promotion 4 would be
    // due again and the lock alone explains the empty offer.
    UseContent({R"({"entityTemplateId": "e_feature_xpromo", "components": {"feature": {
        "requirements": {"unlock": [{"requirementType": "Unachieveable", "checkType": "EqualTo"}]}}}})"});
    Record().clear_claimed_xpromos();
    EXPECT_EQ(Offered(), std::nullopt);
}

} // namespace
} // namespace glimmer::test
