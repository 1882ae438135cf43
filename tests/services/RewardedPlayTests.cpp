/*
 * Checks the rewarded-play service from its records up to its manager. The first tests parse JSON
 * into users, apps and gift cards and format money, and the next ones feed answer texts to the
 * commands' ParseResponse. The transport tests then run the manager against a local server with
 * queued replies and look at both the result and the bytes that were sent. The last fixture adds a
 * signed-in player, so that an order can be followed in the player's record until it is answered.
 * Answers must be queued before the call that uses them.
 */
#include "base/Environment.h"
#include "base/GameState.h"
#include "common/Culture.h"
#include "common/DeploymentSettings.h"
#include "common/HashUtils.h"
#include "monetization/rewarded/RewardedPlayManager.h"
#include "platform/UrlOpener.h"
#include "player/Player.h"
#include "services/rewarded/RewardedCommands.h"
#include "services/rewarded/RewardedRecords.h"
#include "support/LoopbackServer.h"
#include "support/game/ServiceTest.h"
#include "support/game/TestBackend.h"

#include <gmock/gmock.h>

#include <deque>

namespace glimmer::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

// The grant of 0 is invalid and is reported when this user is parsed, which is why tests that read
// it also take an "invalid grant amount" error. The balance is 150 + 49 = 199.
constexpr char Me[] = R"({"RewardedUserId": 5, "USDPennies": [
    {"GrantAmount": 150, "GrantSource": "offer"}, {"GrantAmount": 0, "GrantSource": "offer"},
    {"GrantAmount": 49, "GrantSource": "offer"}], "EmailRecipient": "ann@example.com"})";

// The comma is added only when there are more keys, so an empty argument still gives valid JSON.
// The doubled braces are how the format string writes single ones.
std::string Answer(std::string_view keys) {
    return fmt::format(R"({{"Me": {}{}{}}})", Me, keys.empty() ? "" : ", ", keys);
}

/// A gift-card configuration whose one product has this sku and these images.
Json GiftCards(std::string_view sku, std::string_view images = "[]") {
    // The product goes into the configuration as a string that holds JSON, not as an object, so
    // the parser has to read it a second time. The 3 among the currency codes is a deliberate
    // misfit.
    const std::string product = fmt::format(
        R"({{"product": {{"id": "P1", "name": "Books", "currency_codes": ["USD", 3], "skus": [{}],
            "countries": [{{"abbr": "US"}}], "images": {}}}}})",
        sku, images);
    return {{"UseCustomProductIcons", true},
            {"MultiProductCampaignId", "C1"},
            {"MultiProductRewardMinValuePennies", 500},
            {"DonationProductCampaignId", "C2"},
            {"DonationProductRewardMinValuePennies", 100},
            {"IndividualProductDetails", {{"books", product}}}};
}

class RewardedRecords : public EngineTest {};

TEST_F(RewardedRecords, AUserKeepsItsGoodGrantsAndSumsThemAsItsBalance) {
    // Of the four grants the one of 0 and the one without a source are dropped, each with an error
    // of its own; 150 and the last 49 stay.
    const Json data = ParseJson(R"({"USDPennies": [
        {"GrantAmount": 150, "GrantSource": "offer", "GrantTime": 86400}, {"GrantAmount": 0, "GrantSource": "offer"},
        {"GrantAmount": 49, "GrantSource": ""}, {"GrantAmount": 49, "GrantSource": "offer"}],
        "Variants": {"a": 2, "b": 2.5}, "ExperimentOverrides": {"a": 3},
        "ProgressionState": {"7": {"Installed": true, "CompletedOffers": {"9": {}}}, "x": {}}})");
    const auto user = RewardedUser::Parse(&data);
    ASSERT_TRUE(user);
    EXPECT_TRUE(TookError("invalid grant amount"));
    EXPECT_TRUE(TookError("invalid grant source"));
    EXPECT_TRUE(TookError("Failed to parse progression state - invalid app id x"));
    EXPECT_EQ(user->USDPenniesBalance(), 199);
    EXPECT_EQ(user->FormatedUSDPenniesBalance(), "$1.99");
    // Grant times are seconds since 1970, so 86400 is one day later.
    EXPECT_EQ(user->USDPenniesGrants.at(0).GrantTime, DateTime::Utc(1970, 1, 2));
    // The override of 3 goes before the variant of 2. For b the value 2.5 is not a whole number,
    // so the caller's default of 9 comes back.
    EXPECT_EQ(user->GetExperimentVariant("a", 0), 3);
    EXPECT_EQ(user->GetExperimentVariant("b", 9), 9);
    EXPECT_TRUE(user->HasInstalledApp(7));
    // An offer that is listed as completed but has no time keeps the smallest date and is not
    // dropped.
    EXPECT_EQ(user->ProgressionOf(7)->CompletedOffers.at(9).CollectedOn, DateTime::MinValue());
}

// Dollars are written as the device's culture writes money, with the sign where it puts it and never with a decimal
// mark of one culture beside the sign's place of another.
TEST_F(RewardedRecords, MoneyIsWrittenInDollarsAsTheCultureWritesMoneyAndAnOfferWithoutARateHasNoValue) {
    constexpr char NoBreakSpace[] = "\u00A0";
    // French, German and Spanish put the sign after the amount behind a no-break space. An
    // ordinary space in its place would fail the comparison.
    const auto after = [&](std::string amount) { return amount + NoBreakSpace + "$"; };
    struct Row {
        const char* Locale;
        std::string None, Whole, Large, Negative, Grouped, Dollars;
    };
    // The Large and Grouped columns come from the same 123456 pennies. Spanish does not group a
    // number of four digits, so its two texts are equal, while French groups with a narrow
    // no-break space.
    const Row rows[] = {
        {"en-US", "$0.00", "$5.00", "$1234.56", "-$0.05", "$1,234.56", "$50"},
        {"fr", after("0,00"), after("5,00"), after("1234,56"), "-" + after("0,05"), after("1\u202F234,56"),
         after("50")},
        {"de", after("0,00"), after("5,00"), after("1234,56"), "-" + after("0,05"), after("1.234,56"), after("50")},
        {"es", after("0,00"), after("5,00"), after("1234,56"), "-" + after("0,05"), after("1234,56"), after("50")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Locale);
        Culture::SetCurrent(Culture(row.Locale));
        EXPECT_EQ(FormatUsdPennies(0), row.None);
        EXPECT_EQ(FormatUsdPennies(500), row.Whole);
        EXPECT_EQ(FormatUsdPennies(123456), row.Large);
        EXPECT_EQ(FormatUsdPennies(-5), row.Negative);
        EXPECT_EQ(FormatGroupedUsdPennies(123456), row.Grouped);
        EXPECT_EQ(FormatWholeUsd(50), row.Dollars);
    }
    // The culture is global, so it is set back before anything else is formatted.
    Culture::SetCurrent(Culture("en-US"));
    // 1999 coins at 10 a penny are 199.9 pennies, and the fraction is cut off. A rate of 0 gives
    // no value and an error in place of a division.
    EXPECT_EQ(OfferPennies(1999, 10), 199);
    EXPECT_EQ(OfferPennies(1999, 0), std::nullopt);
    EXPECT_TRUE(TookError("0 coins per penny"));
}

TEST_F(RewardedRecords, AnAppKeepsItsGoodOffersAndIsDroppedForRequirementsThatAreNoObject) {
    // The empty icon address is reported but does not cost the app its place. Two of the three
    // offers lack a GrantAmount and yet two are kept, so the missing amount drops only one of
    // them.
    const Json good = ParseJson(R"({"AppId": 3, "AppDisplayName": "Hop", "IconUrl": "",
        "BannerIconUrl": "b", "AndroidClickUrl": "a", "IOSClickUrl": "i", "IOSBundleName": "i", "AndroidBundleName": "a",
        "Offers": [{"OfferId": 1, "Description": "Hidden", "Hidden": true}, {"OfferId": 2, "Description": "Zero"},
                   {"OfferId": 3, "Description": "Good", "GrantAmount": 10}]})");
    const auto app = RewardedApp::Parse(&good);
    ASSERT_TRUE(app);
    EXPECT_TRUE(TookError("invalid icon url"));
    EXPECT_TRUE(TookError("invalid grant amount"));
    ASSERT_EQ(app->AppOffers.size(), 2);
    // The offer leads back to the very app that was returned, not to a copy.
    EXPECT_EQ(app->AppOffers[1]->RewardedApp(), app);

    // Requirements is a string with JSON in it. This one reads well but yields an array, and that
    // drops the whole app.
    const Json listed = ParseJson(R"({"AppId": 3, "AppDisplayName": "Hop", "IconUrl": "i",
        "BannerIconUrl": "b", "AndroidClickUrl": "a", "IOSClickUrl": "i", "IOSBundleName": "i", "AndroidBundleName": "a",
        "Requirements": "[1]"})");
    EXPECT_FALSE(RewardedApp::Parse(&listed));
    EXPECT_TRUE(TookError("was not a dictionary"));
}

TEST_F(RewardedRecords, AProductsSkuDecidesItsValuesAndABadOneFailsTheWholeConfiguration) {
    struct Case {
        const char* Sku;
        int Min;
        int Max;
    };
    // Values are given in dollars and kept in pennies: 20 becomes 2000 and 2.5 becomes 250. A
    // minimum of 0.5 comes out as 100 and not as 50.
    for (const Case& c :
         {Case{R"({"min": 0.5, "max": 20})", 100, 2000}, Case{R"({"min": 2.5, "max": 2.5})", 250, 250}}) {
        const Json cards = GiftCards(c.Sku);
        const auto config = RewardedPlayGiftCardConfig::Parse(&cards);
        ASSERT_TRUE(config) << c.Sku;
        EXPECT_EQ(config->Products.at("books").MinUsdPennies, c.Min);
        EXPECT_EQ(config->Products.at("books").MaxUsdPennies, c.Max);
        // The code that was a number keeps its place in the list as an empty entry, so the
        // positions of the others do not shift.
        EXPECT_EQ(config->Products.at("books").CurrencyCodes.at(1), std::nullopt);
    }
    // A minimum above the maximum makes the sku invalid. One bad product is enough to lose the
    // configuration, and both levels report it.
    const Json bad = GiftCards(R"({"min": 5, "max": 4})");
    EXPECT_FALSE(RewardedPlayGiftCardConfig::Parse(&bad));
    EXPECT_TRUE(TookError("invalid sku"));
    EXPECT_TRUE(TookError("failed to parse product books"));

    Json missing = GiftCards(R"({"min": 1, "max": 4})");
    missing.erase("DonationProductCampaignId");
    EXPECT_FALSE(RewardedPlayGiftCardConfig::Parse(&missing));
    EXPECT_TRUE(TookError("missing donate campaign ID"));
}

TEST_F(RewardedRecords, TheLogoIsTheLastLogoElseTheLastCard) {
    // Builds a complete configuration around the images, so that only they differ between the
    // calls.
    const auto logoOf = [](std::string_view images) {
        const Json cards = GiftCards(R"({"min": 1, "max": 4})", images);
        const auto logo = RewardedPlayGiftCardConfig::Parse(&cards)->Products.at("books").GetLogo();
        return logo ? logo->ImageUrl : "none";
    };
    // A and C are both logos and the later one is taken. The card B does not count as long as
    // there is any logo.
    EXPECT_EQ(logoOf(R"([{"src": "A", "type": "logo"}, {"src": "B", "type": "card"}, {"src": "C", "type": "logo"}])"),
              "C");
    EXPECT_EQ(logoOf(R"([{"src": "B", "type": "card"}])"), "B");
    EXPECT_EQ(logoOf("[]"), "none");
}

TEST_F(RewardedRecords, TheCoinsPerPennyMayBeZeroButNotNegative) {
    Json config{
        {"RedeemRateSeconds", 0}, {"CoinsPerPenny", 0}, {"GiftCardConfig", GiftCards(R"({"min": 1, "max": 4})")}};
    // A rate of 0 is accepted here and dealt with later, where an offer then has no value in
    // pennies.
    EXPECT_TRUE(RewardedPlayConfig::Parse(&config));
    config["CoinsPerPenny"] = -1;
    EXPECT_FALSE(RewardedPlayConfig::Parse(&config));
    EXPECT_TRUE(TookError("invalid coins per penny"));
}

class RewardedAnswers : public EngineTest {};

TEST_F(RewardedAnswers, AnExplicitRefusalStandsEvenWithAUser) {
    // The user-only answers succeed on a user, unless the service said outright that the command failed.
    const auto refused = CollectRewardOfferCommand::ParseResponse(Answer(R"("Successful": false, "ErrorCode": 40021)"));
    // The service's own code is passed on, although the answer also carries a user that could be
    // read.
    EXPECT_FALSE(refused->Successful);
    EXPECT_EQ(refused->ErrorCode, 40021);
    EXPECT_FALSE(CashoutCommand::ParseResponse(Answer(R"("Successful": false)"))->Successful);
    EXPECT_FALSE(MarkOffersExtendedCommand::ParseResponse(Answer(R"("Successful": false)"))->Successful);
    EXPECT_FALSE(DirectCompleteOfferCommand::ParseResponse(Answer(R"("Successful": false)"))->Successful);

    // This answer does not say whether it succeeded. The user in it is taken as success, and the
    // generated pennies become PenniesAdded.
    const auto taken = CashoutCommand::ParseResponse(Answer(R"("CoinsConsumed": 30, "USDPenniesGenerated": 3)"));
    EXPECT_TRUE(taken->Successful);
    EXPECT_EQ(taken->PenniesAdded, 3);
    EXPECT_EQ(taken->Me->USDPenniesBalance(), 199);
    EXPECT_TRUE(TookError("invalid grant amount"));

    // The reverse case: the service claims success, but without a user the result is a failure
    // with code 1003.
    const auto noUser = CollectRewardOfferCommand::ParseResponse(R"({"Successful": true})");
    EXPECT_FALSE(noUser->Successful);
    EXPECT_EQ(noUser->ErrorCode, 1003);
    EXPECT_TRUE(TookError("Failed to parse rewarded user"));
}

TEST_F(RewardedAnswers, EachCommandReadsItsOwnShapeOfAnswer) {
    const auto refusedInit = InitRewardedCommand::ParseResponse(R"({"Successful": false, "ErrorCode": 40021})");
    EXPECT_EQ(refusedInit->ErrorCode, 40021);
    EXPECT_FALSE(refusedInit->Me);

    // The user is present but Config is not, so the claimed success is turned into 1003. A
    // refusal, as above, keeps its code and is not searched for a configuration.
    const auto noConfig = InitRewardedCommand::ParseResponse(
        fmt::format(R"({{"Successful": true, "ErrorCode": 0, "AllApps": [], "Me": {}}})", "{}"));
    EXPECT_FALSE(noConfig->Successful);
    EXPECT_EQ(noConfig->ErrorCode, 1003);
    EXPECT_TRUE(TookError("Failed to parse config"));

    // An empty answer is a failure with code 0, so callers must look at Successful and not at the
    // code alone.
    const auto empty = RefreshUserCommand::ParseResponse("");
    EXPECT_FALSE(empty->Successful);
    EXPECT_EQ(empty->ErrorCode, 0);

    // An order that succeeded without an id is still a success; the id then reads "unknown".
    const auto order = WithdrawCommand::ParseResponse(Answer(R"("Successful": true, "ErrorCode": 0)"));
    EXPECT_TRUE(order->Successful);
    EXPECT_EQ(order->OrderId, "unknown");
    EXPECT_TRUE(TookError("invalid grant amount"));
    // The user's record holds this recipient, and an error was logged while it was parsed. The log
    // must not repeat the address.
    EXPECT_FALSE(Logged("ann@example.com"));
}

TEST_F(RewardedAnswers, ADirectCompletionIsHashedTwiceWithoutASecret) {
    const DirectCompleteOfferCommand command(9804, 17, FromUnixTime(1'700'000'000));
    // The hashed text joins 17, 9804 and the time in seconds, so the second argument comes before
    // the first. The hash of that text is hashed again.
    EXPECT_EQ(command._hash, HashUtils::SHA256(HashUtils::SHA256("1798041700000000")));
    EXPECT_EQ(command.PostBody()["CurrentTime"], 1'700'000'000);

    const WithdrawCommand order("a@b.co", "Ann", std::nullopt, std::nullopt);
    // Absent ids are sent as empty strings, so both keys are present in the body.
    EXPECT_EQ(order.PostBody()["CampaignId"], "");
    EXPECT_EQ(order.PostBody()["ProductId"], "");
}

/// The transport against a server that says what the test tells it to.
class RewardedTransport : public ServiceTest {
protected:
    RewardedTransport() {
        UseServicesAt(_server.Url());
        _manager = std::make_shared<RewardedPlayManager>();
    }

    // Declared before the manager, so it exists first and is destroyed last: the manager never
    // outlives the server it talks to.
    LoopbackServer _server;
    std::shared_ptr<RewardedPlayManager> _manager;
};

TEST_F(RewardedTransport, TheSignatureCoversExactlyTheBytesSentAndNoSecretIsLogged) {
    // The name and the address have letters outside ASCII, which is where the text in memory and
    // the bytes on the wire could differ.
    _server.Enqueue({.Body = Answer(R"("Successful": true, "ErrorCode": 0, "OrderId": "X1")")});
    const auto order = Await(_manager->Withdraw("zoë@example.com", "Zoë Ærø", std::string("C1"), std::nullopt));
    ASSERT_TRUE(order.Successful && order.Response);
    EXPECT_TRUE(TookError("invalid grant amount"));
    EXPECT_EQ(order.Response->OrderId, "X1");
    EXPECT_EQ(_manager->Me()->USDPenniesBalance(), 199);

    const LoopbackServer::Request& sent = _server.Requests().at(0);
    EXPECT_THAT(sent.Target, HasSubstr("/Rewarded?Action=Withdraw"));
    EXPECT_THAT(sent.Body, HasSubstr(R"("FullName":"Zo\u00eb \u00c6r\u00f8")"));
    const auto signature = std::ranges::find(sent.Headers, std::string("Session-Id"), &HttpPairs::value_type::first);
    ASSERT_NE(signature, sent.Headers.end());
    // The signature is worked out here from the body as the server received it. If the manager
    // signed the text before escaping it, or changed it afterwards, the two would differ.
    EXPECT_EQ(signature->second,
              HashUtils::CreateMD5OfBytes(sent.Body + ":" + DeploymentSettings::Current().PassPhrase));
    EXPECT_FALSE(Logged("example.com"));
    EXPECT_FALSE(Logged(DeploymentSettings::Current().PassPhrase));
}

TEST_F(RewardedTransport, AStatusOtherThan200IsATimeOutWhateverTheAnswerSays) {
    // A readable answer does not count without the status 200.
    for (int attempt = 0; attempt < 4; ++attempt) {
        // Four replies are needed for one command: the first try and the three repeats that the
        // error counts as attempts.
        _server.Enqueue({.Status = 500, .Body = R"({"Successful": true, "Me": {}})"});
    }
    const auto result = Await(_manager->PostCommand(RefreshUserCommand()));
    EXPECT_TRUE(TookError("after 3 attempts"));
    EXPECT_FALSE(result.Successful);
    EXPECT_EQ(result.ErrorCode, 1001);
    EXPECT_FALSE(result.Response);
}

TEST_F(RewardedTransport, ARefusalLeavesTheUserAsItWas) {
    for (int command = 0; command < 2; ++command) {
        // One reply for each of the two commands. Both carry a user, which a refusal must not let
        // through to the manager.
        _server.Enqueue({.Body = Answer(R"("Successful": false, "ErrorCode": 1008)")});
    }
    EXPECT_FALSE(Await(_manager->CollectOffer(9804, 1)));
    EXPECT_FALSE(_manager->Me());
    const CashoutResult cashout = Await(_manager->Cashout());
    EXPECT_FALSE(cashout.Successful);
    EXPECT_EQ(cashout.PenniesAdded, 0);
    EXPECT_EQ(cashout.ErrorCode, 1008);
}

/// A signed-in player whose commands run, against answers that a test scripts; the saves meanwhile are turned away.
class RewardedOrders : public SignedInTest {
protected:
    RewardedOrders() {
        UseServicesAt(_server.Url());
        // Replies are handed out in order, one for each request to the rewarded path. Requests to
        // other paths, such as saves, get 404 and do not use one up, so their timing cannot
        // disturb the script.
        _server.Handle([this](const LoopbackServer::Request& request) {
            if (request.Path() != "/Rewarded" || _answers.empty()) {
                return LoopbackServer::Reply{.Status = 404};
            }
            LoopbackServer::Reply reply = std::move(_answers.front());
            _answers.pop_front();
            return reply;
        });
        _manager = std::make_shared<RewardedPlayManager>();
    }

    // Each call has the same arguments, so two orders can be told apart only by the key they
    // carry.
    RewardedCommandResult<WithdrawResponse> Order() const {
        return Await(_manager->Withdraw("a@b.co", "Ann", std::nullopt, std::string("P1")));
    }

    // Declared before the server because the server's handler reads it: the server is destroyed
    // first and cannot reach into a deque that is gone.
    std::deque<LoopbackServer::Reply> _answers;
    LoopbackServer _server;
    std::shared_ptr<RewardedPlayManager> _manager;
};

// An order whose answers are all lost goes again, from the next tap, under the key that the save kept for it.
TEST_F(RewardedOrders, AnOrderWhoseAnswerIsLostIsSentAgainAsTheSameDeed) {
    constexpr char TooLow[] = R"({"Successful": false, "ErrorCode": 40005, "ErrorMessage": "too low"})";
    for (int attempt = 0; attempt < 4; ++attempt) {
        // Uses up the first try and its three repeats, so the order ends without any answer.
        _answers.push_back({.Status = 503});
    }
    EXPECT_EQ(Order().ErrorCode, RewardedErrorCodes::RequestTimedOutErrorCode);
    EXPECT_TRUE(TookError("after 3 attempts"));
    // The order stays in the player's record after the call has failed. This is what lets the next
    // call send the same key again.
    ASSERT_EQ(Player().Record().pending_deeds_size(), 1);
    _answers.push_back({.Body = TooLow});
    // A refusal is an answer too. It settles the order, so the pending entry goes although nothing
    // was paid out.
    EXPECT_EQ(Order().ErrorCode, 40005);
    EXPECT_EQ(Player().Record().pending_deeds_size(), 0) << "answered";
    _answers.push_back({.Body = TooLow});
    Order();

    std::vector<std::string> keys;
    for (const LoopbackServer::Request& sent : _server.Requests()) {
        if (sent.Path() == "/Rewarded") {
            // A body without the key adds an empty string, which the check for empty keys then
            // catches.
            keys.push_back(ParseJson(sent.Body).value("DeedKey", ""));
        }
    }
    // Four sends of the lost order, one that was refused and one of the new order make six. The
    // first five must share one key and the sixth must not.
    ASSERT_EQ(keys.size(), 6u);
    EXPECT_THAT(keys, testing::Each(testing::Not(testing::IsEmpty())));
    EXPECT_THAT(std::vector(keys.begin(), keys.begin() + 5), testing::Each(keys.front()))
        << "one deed, until its answer";
    EXPECT_NE(keys.back(), keys.front()) << "the next order is a deed of its own";
    EXPECT_TRUE(TookError("Session became invalid")) << "the saves were turned away";
}

// A player is told a limit apart from a lost connection, so each failure keeps its own code.
TEST_F(RewardedTransport, ACashOutAndAnOrderKeepTheReasonTheyFailed) {
    const auto order = [this] { return Await(_manager->Withdraw("a@b.co", "Ann", std::nullopt, std::string("P1"))); };
    _server.Enqueue({.Body = R"({"Successful": false, "ErrorCode": 40005, "ErrorMessage": "too low"})"});
    const auto refused = order();
    EXPECT_FALSE(refused.Successful);
    // The answer could be read, but a refused order gives no Response; only the code is handed on.
    EXPECT_FALSE(refused.Response);
    EXPECT_EQ(refused.ErrorCode, 40005);

    _server.Enqueue({.Body = "not an answer"});
    EXPECT_EQ(order().ErrorCode, RewardedErrorCodes::ResponseParseError);
    EXPECT_TRUE(TookError("Failed to parse withdraw response"));

    for (int attempt = 0; attempt < 8; ++attempt) {
        // Eight replies cover two commands, the order and the cash-out, with four sends each.
        _server.Enqueue({.Status = 503});
    }
    EXPECT_EQ(order().ErrorCode, RewardedErrorCodes::RequestTimedOutErrorCode);
    EXPECT_EQ(Await(_manager->Cashout()).ErrorCode, RewardedErrorCodes::RequestTimedOutErrorCode);
    EXPECT_TRUE(TookError("after 3 attempts"));
    EXPECT_FALSE(_manager->Me());
}

/// Two partner apps, one whose tracking link has a query of its own, as the refresh brings them.
std::string CatalogAnswer() {
    // The configuration is needed although the test is about links: a refresh without one that can
    // be parsed fails.
    const Json config = {
        {"RedeemRateSeconds", 0}, {"CoinsPerPenny", 10}, {"GiftCardConfig", GiftCards(R"({"min": 5, "max": 50})")}};
    return fmt::format(R"({{"Successful": true, "ErrorCode": 0, "Me": {}, "Config": {}, "AllApps": [
        {{"AppId": 7, "AppDisplayName": "Seven", "IconUrl": "i", "BannerIconUrl": "b",
          "AndroidClickUrl": "https://track.example/seven", "IOSClickUrl": "i", "IOSBundleName": "i", "AndroidBundleName": "a"}},
        {{"AppId": 8, "AppDisplayName": "Eight", "IconUrl": "i", "BannerIconUrl": "b",
          "AndroidClickUrl": "https://track.example/eight?campaign=spring", "IOSClickUrl": "i", "IOSBundleName": "i",
          "AndroidBundleName": "a"}}]}})",
                       Me, config.dump());
}

// The tracker credits the player by the label, so it must arrive as a parameter of its own, also after a query.
TEST_F(RewardedTransport, AnAppOpensItsLinkLabelledWithTheGameAndThePlayer) {
    _server.Enqueue({.Body = CatalogAnswer()});
    // The click looks an app up by its id among those of the last refresh, so this has to succeed
    // first.
    ASSERT_TRUE(Await(_manager->RefreshData()));
    std::vector<std::string> opened;
    UrlOpener::Opened.Subscribe(_manager.get(), [&](const std::string& url) { opened.push_back(url); });

    _manager->ClickOnRewardedApp(7);
    _manager->ClickOnRewardedApp(8);
    // App 9 is not in the catalogue. The click is logged and opens nothing, so two links are
    // expected for three clicks.
    _manager->ClickOnRewardedApp(9);
    // The handler refers to the local list, so it must be taken off before the test ends.
    UrlOpener::Opened.Unsubscribe(_manager.get());

    EXPECT_TRUE(TookError("click on null app"));
    EXPECT_TRUE(TookError("invalid grant amount"));
    // The label joins the app id of the game and the player's id. It is the first parameter after
    // a link without a query and is added with & to one that has a query already.
    const std::string label = fmt::format("label={}_{}", Environment::Current->AppId(), GameState::Player->Id());
    EXPECT_THAT(opened, ElementsAre("https://track.example/seven?" + label,
                                    "https://track.example/eight?campaign=spring&" + label));
}

TEST_F(RewardedTransport, ACompletionAddressIsAskedForWithItsParametersInOrderAndKeepsTheUser) {
    _server.Enqueue(
        {.Body = Answer(R"("Successful": true, "ErrorCode": 0, "ResponseString": "https://done.example/1")")});
    EXPECT_EQ(Await(_manager->DevGetOfferCompleteString(9804, "adj", "gaid", true)), "https://done.example/1");
    EXPECT_FALSE(_manager->Me()) << "the address is all that the answer is asked for";
    // The parameters are compared as text, since their order counts. The id and the flag are sent
    // as strings, "9804" and "true", not as a number and a boolean.
    EXPECT_THAT(_server.Requests().at(0).Body,
                HasSubstr(R"("DevAction":"GenerateCompleteOfferUrl","DevParams":{"OfferId":"9804","DropLabel":"true",)"
                          R"("adid":"adj","advertising_id":"gaid","Platform":"Android"})"));

    _server.Enqueue({.Body = Answer(R"("Successful": false, "ErrorCode": 1008, "ResponseString": "x")")});
    // A refusal gives an empty string even though the answer has a ResponseString, so callers can
    // test the result alone.
    EXPECT_EQ(Await(_manager->DevGetOfferCompleteString(9804, "adj", "gaid", false)), "");
    // A flag that is off is left out altogether and not sent as "false".
    EXPECT_THAT(_server.Requests().at(1).Body, Not(HasSubstr("DropLabel")));
    EXPECT_TRUE(TookError("invalid grant amount"));
}

} // namespace
} // namespace glimmer::test
