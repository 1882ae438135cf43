/*
 * Runs the promo code, link, discovery, account and storage clients against two kinds of server.
 * Most tests talk to the fixture's `_backend`, which can lose an answer, restart, stop or run an
 * hour ahead. The malformed-answer tests point the services at a LoopbackServer instead and queue
 * the exact body that the next request is to receive. Either way a test blocks in Await for the
 * result, then checks the result, the errors logged and, where a secret is involved, that the log
 * does not hold it. UseServicesAt has to come before the first request, and each queued body
 * before the request it answers.
 */
#include "base/GameConstants.h"
#include "base/GameState.h"
#include "base/ServiceLocator.h"
#include "base/TimeManager.h"
#include "services/account/IdentityCommands.h"
#include "services/discovery/ProductCatalogManager.h"
#include "services/links/LinkManager.h"
#include "services/promo/PromoCodeManager.h"
#include "support/LoopbackServer.h"
#include "support/game/PromoCodes.h"
#include "support/game/ServiceTest.h"

namespace glimmer::test {
namespace {

using backend::Fault;

class PromoCodes : public SignedInTest {
protected:
    PromoCodes() : SignedInTest({.dev = true}) { AddPromoCode("WELCOME", "e_resource_gems,100"); }
};

// Claiming takes two steps: CheckPromotion returns a PendingPromotion, and ClaimPromotion spends
// it. The code is registered as "WELCOME" but typed as " welcome\n", so the check has to overlook
// case and surrounding white space.
TEST_F(PromoCodes, ACodeIsCheckedAsTypedAndClaimedOnceEvenIfTheAnswerIsLost) {
    PromoCodeManager& promos = *ServiceLocator::PromotionCodeManager;
    EXPECT_EQ(Await(promos.CheckPromotion("nonsense")).ErrorCode, PromoErrorCodes::UnknownPromoCode);
    const CheckPromoCommandResult check = Await(promos.CheckPromotion(" welcome\n"));
    EXPECT_EQ(check.Contents, "e_resource_gems,100");
    const PendingPromotion promotion = check.PromotionToClaim.value();

    // Another player presents the promotion that was checked for this one. It happens before the
    // rightful claim, so the refusal cannot come from the code having been used up.
    const auto strangers = std::make_shared<PromoCodeManager>();
    strangers->Init(SignInOn("stranger").Session());
    EXPECT_EQ(Await(strangers->ClaimPromotion(promotion)).ErrorCode, PromoErrorCodes::InvalidClaimPromoCode);

    // The claim goes through although one answer is lost, so a repeated request has to count as
    // the same claim and not as a second one. The restart then shows that the claim outlives the
    // backend process, because the next check still reports it.
    _backend.InjectFault("PromoCode", Fault::LoseAnswer, 1);
    EXPECT_TRUE(Await(promos.ClaimPromotion(promotion)).Successful);
    _backend.Restart();
    const CheckPromoCommandResult again = Await(promos.CheckPromotion("WELCOME"));
    EXPECT_EQ(again.ErrorCode, PromoErrorCodes::UserAlreadyClaimedPromoCode);
    EXPECT_FALSE(again.PromotionToClaim);
    EXPECT_FALSE(Logged(promotion.Signature));
}

using Links = SignedInTest;

TEST_F(Links, AFriendResolvesALinkUntilADayPastItsExpiry) {
    // The text holds separators and characters outside ASCII, which a slip in escaping would
    // damage. The friend's copy is compared with it as a whole further down.
    const std::string action = "AppAction=InvitedByPlayer&Name=Zoë🐸";
    const StructuredLink link = Await(ServiceLocator::LinkManager->CreateLink(action, true)).value();
    EXPECT_TRUE(Await(ServiceLocator::LinkManager->LogSend(link.UniqueID, "share")));
    EXPECT_FALSE(Await(ServiceLocator::LinkManager->LogSend("unknown", "share")));

    PassTime(24h);
    // The friend has a session and a LinkManager of their own, so the link can only be resolved
    // through the backend and not from what the creator's manager remembers.
    const auto friends = std::make_shared<LinkManager>();
    friends->Init(SignInOn("friend").Session(), "DE");
    const StructuredLink clicked = Await(friends->ClickLink(link.UniqueID)).value();
    EXPECT_EQ(clicked.URL, action);
    EXPECT_EQ(clicked.CreatedByPlayer, _me.PlayerId());
    EXPECT_TRUE(clicked.IsAppLink);

    // The game renews its link only a day after the expiry it was told, and may share it until then.
    PassTime((link.ExpiresOn - Now()).ToDuration() + 24h - 1s);
    // This is one second short of the expiry plus 24 hours, and the link still resolves. The two
    // seconds that follow land one second past that limit, where it no longer does.
    EXPECT_TRUE(Await(friends->ClickLink(link.UniqueID)));
    PassTime(2s);
    EXPECT_FALSE(Await(friends->ClickLink(link.UniqueID)));
}

class Discovery : public ServiceTest {
protected:
    // Init runs again on the same catalogue at each call, which lets a test follow a good load
    // with a failed one and see what is left.
    ProductInitializationResults Discover() { return Await(_catalog->Init(GameConstants::AppId)); }

    std::shared_ptr<ProductCatalogManager> _catalog = std::make_shared<ProductCatalogManager>();
};

TEST_F(Discovery, EveryPartOfTheBackendsAnswerArrives) {
    // Every payload carries a different number, so a value stored in the wrong field shows up in
    // the joined text "[1][2][3][4][5][6]" below. The number 5000000000 does not fit in 32 bits
    // and would come back changed if it were read as a narrower integer.
    _backend.PatchDiscovery(R"({"Ads": [1], "AdsPlatform": [2], "MOTDs": [3], "XPromos": [4], "Instruments": [5],
        "UniversalGameConfig": [6], "GeoRestricted": true, "RemoteConfig": {"number": 5000000000, "text": "on"},
        "Experiments": {"trial": {"Treatments": [7], "HashRate": 12.5}}})");
    // The leading zeros matter: the version is compared as text, so "1.0.7" would not pass.
    _backend.SetMinimumVersion("1.0.007");
    _backend.AdvanceTime(1h);

    const ProductInitializationResults results = Discover();
    // An assertion that ends the test, because the value() and at() calls below throw when a part
    // is absent.
    ASSERT_TRUE(results.LoadedSuccessfully);
    EXPECT_EQ(results.AdsConfigPayload + results.AdsPlatformConfigPayload + results.MOTDsPayload +
                  results.XPromosPayload + results.InstrumentationPayload + results.UniversalGameConfig,
              "[1][2][3][4][5][6]");
    EXPECT_TRUE(results.IsGeoRestricted);
    EXPECT_EQ(results.GeoIpInformation.value().country_iso(), "US");
    EXPECT_EQ(results.AppDetails.value().app_configuration().android().min_version(), "1.0.007");
    EXPECT_EQ(results.RemoteConfiguration.at("number").int_val(), 5'000'000'000);
    EXPECT_EQ(results.Experiments.at("trial").hash_rate(), 12.5);
    EXPECT_EQ(results.ProductDetails.value().product_id(), GameConstants::ProductId);
    EXPECT_TRUE(_catalog->CurrentProduct());

    // The backend's clock was moved an hour ahead before discovery, so after synchronizing to the
    // time in its answer Now() has to lead the device's own clock by exactly that hour.
    ServiceLocator::Time->Synchronize(GameState::ProductConfiguration->CurrentTimeNano);
    EXPECT_EQ(Now(), DateTime::UtcNow() + 1h);
}

TEST_F(Discovery, WithoutTheServiceNothingLoadsAndTheLastConfigurationStays) {
    // This load succeeds and fills the shared configuration, which the failed load below must
    // leave alone.
    Discover();
    _backend.Stop();
    EXPECT_FALSE(Discover().LoadedSuccessfully);
    EXPECT_TRUE(TookError("Failed to load"));
    // The two stores part ways after a failure: the catalogue no longer finds the product, while
    // GameState keeps the configuration of the last good load.
    EXPECT_FALSE(_catalog->GetProductById(GameConstants::ProductId));
    EXPECT_TRUE(GameState::ProductConfiguration->LoadedSuccessfully);
}

TEST_F(Discovery, AMalformedOrIncompleteAnswerIsAnError) {
    LoopbackServer server;
    UseServicesAt(server.Url());
    // A bad body makes Discover throw, unlike a stopped service, which gives a result with
    // LoadedSuccessfully false. The bodies are text that is not JSON, an empty object, an object
    // with an unexpected key, and a product with nothing in it.
    for (const char* body :
         {"<html>", "{}", R"({"fullCatalog": {}, "surprise": 1})", R"({"fullCatalog": {"products": {"37": {}}}})"}) {
        server.Enqueue({.Body = body});
        EXPECT_THROW(Discover(), std::exception) << body;
    }
    // Checked after all the bodies, so none of them may have left even a partial configuration
    // behind.
    EXPECT_FALSE(GameState::ProductConfiguration);
}

TEST(ProductDetails, TheStoreAddressIsThatOfTheReleasedApplicationOnThisPlatform) {
    game::ProductDetails product;
    EXPECT_THROW(AppUrl(product), std::invalid_argument);
    // Both platforms get an address and the two differ, so the result shows which one was picked.
    // With neither set, AppUrl throws instead of returning an empty address.
    product.mutable_production_application()->set_android_app_url("https://store.example/android");
    product.mutable_production_application()->set_ios_app_url("https://store.example/ios");
    EXPECT_EQ(AppUrl(product), "https://store.example/android");
}

/// Answers that the real backend never gives.
class OddAnswers : public ServiceTest {
protected:
    // `_server` is a member, so it is already constructed when this body runs and its address can
    // be used.
    OddAnswers() { UseServicesAt(_server.Url()); }

    LoopbackServer _server;
};

TEST_F(OddAnswers, TheEnvelopeIsReadTolerantlyAndNeverLogged) {
    struct Case {
        const char* Body;
        bool Successful;
        int ErrorCode;
        // Null means that the case expects no particular error text.
        const char* Complaint = nullptr;
    };
    // Types are not converted: a Successful of 1 and an ErrorCode of "7" give the same false and
    // 1000 as an empty object. A null Account counts as absent, but one of the wrong type turns
    // even a Successful of true into false with 1003.
    for (const Case& c :
         {Case{"a token", false, 1003, "Caught parse exception "},
          Case{R"(["a token"])", false, 1003, "Failed to parse json correctly"}, Case{"{}", false, 1000},
          Case{R"({"Successful": 1, "ErrorCode": "7"})", false, 1000},
          Case{R"({"Successful": true, "Account": null})", true, 1000},
          Case{R"({"Successful": true, "Account": "a token"})", false, 1003, "Failed to parse response "}}) {
        SCOPED_TRACE(c.Body);
        _server.Enqueue({.Body = c.Body});
        const auto result = Await(UserAccountManager::PostCommand(CreateGameAccountCommand{}));
        EXPECT_EQ(result.Successful, c.Successful);
        EXPECT_EQ(result.ErrorCode, c.ErrorCode);
        EXPECT_TRUE(!c.Complaint || TookError(c.Complaint));
    }
    // Three of the bodies contain this text and each of them logs an error, so the error must
    // describe the failure without quoting the body.
    EXPECT_FALSE(Logged("a token"));
}

TEST_F(OddAnswers, APromotionWithoutItsProofGrantsNothing) {
    _server.Enqueue({.Body = R"({"Successful": true, "ErrorCode": 0, "Contents": "e_resource_gems,100"})"});
    const CheckPromoCommandResult result = Await(std::make_shared<PromoCodeManager>()->CheckPromotion("X"));
    EXPECT_EQ(result.ErrorCode, PromoErrorCodes::ResponseParseError);
    // Fails if any one of the three is set: the success flag, the promotion or the contents. The
    // answer claims success and names 100 gems, and none of that may reach the caller.
    EXPECT_FALSE(result.Successful || result.PromotionToClaim || !result.Contents.empty());
    EXPECT_EQ(_sandbox.TakeErrors("Response had no payload"), 2);
}

TEST_F(OddAnswers, ALinkNeedsEveryKey) {
    // CreatedOn and ExpiresOn are zero here and the link is still accepted, so the failures below
    // come from a key being absent and not from its value.
    const Json whole{{"AppId", 98},    {"CreatedByPlayer", 7}, {"CreatedOn", 0},
                     {"ExpiresOn", 0}, {"URL", "u"},           {"UniqueID", "i"}};
    const auto create = [&](const Json& link) {
        _server.Enqueue({.Body = ToJsonText({{"Successful", true}, {"StructuredLink", link}})});
        return Await(std::make_shared<LinkManager>()->CreateLink("u", false));
    };
    EXPECT_TRUE(create(whole));
    for (const auto& member : whole.items()) {
        // Starts from a fresh copy each time, so exactly one of the six keys is absent.
        Json link = whole;
        link.erase(member.key());
        EXPECT_FALSE(create(link)) << member.key();
        EXPECT_TRUE(TookError("Failed to create a link, structured link failed parse"));
        // Every pass expects exactly one, so an error left over from the pass before would break
        // the count.
        EXPECT_EQ(_sandbox.TakeErrors("structured link"), 1);
    }
}

TEST_F(OddAnswers, OneBadSignedAddressFailsThemAll) {
    const auto request = [&](std::string_view patch) {
        Json urls;
        for (const char* id : {"second", "first"}) {
            urls[id] = {{"Action", "Get"}, {"UrlRequestId", id},
                        {"FullUrl", id},   {"BlobName", "GameSave"},
                        {"ExpiresOn", 1},  {"MetaData", {{"kept", "text"}, {"dropped", 1}}}};
        }
        // A merge patch changes just what it names: "{}" leaves both entries sound, a null removes
        // a key, and a patch that is not an object, such as "[]", replaces the whole map.
        urls.merge_patch(ParseJson(patch));
        _server.Enqueue({.Body = ToJsonText({{"Successful", true}, {"Urls", urls}})});
        return Await(
            std::make_shared<StorageManager>()->GetSignedUrls({{.UrlRequestId = "first"}, {.UrlRequestId = "second"}}));
    };
    const GetSignedUrlResult sound = request("{}");
    // The results are expected in the order of the request, first then second, although the loop
    // above adds them the other way round.
    EXPECT_EQ(sound.StorageUrls.at(0).FullUrl, "first");
    // A metadata value that is not text is left out without failing the address: "dropped" held
    // the number 1.
    EXPECT_EQ(sound.StorageUrls.at(1).MetaData, (HttpPairs{{"kept", "text"}}));

    // The rows with 1003 hold an entry that cannot be read. The last two are readable but do not
    // match the request: "third" was not asked for, and naming "second" twice leaves one distinct
    // address for two requests. The sound second entry does not rescue any row.
    for (const auto& [patch, errorCode, complaint] : {
             // Naming the tuple here fixes the element type of the list, and the plain braced rows
             // convert to it.
             std::tuple{R"({"first": {"Action": "get"}})", 1003, "Unknown action get"},
             {R"({"first": {"UrlRequestId": null}})", 1003, "Unset url request id"},
             {R"({"first": {"FullUrl": ""}})", 1003, "Unset full url"},
             {R"({"first": {"BlobName": 1}})", 1003, "Unset blob name"},
             {R"({"first": {"ExpiresOn": 0}})", 1003, "Url had a bad expiry time on it"},
             {R"({"first": 1})", 1003, "Failed to parse response "},
             {"[]", 1003, "Failed to parse response "},
             {R"({"first": {"UrlRequestId": "third"}})", 2001, "Unknown url in response third - GameSave - Get"},
             {R"({"first": {"UrlRequestId": "second"}})", 2002, "Requested 2 but only got 1"},
         }) {
        SCOPED_TRACE(patch);
        const GetSignedUrlResult result = request(patch);
        EXPECT_FALSE(result.Successful);
        EXPECT_EQ(result.ErrorCode, errorCode);
        EXPECT_TRUE(TookError(complaint));
        // Clears whatever errors of this text the row has left; their number is not checked.
        _sandbox.TakeErrors("Failed to parse storage url");
    }
}

} // namespace
} // namespace glimmer::test
