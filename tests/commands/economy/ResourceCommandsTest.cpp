/*
 * Exercises spending, timed regeneration and purchase of resources, mostly on one made-up resource
 * whose content each test redefines. Balances are written straight into the wallet, then a command
 * or the price lookup runs and the balances, stored due times or logged errors are compared. The
 * conversion tests build on the same fixture: they put sale options on the resource, ask for an
 * offer, and check that the purchase command charges what the offer said or refuses with a reason.
 */
#include "commands/economy/ResourceCommands.h"

#include "commands/economy/ResourceConversionManager.h"
#include "common/Timestamps.h"
#include "content/KnownETs.h"
#include "player/GrantContext.h"
#include "support/game/CommandTest.h"
#include "support/game/Grants.h"

#include <climits>

namespace glimmer {
namespace {

using namespace testing;
using KnownETs::Coins;
using KnownETs::ResourceEventTicket;

constexpr int Goods = 900'001;

class ResourceCommandsTest : public test::CommandTest {
protected:
    /// Makes `Goods` a resource with these further fields.
    static void DefineGoods(std::string_view fields) {
        // The fields follow a comma inside the JSON object, so at least one must be passed. The
        // maximum of 1000 is what the overflow cases further down count against.
        UseContent({fmt::format(R"({{"entityTemplateId": {}, "components": {{"resource": {{
            "storage": "WalletStorageLocation", "maxValue": 1000, {}}}}}}})",
                                Goods, fields)});
    }

    // Writes the plain wallet entry without a command, so no limit is checked. Units that expire
    // are not part of this entry, though the balance read below includes them.
    static void SetBalance(int etid, int amount) { (*Record().mutable_wallet())[etid] = amount; }
    static int Balance(int etid) { return Player().GetResourceValue(etid, Now()); }
};

TEST_F(ResourceCommandsTest, AResourceCanBeSpentDownToNothingExpiringUnitsIncluded) {
    SetBalance(Coins, 3);
    // The player now has 3 plain and 2 expiring units. Taking 6 must fail as a whole, while taking
    // 5 uses up both kinds.
    Player().GrantExpiringResource(Coins, 2, Now(), 60, GrantContextType::Admin);

    EXPECT_EQ(Refusal(GrantResourceCommand::Create({.ResourceEtid = Coins, .Amount = -6, .Source = "test"})),
              "Adjusting resource 92653 by -6 will make it negative");
    EXPECT_EQ(Refusal(GrantResourceCommand::Create(
                  {.ResourceEtid = KnownETs::FeatureCosmetics, .Amount = 1, .Source = "test"})),
              "92692 is not a resource");

    const CommandResult result =
        Run(GrantResourceCommand::Create({.ResourceEtid = Coins, .Amount = -5, .Source = "test"}));
    EXPECT_EQ(test::Lines(result.generic_grants_command_result().grants()), (test::GrantLines{{Coins, -5}}));
    EXPECT_EQ(Balance(Coins), 0);
}

TEST_F(ResourceCommandsTest, RegenerationBooksEachIntervalPassedUpToItsMaximum) {
    // Minutes are relative to now, and an interval lasts 30. Due 65 minutes ago means intervals at
    // -65, -35 and -5, so 2 becomes 5 and the next is due in 25. From 4, one interval fills the
    // stock and the due time stops at -35. A due time of exactly now has not passed yet. An amount
    // of 0 books 1 per interval, and a step of 4 may overshoot the maximum, from 2 to 6.
    const struct {
        int AmountPerInterval, Before;
        std::optional<int> DueInMinutes;
        int After, NextDueInMinutes;
    } cases[] = {
        {1, 2, std::nullopt, 2, 30}, {1, 2, -65, 5, 25},  {1, 4, -65, 5, -35}, {1, 2, 0, 2, 0},
        {0, 2, -10, 3, 20},          {1, 5, -65, 5, -65}, {4, 2, -65, 6, -35},
    };
    for (const auto& [amount, before, dueIn, after, nextDueIn] : cases) {
        SCOPED_TRACE(fmt::format("{} at a time from {}, due in {}", amount, before, dueIn.value_or(999)));
        DefineGoods(fmt::format(
            R"("regenerateResourceSeconds": 1800, "regenerateResourceMaxAmount": 5, "regenerateResourceAmount": {})",
            amount));
        SetBalance(Goods, before);
        // Drops the due time left by the case before; without one, the command books nothing and
        // starts a full interval from now.
        Record().clear_regenerating_resource_state();
        if (dueIn) {
            (*Record().mutable_regenerating_resource_state())[Goods] = ToTimestamp(Now().AddMinutes(*dueIn));
        }

        // The first two ids do not regenerate and must be passed over without getting a due time
        // of their own.
        Run(RegenerateResourcesCommand::Create({Coins, KnownETs::FeatureCosmetics, Goods}));

        EXPECT_EQ(Balance(Goods), after);
        EXPECT_THAT(Record().regenerating_resource_state(),
                    ElementsAre(Pair(Goods, ResultOf(ToDateTime, Now().AddMinutes(nextDueIn)))));
    }
}

class ConversionTest : public ResourceCommandsTest {
protected:
    /// Each option is the inside of a JSON object, and is linear and paid in coins.
    static void SellGoods(const std::vector<std::string>& options) {
        std::vector<std::string> objects;
        for (const std::string& option : options) {
            objects.push_back(fmt::format(
                R"({{"entityTemplateId": 92653, "conversionType": "LinearResourceConversionStrategy", {}}})", option));
        }
        DefineGoods(fmt::format(R"("conversionOptions": [{}])", fmt::join(objects, ",")));
    }

    static std::optional<ResourceConversionOffer> Offer(int amount, int desired = Goods, int currency = Coins) {
        return ResourceConversionManager::GetResourcePrice(Player(), desired, amount, currency, Now());
    }
};

TEST_F(ConversionTest, PricesByTheCheapestOpenOptionWithItsTierFloorAndBestDiscount) {
    // The counter is never set in this test, so whatever carries this requirement stays closed.
    const std::string locked =
        R"("requirements": [{"requirementType": "CounterRequirement", "checkSubject": "key", "checkAmount": 1}])";
    const std::string floored = R"("conversionMultiplier": 0.5, "conversionFloor": 3)";
    const std::string tiered = R"("conversionMultiplier": 0.5, "multiplierTiers": [
        {"conversionMultiplier": 1, "conversionFloor": 2, "maxConvertedAmount": 10}, {"conversionMultiplier": 0.8, "maxConvertedAmount": 100}])";
    const std::string discounted = R"("conversionMultiplier": 1, "discounts": [
        {"discountPercentage": 0.1}, {"discountPercentage": 0.25}, {"discountPercentage": 0.2}, {"discountPercentage": 0.9, )" +
                                   locked + "}]";
    // Undiscounted prices are cut down to whole coins: 9 at 0.5 is 4.5 and costs 4, and the floor
    // lifts anything below 3. The tiers apply up to their maximum amount, so 11 is priced at 0.8
    // and 150, beyond both, at the base 0.5. The best open discount is 0.25, giving 7.5 and 22.5,
    // which become 8 and 22. With several options the cheapest wins: 1 unit costs 1 rather than 3,
    // and 30 cost 15 rather than 22.
    const struct {
        std::vector<std::string> Options;
        std::map<int, int> PriceByAmount;
    } cases[] = {
        {{floored}, {{0, 3}, {4, 3}, {7, 3}, {9, 4}}},
        {{tiered}, {{1, 2}, {10, 10}, {11, 8}, {150, 75}}},
        {{discounted}, {{10, 8}, {30, 22}}},
        {{floored, discounted, locked}, {{1, 1}, {30, 15}}},
    };
    for (const auto& [options, priceByAmount] : cases) {
        SellGoods(options);
        for (const auto& [amount, price] : priceByAmount) {
            EXPECT_EQ(Offer(amount).value().CurrencyToPayAmount, price) << amount << " by " << options.front();
        }
    }
}

TEST_F(ConversionTest, SaysWhyThereIsNoOffer) {
    SellGoods({R"("conversionMultiplier": 1)"});
    // Leaves room for 10 more units, so 11 is refused for overflow and 10 gets as far as the
    // search for a matching option. The largest int must be refused too, although adding it to 990
    // does not fit an int.
    SetBalance(Goods, 990);
    const struct {
        int Amount, Desired, Currency;
        const char* Error;
    } cases[] = {
        {-1, Goods, Coins, "Can't convert negative values -1"},
        {1, 7, Coins, "Couldn't find entity template by id 7"},
        {1, Goods, 7, "Couldn't find a using entity template by id 7"},
        {1, KnownETs::FeatureCosmetics, Coins, "Desired etid was not a resource 92692"},
        {11, Goods, Coins, "Purchasing this resource would cause the player to overflow 900001 11"},
        {INT_MAX, Goods, Coins, "Purchasing this resource would cause the player to overflow"},
        {1, Goods, KnownETs::FeatureCosmetics, "Source wasn't a resource 92692"},
        {10, Goods, ResourceEventTicket, "900001 could not be purchased with 92659"},
    };
    for (const auto& [amount, desired, currency, error] : cases) {
        EXPECT_FALSE(Offer(amount, desired, currency)) << error;
        EXPECT_TRUE(TookError(error)) << error;
    }
    // The lookups of the unknown id 7 log this on their own, besides the error that names the
    // reason.
    EXPECT_TRUE(TookError("Failed to find entity template"));

    // An option without a conversion type is a content mistake and throws, where the cases above
    // log an error and return no offer.
    DefineGoods(R"("conversionOptions": [{"entityTemplateId": 92653}])");
    EXPECT_THAT([] { Offer(1); },
                ThrowsMessage<std::exception>("Unsupported conversion type UnknownResourceConversionStrategy"));
}

TEST_F(ConversionTest, BuyingChargesThePriceAndUsesUpWhatEarnedTheDiscount) {
    SellGoods({R"("conversionMultiplier": 2, "discounts": [{"discountPercentage": 0.5, "requirements": [
        {"requirementType": "ResourceRequirement", "checkType": "GreaterThanOrEqualTo", "checkSubjectId": 92659, "checkAmount": 1}]}])"});
    SetBalance(Coins, 10);
    SetBalance(ResourceEventTicket, 1);
    // Ten units at 2 coins come to 20, and the discount halves that to 10. Both the price to pay
    // and the undiscounted one are in the offer.
    EXPECT_THAT(Offer(10).value(), FieldsAre(Goods, 10, Coins, 10, NotNull(), 20, true, 0));

    const CommandResult result = Run(ResourceConversionCommand::Create(
        {.CurrencyDesiredEtid = Goods, .CurrencyDesiredAmount = 10, .CurrencyToUseEtid = Coins, .Source = "test"}));

    // The ticket that met the discount's requirement is spent along with the coins, so the next
    // offer is at full price.
    EXPECT_THAT((std::array{Balance(Goods), Balance(Coins), Balance(ResourceEventTicket)}), ElementsAre(10, 0, 0));
    EXPECT_FALSE(Offer(10).value().IsDiscounted());
    const auto event = std::ranges::find_if(result.model_events(), &game::ModelEvent::has_currency_converted);
    ASSERT_NE(event, result.model_events().end());
    // Protobuf writes 64-bit integers as JSON strings, which is why the ids are quoted and the
    // amounts are not.
    EXPECT_EQ(
        ToProtoJson(event->currency_converted()),
        R"({"currencyDesiredEtid":"900001","currencyDesiredAmount":10,"currencyToUseEtid":"92653","currencyToUseAmount":10})");
}

TEST_F(ConversionTest, TheCommandRefusesWhatIsNotAProperPurchase) {
    SellGoods({R"("conversionMultiplier": 0.5)"});
    SetBalance(Coins, 4);
    // With 4 coins at 0.5 each: 1001 units exceed the maximum of 1000, 10 units cost 5, and 1 unit
    // comes to 0 after rounding down, which is refused rather than given away.
    const std::pair<int, const char*> cases[] = {
        {0, "Can't convert to non positive number"},
        {1001, "Couldn't convert resource 900001 1001"},
        {10, "Couldn't afford resource 900001 10"},
        {1, "Bad currency conversion amount returned 0 x 92653"},
    };
    for (const auto& [amount, refusal] : cases) {
        EXPECT_EQ(Refusal(ResourceConversionCommand::Create({.CurrencyDesiredEtid = Goods,
                                                             .CurrencyDesiredAmount = amount,
                                                             .CurrencyToUseEtid = Coins,
                                                             .Source = "test"})),
                  refusal);
    }
    // The amount of 1001 also logs the overflow from the price lookup. After the four refusals
    // nothing has been bought.
    EXPECT_TRUE(TookError("overflow"));
    EXPECT_EQ(Balance(Goods), 0);
}

} // namespace
} // namespace glimmer
