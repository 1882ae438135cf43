/*
 * Plays a game client against the /Rewarded service of a test backend: it reads the programme,
 * completes offers, marks and collects them, and withdraws the pennies earned. Calls run through
 * one helper that posts an action for a guest, and two further helpers build on it to add a
 * completion's hash or the details of an order. Most tests end with a Refresh, so they check what
 * the backend kept and not just what one answer said. Tests that need completions made by a
 * developer, or tight order limits, reconfigure the backend first. Time counts as well: a
 * completion's hash must carry a time close to the backend's clock, so a test that advances the
 * clock must hash the later time.
 */
#include "BackendTest.h"
#include "RawHttp.h"
#include "backend/core/Json.h"

#include <QCryptographicHash>

#include <functional>
#include <set>

namespace glimmer::test {
namespace {

using namespace std::chrono_literals;
using testing::HasSubstr;
using testing::Not;

// Codes that Code() reads from a refused answer. An accepted request has the code 0, which is why
// some tests below ask merely for a code other than 0.
constexpr int BadSignature = 1007;
constexpr int NotAllowed = 1008;
constexpr int SendRateReached = 1009;
constexpr int OfferCompleted = 40002;
constexpr int BalanceTooLow = 40005;

/// Coins of the offer "Win 5 duels", at 10 coins a penny.
constexpr std::int64_t DuelsOffer = 9804;
// What one completion of that offer credits. Together with the 500 pennies of PurchaseOffer it
// makes the 699 that a later withdrawal must order.
constexpr std::int64_t DuelsPennies = 199;
constexpr std::int64_t PurchaseOffer = 9803;

// The digest comes back as 64 lowercase hex digits. When calls are nested, the outer one therefore
// hashes those digits as text and not the 32 raw bytes.
std::string Sha256Hex(const std::string& text) {
    return QCryptographicHash::hash(QByteArray::fromStdString(text), QCryptographicHash::Sha256).toHex().toStdString();
}

// The balance is no single field but a list of grants, so their amounts are added up. An empty
// list gives 0, while an answer without the list, such as a refusal, makes at() throw and fails
// the test.
std::int64_t Balance(const Json& answer) {
    std::int64_t sum = 0;
    for (const Json& grant : answer.at("Me").at("USDPennies")) {
        sum += grant.at("GrantAmount").get<std::int64_t>();
    }
    return sum;
}

class RewardedService : public BackendTest {
protected:
    Json Rewarded(const Guest& guest, const std::string& action, const Json& keys = {}) {
        return Post(guest, "/Rewarded", action, keys);
    }

    /// A direct completion, with the hash made for `whose` id.
    Json Complete(const Guest& guest, std::int64_t offerId, std::int64_t whose = 0, std::int64_t time = StartTime) {
        // The id, the offer and the time are joined as decimal text without separators and hashed
        // twice. For id 7, offer 9804 and time 1000 the inner hash is of "798041000" and the outer
        // one of its hex digits. A `whose` of 0 stands for the guest's own id.
        const std::string hash = Sha256Hex(
            Sha256Hex(std::to_string(whose ? whose : guest.id) + std::to_string(offerId) + std::to_string(time)));
        // The time sent is the time hashed, so an old time still comes with a matching hash and
        // its age alone can be the ground for a refusal.
        return Rewarded(guest, "DirectCompleteOffer", {{"OfferId", offerId}, {"CurrentTime", time}, {"Hash", hash}});
    }

    // Starts from a complete form with neither a campaign nor a product chosen. The keys of
    // `choice` replace those of the same name and add new ones such as DeedKey, so a test states
    // just what matters to it.
    Json Withdraw(const Guest& guest, const Json& choice) {
        Json keys{{"Email", "ann@example.com"}, {"FullName", "Ann Able"}, {"CampaignId", ""}, {"ProductId", ""}};
        keys.update(choice);
        return Rewarded(guest, "Withdraw", keys);
    }

    // The whole file is parsed as one value, so this suits a journal of exactly one line. An empty
    // file or a second line makes the parse throw, which fails the test.
    Json Journal(const std::string& name) { return Json::parse(ReadFile(Folder() / "data/logs" / (name + ".jsonl"))); }
};

TEST_F(RewardedService, InitAnswersTheUserThisGamesAppAndTheGiftCards) {
    const Json answer = Ok(Rewarded(NewGuest(), "Init", {{"RequirementsContext", {{"Country", "US"}}}}));

    EXPECT_EQ(answer["Me"]["Country"], "US");
    EXPECT_EQ(Balance(answer), 0);
    // An ASSERT, because the next line takes element 0 and must not be reached with an empty list.
    ASSERT_EQ(answer["AllApps"].size(), 1);
    const Json& app = answer["AllApps"][0];
    EXPECT_EQ(app["QuillFenAppId"], AppId);
    EXPECT_FALSE(app["AndroidBundleName"].get<std::string>().empty());
    EXPECT_FALSE(app["IOSBundleName"].get<std::string>().empty());
    const Json& cards = answer["Config"]["GiftCardConfig"];
    EXPECT_NE(cards["MultiProductCampaignId"], cards["DonationProductCampaignId"]);
    EXPECT_TRUE(cards["MultiProductRewardMinValuePennies"].is_number_integer());
    EXPECT_TRUE(cards["DonationProductRewardMinValuePennies"].is_number_integer());
    ASSERT_FALSE(cards["IndividualProductDetails"].empty());
    // Each product is itself JSON text held in a string, hence the second parse. The ASSERT on its
    // type comes first because get<std::string>() throws on any other kind of value.
    for (const auto& [key, product] : cards["IndividualProductDetails"].items()) {
        ASSERT_TRUE(product.is_string()) << key;
        EXPECT_TRUE(Json::parse(product.get<std::string>()).contains("product")) << key;
    }
}

/// What the game shows of an answer of the apps and gift cards: this game's description and its offer "Win 5 duels",
/// and the book voucher's name, description and disclosure.
std::vector<std::string> ShownTexts(const Json& answer) {
    // Expects a successful answer that lists DuelsOffer, since the result of the search is used at
    // once. The offer's number is wrapped in Json to be compared with the Json that the projection
    // returns.
    const Json& app = answer.at("AllApps").at(0);
    const Json& duels =
        *std::ranges::find(app.at("Offers"), Json(DuelsOffer), [](const Json& offer) { return offer.at("OfferId"); });
    const Json books = Json::parse(
        answer.at("Config").at("GiftCardConfig").at("IndividualProductDetails").at("books").get<std::string>());
    // The order of these five texts is that of the language lists in the test below, which are
    // compared element by element.
    return {app.at("AppDescription"), duels.at("Description"), books.at("product").at("name"),
            books.at("product").at("description"), books.at("product").at("disclosure")};
}

TEST_F(RewardedService, InitAndRefreshAnswerTheTextsInTheLanguageAskedAndEnglishInAnyOther) {
    const std::vector<std::string> english{"Play word duels and earn rewards.", "Win 5 duels", "Book Voucher",
                                           "A voucher for books.", "Valid at participating bookshops."};
    const std::vector<std::string> french{"Joue des duels de mots et gagne des récompenses.", "Gagne 5 duels",
                                          "Carte cadeau Livres", "Une carte cadeau pour des livres.",
                                          "Valable dans les librairies participantes."};
    const std::vector<std::string> german{"Spiel Wortduelle und verdiene Belohnungen.", "Gewinne 5 Duelle",
                                          "Büchergutschein", "Ein Gutschein für Bücher.",
                                          "Gültig in teilnehmenden Buchhandlungen."};
    const std::vector<std::string> spanish{"Juega duelos de palabras y gana recompensas.", "Gana 5 duelos",
                                           "Tarjeta regalo de libros", "Una tarjeta regalo para libros.",
                                           "Válida en las librerías participantes."};
    // The game's own codes, a device's and a region's forms, and languages that the programme does not speak.
    const std::vector<std::pair<std::string, const std::vector<std::string>*>> asked{
        {"en-US", &english}, {"fr", &french},     {"de", &german},  {"es", &spanish},    {"DE", &german},
        {"fr-CA", &french},  {"es_MX", &spanish}, {"it", &english}, {"pt-BR", &english}, {"", &english}};
    const Guest ann = NewGuest();
    // The cases show the rule for a code: capitals do not matter ("DE"), a region after a hyphen
    // or an underscore is ignored ("fr-CA", "es_MX"), and an unknown or empty language falls back
    // to English.
    for (const auto& [language, texts] : asked) {
        // The common fields name English; the Init's context names the language, and so does the whole refresh.
        const Json init = Ok(Rewarded(ann, "Init", {{"RequirementsContext", {{"Language", language}}}}));
        EXPECT_EQ(ShownTexts(init), *texts) << "Init in \"" << language << '"';
        const Json refresh = Ok(Rewarded(ann, "Refresh", {{"Language", language}}));
        EXPECT_EQ(ShownTexts(refresh), *texts) << "Refresh in \"" << language << '"';
        // The configuration keeps the other languages under this key. The client must get the
        // chosen texts alone, without the table that they came from.
        EXPECT_THAT(init.dump() + refresh.dump(), Not(HasSubstr("Translations"))) << language;
    }
}

TEST_F(RewardedService, EveryTextOfTheProgrammeIsWrittenInEachLanguage) {
    // Reads the configuration itself, because an answer of the service carries one language at a
    // time and could not show which translations are lacking.
    const Json programme = backend::ReadJsonFile(backend::BackendOptions().configFolder / "rewarded.json");
    // The app and its offers use the capitalised keys, the gift cards the lowercase ones.
    const std::set<std::string> textKeys{"AppDescription", "Description", "name", "description", "disclosure"};
    int items = 0;
    // Walks the whole tree. An object that directly holds at least one text counts as an item and
    // must bring its own translations; its other members are searched for further items. The
    // lambda is held in a std::function so that it can call itself.
    const std::function<void(const Json&)> check = [&](const Json& value) {
        if (value.is_array()) {
            std::ranges::for_each(value, check);
        }
        if (!value.is_object()) {
            return;
        }
        // Collects the English texts of this object alone. Translations is passed over in the
        // walk, because its entries use the same text keys and would be counted as English items
        // of their own.
        std::map<std::string, std::string> english;
        for (const auto& [key, text] : value.items()) {
            if (textKeys.contains(key) && text.is_string()) {
                english.emplace(key, text);
            } else if (key != "Translations") {
                check(text);
            }
        }
        if (english.empty()) {
            return;
        }
        ++items;
        for (const char* language : {"fr", "de", "es"}) {
            // The empty defaults turn a missing Translations or a missing language into an empty
            // text, which is then reported below by language and text instead of ending the walk
            // with an exception.
            const Json translation = value.value("Translations", Json::object()).value(language, Json::object());
            for (const auto& [key, text] : english) {
                const std::string translated = translation.value(key, "");
                // A translation equal to the English counts as missing too, so a text copied over
                // as a placeholder is found.
                EXPECT_FALSE(translated.empty() || translated == text) << language << " lacks \"" << text << '"';
                // A mark or a figure never wraps alone onto the next line.
                EXPECT_THAT(translated, Not(testing::ContainsRegex(" [!?:;$%]"))) << language << ": " << translated;
            }
        }
    };
    check(programme);
    // The count keeps the test from passing on a walk that found nothing: 1 app, 6 offers and 2
    // cards make 9. Adding an offer or a card to the programme means raising it.
    EXPECT_EQ(items, 9) << "the app, its six offers and the two gift cards";
}

TEST_F(RewardedService, AWrongSessionIdIsRefusedAndChangesNothing) {
    const Guest ann = NewGuest();
    // The completion's own hash is right, so the session id is the one thing wrong with this
    // request.
    const std::string hash =
        Sha256Hex(Sha256Hex(std::to_string(ann.id) + std::to_string(DuelsOffer) + std::to_string(StartTime)));
    const std::string body = BodyOf(ann, {{"OfferId", DuelsOffer}, {"CurrentTime", StartTime}, {"Hash", hash}});
    // Signs a text one space longer than the body sent, so the signature belongs to a different
    // body.
    const Reply forged = Http("POST", CommandUrl("/Rewarded", "DirectCompleteOffer"), body, Sign(body + " "));
    EXPECT_EQ(Code(Json::parse(forged.body)), BadSignature);

    EXPECT_EQ(Balance(Ok(Rewarded(ann, "Refresh"))), 0);
}

TEST_F(RewardedService, ADirectCompletionCreditsItsPenniesOnceAndOnlyWithAFreshHashOfTheCaller) {
    const Guest ann = NewGuest();
    const Guest bob = NewGuest();
    // Bob's tokens with a hash made for Ann: the caller is who the tokens say.
    EXPECT_EQ(Code(Complete(bob, DuelsOffer, ann.id)), BadSignature);
    // A hash of a time long gone is not taken again.
    EXPECT_EQ(Code(Complete(ann, DuelsOffer, 0, StartTime - 3600)), BadSignature);

    // Ann's own hash with the current time is accepted after both refusals, so neither of them
    // used up the offer.
    const Json done = Ok(Complete(ann, DuelsOffer));
    EXPECT_EQ(Balance(done), DuelsPennies);
    // Progress is kept by app and then by offer, with both ids written as strings because they are
    // JSON keys.
    const Json& progress = done["Me"]["ProgressionState"]["1"];
    EXPECT_TRUE(progress["CompletedOffers"].contains(std::to_string(DuelsOffer)));
    EXPECT_EQ(Code(Complete(ann, DuelsOffer)), OfferCompleted);
    EXPECT_EQ(Balance(Ok(Rewarded(ann, "Refresh"))), DuelsPennies);
    EXPECT_EQ(Balance(Ok(Rewarded(bob, "Refresh"))), 0);
}

TEST_F(RewardedService, OnlyADevelopmentBackendTakesDeveloperActions) {
    const Guest ann = NewGuest();
    // The developer action takes the offer's id as a string and needs no hash, unlike a direct
    // completion.
    const Json complete{{"DevAction", "CompleteOffer"}, {"DevParams", {{"OfferId", std::to_string(PurchaseOffer)}}}};
    EXPECT_EQ(Code(Rewarded(ann, "DevAdmin", complete)), NotAllowed);

    // Ann goes on with the tokens that she had before, so a guest outlives the reconfiguration.
    Reconfigure(Json::object(), /*dev=*/true);
    // 500 and not 1000: the same request, refused a moment ago, credited nothing then.
    EXPECT_EQ(Balance(Ok(Rewarded(ann, "DevAdmin", complete))), 500);
    const Json forced = Ok(
        Rewarded(ann, "DevAdmin", {{"DevAction", "SetExperimentOverrides"}, {"Overrides", {{"progressive_ltv", 1}}}}));
    EXPECT_EQ(forced["Me"]["ExperimentOverrides"]["progressive_ltv"], 1);
}

TEST_F(RewardedService, AWithdrawTakesTheWholeBalanceOnceEvenWhenRepeated) {
    Reconfigure(Json::object(), /*dev=*/true);
    const Guest ann = NewGuest();
    // Completions that a developer made, which nothing proves either.
    for (const std::int64_t offer : {PurchaseOffer, DuelsOffer}) {
        const Json complete{{"DevAction", "CompleteOffer"}, {"DevParams", {{"OfferId", std::to_string(offer)}}}};
        Ok(Rewarded(ann, "DevAdmin", complete));
    }
    const std::int64_t balance = 500 + DuelsPennies;

    // A client that missed the answer sends the same address and body again.
    const Json body{
        {"Email", "ann@example.com"}, {"FullName", "Ann Able"}, {"CampaignId", "CAMPAIGN-CHOICE"}, {"ProductId", ""}};
    // The body and the address are built once and used for both posts, so the second request is
    // the same to the byte. Two calls of Withdraw would each build their own.
    const std::string text = BodyOf(ann, body);
    const std::string url = CommandUrl("/Rewarded", "Withdraw");
    const Reply first = Http("POST", url, text, Sign(text));
    const Reply again = Http("POST", url, text, Sign(text));
    const Json order = Ok(Json::parse(first.body));
    // The raw texts are compared, not just the codes. The repeat must get the first answer back,
    // and neither a second order nor a complaint about an empty balance.
    EXPECT_EQ(first.body, again.body);
    EXPECT_EQ(Balance(order), 0);
    ASSERT_EQ(order["Me"]["PendingOrders"].size(), 1);
    EXPECT_EQ(order["Me"]["PendingOrders"][0]["USDPenniesGrant"], balance);
    EXPECT_TRUE(order["RequiresApproval"].get<bool>()) << "below the approval limit";

    // A new order finds nothing left.
    EXPECT_EQ(Code(Withdraw(ann, {{"CampaignId", "CAMPAIGN-CHOICE"}})), BalanceTooLow);
    const Json after = Ok(Rewarded(ann, "Refresh"));
    EXPECT_EQ(after["Me"]["PendingOrders"].size(), 1);
    // The address that the order was made with must not reach the journal. Journal also parses
    // just one line, so this holds the repeated request to a single entry.
    EXPECT_THAT(Journal("giftcards").dump(), Not(HasSubstr("ann@example.com")));
}

// A device that lost the answer to an order sends it again under the order's deed key, with a new address and new
// details from the next tap: it is told of the order that it placed, and nothing more is ordered.
TEST_F(RewardedService, AnOrderSentAgainUnderItsDeedKeyIsAnsweredAsItWasPlaced) {
    Reconfigure(Json::object(), /*dev=*/true);
    const Guest ann = NewGuest();
    for (const std::int64_t offer : {PurchaseOffer, DuelsOffer}) {
        const Json complete{{"DevAction", "CompleteOffer"}, {"DevParams", {{"OfferId", std::to_string(offer)}}}};
        Ok(Rewarded(ann, "DevAdmin", complete));
    }
    const Json order = Ok(Withdraw(ann, {{"CampaignId", "CAMPAIGN-CHOICE"}, {"DeedKey", "order-1"}}));
    // Another e-mail address makes this a different request from the first, so the deed key is
    // what ties the two together.
    const Json again =
        Ok(Withdraw(ann, {{"CampaignId", "CAMPAIGN-CHOICE"}, {"Email", "ann@example.org"}, {"DeedKey", "order-1"}}));
    EXPECT_EQ(again, order);
    // A new key means a new order, and the first one has already taken the whole balance.
    EXPECT_EQ(Code(Withdraw(ann, {{"CampaignId", "CAMPAIGN-CHOICE"}, {"DeedKey", "order-2"}})), BalanceTooLow);
    EXPECT_EQ(Ok(Rewarded(ann, "Refresh"))["Me"]["PendingOrders"].size(), 1);
}

TEST_F(RewardedService, AWithdrawIsRefusedBelowItsMinimumOrWithBadDetails) {
    const Guest ann = NewGuest();
    Ok(Complete(ann, DuelsOffer));
    // The balance is 199 pennies here, which is less than this product asks for.
    EXPECT_EQ(Code(Withdraw(ann, {{"ProductId", "BOOKS01"}})), BalanceTooLow);
    // Three orders with one fault each: a malformed address, an unknown product, and a product
    // named together with a campaign. The exact code is left open; what counts is that they fail
    // and take nothing.
    EXPECT_NE(Code(Withdraw(ann, {{"ProductId", "COFFEE01"}, {"Email", "not-an-address"}})), 0);
    EXPECT_NE(Code(Withdraw(ann, {{"ProductId", "NOSUCH"}})), 0);
    EXPECT_NE(Code(Withdraw(ann, {{"ProductId", "COFFEE01"}, {"CampaignId", "CAMPAIGN-CHOICE"}})), 0);
    EXPECT_EQ(Balance(Ok(Rewarded(ann, "Refresh"))), DuelsPennies);

    // The same 199 pennies are enough for a donation, so the balance was still there to spend
    // after the refusals.
    EXPECT_EQ(Balance(Ok(Withdraw(ann, {{"CampaignId", "CAMPAIGN-DONATE"}}))), 0);
}

TEST_F(RewardedService, OrdersAreBoundPerPlayerAndPerAddressWhateverTheAccountsAndTheHeaders) {
    // The two limits differ so that each can be met on its own: Ann reaches 2 as a player while
    // the address still has room for a third order.
    Reconfigure({{"GiftCardOrdersPerPlayer", {{"Count", 2}, {"Seconds", 24 * 3600}}},
                 {"GiftCardOrdersPerAddress", {{"Count", 3}, {"Seconds", 24 * 3600}}}});
    const Json donation{{"CampaignId", "CAMPAIGN-DONATE"}};
    // An order from the loopback address named, with further headers.
    const auto orderFrom = [&](const Guest& guest, const char* from, const std::string& headers = {}) {
        const std::string body = BodyOf(guest, {{"Email", "ann@example.com"},
                                                {"FullName", "Ann Able"},
                                                {"CampaignId", "CAMPAIGN-DONATE"},
                                                {"ProductId", ""}});
        // A raw connection can be opened from a chosen local address, which lets one machine play
        // two callers.
        RawConnection connection(PortOf(Backend->Url()), from);
        // The further headers follow the session id directly, so each of them must bring its own
        // line ending.
        connection.Send(RequestHead("POST", CommandUrl("/Rewarded", "Withdraw"), std::ssize(body),
                                    "Session-Id: " + Sign(body) + "\r\n" + headers) +
                        body);
        return Code(Json::parse(connection.Read().body));
    };

    const Guest ann = NewGuest();
    // An order empties the balance, so each round completes another offer to have something to
    // withdraw.
    for (const std::int64_t offer : {DuelsOffer, PurchaseOffer}) {
        Ok(Complete(ann, offer));
        EXPECT_EQ(Code(Withdraw(ann, donation)), 0);
    }
    Ok(Complete(ann, 9802));
    EXPECT_EQ(Code(Withdraw(ann, donation)), SendRateReached) << "the player's third order of the day";
    EXPECT_EQ(Balance(Ok(Rewarded(ann, "Refresh"))), 100) << "a refused order takes nothing";

    const Guest bob = NewGuest();
    const Guest carl = NewGuest();
    Ok(Complete(bob, DuelsOffer));
    Ok(Complete(carl, DuelsOffer));
    // The address's third order. It passes, so Ann's refused attempt was not counted against the
    // address: 2 orders and a counted refusal would have filled the limit of 3.
    EXPECT_EQ(Code(Withdraw(bob, donation)), 0);
    EXPECT_EQ(orderFrom(carl, "127.0.0.1", "X-Forwarded-For: 192.0.2.7\r\n"), SendRateReached)
        << "the address's fourth order, whatever a header says";
    // The same order by the same player passes from another address, so the refusal before it was
    // about the address and not about Carl.
    EXPECT_EQ(orderFrom(carl, "127.0.0.2"), 0);

    // The window is 24 hours long, so orders made exactly that long ago no longer count. Ann then
    // spends the 100 pennies that her refused order left her.
    Backend->AdvanceTime(24h);
    EXPECT_EQ(Code(Withdraw(ann, donation)), 0);
}

TEST_F(RewardedService, ShownOffersStartTheirTimeOnceAndCollectingNeedsACompletion) {
    const Guest ann = NewGuest();
    // The second id, 123456, must not keep the call from succeeding or the first offer from being
    // marked.
    const Json shown = Ok(Rewarded(ann, "MarkOffersExtended", {{"Offers", {DuelsOffer, 123456}}}));
    EXPECT_EQ(shown["Me"]["ProgressionState"]["1"]["ExtendedOffers"][std::to_string(DuelsOffer)]["OfferedOn"],
              StartTime);
    // Without this hour a restarted time would look the same as a kept one.
    Backend->AdvanceTime(1h);
    const Json again = Ok(Rewarded(ann, "MarkOffersExtended", {{"Offers", {DuelsOffer}}}));
    EXPECT_EQ(again["Me"]["ProgressionState"]["1"]["ExtendedOffers"][std::to_string(DuelsOffer)]["OfferedOn"],
              StartTime);

    // Being shown is not enough to collect an offer; it has to be completed first.
    EXPECT_NE(Code(Rewarded(ann, "CollectOffer", {{"OfferId", DuelsOffer}, {"RewardedAppId", 1}})), 0);
    // The clock stands an hour after StartTime, so the hash must carry that time. The default time
    // would be 3600 seconds old, an age that is refused as stale.
    Ok(Complete(ann, DuelsOffer, 0, StartTime + 3600));
    const Json collected = Ok(Rewarded(ann, "CollectOffer", {{"OfferId", DuelsOffer}, {"RewardedAppId", 1}}));
    EXPECT_TRUE(collected["Me"]["ProgressionState"]["1"]["CompletedOffers"][std::to_string(DuelsOffer)]["Collected"]);
}

} // namespace
} // namespace glimmer::test
