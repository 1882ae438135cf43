/*
 * Covers the album event commands: cards and popups marked as seen, the pack wheel, reminders near
 * the end, and stars exchanged for packs. The fixture narrows the dates of an existing album and
 * then sets up the event manager, which decides which album is active. Tests move the clock with
 * PassTime relative to the album's start or end, run a command and read the album's state. Opening
 * a pack can itself add stars, so balance checks subtract DuplicateStarsOf before comparing.
 */
#include "commands/album/AlbumCommands.h"

#include "commands/album/AlbumRules.h"
#include "common/Timestamps.h"
#include "content/KnownETs.h"
#include "game/album/AlbumEventManager.h"
#include "support/game/CommandTest.h"
#include "support/game/Grants.h"

namespace glimmer {
namespace {

using namespace testing;

constexpr char Album[] = "e_album_event_pond";

/// The real album, ending two weeks after the test's start.
class AlbumCommandTest : public test::CommandTest {
protected:
    AlbumCommandTest() {
        // Only the two dates are given here; pages, cards and rewards come from the album content
        // already loaded.
        UseContent({R"({"entityTemplateId": "e_album_event_pond", "components": {"albumEvent": {
            "startCalendarDate": {"year": 2026, "month": 3, "day": 1, "type": "DateType_Utc"},
            "endCalendarDate": {"year": 2026, "month": 3, "day": 25, "hour": 12, "type": "DateType_Utc"}}}})"});
        // The manager is set up after the content, so it starts with the album's new dates in
        // place.
        ServiceLocator::AlbumEventManager.Emplace();
    }

    static int AlbumEtid() { return Etid(Album); }
    // The album's entry must exist, so call this only after a command, a grant or the test itself
    // has made one.
    static const game::AlbumEventState& State() { return Record().album_state().album_event_states().at(AlbumEtid()); }
    static int Card(std::string_view name) { return Etid(fmt::format("e_album_card_{}", name)); }
    static const game::AlbumEventSubcategory& Page(int index) {
        return Template(Album).components().album_event().album_subcategories(index);
    }
    static DateTime End() { return AlbumEventManager::EndOf(Template(Album).components().album_event()); }
    /// The stars that the duplicates of the packs in the result added.
    static int DuplicateStarsOf(const CommandResult& result) {
        // A pack's cards are nested under its grant, and each card's metadata tells whether it was
        // a duplicate. Only those add their star amount, so a pack of new cards gives 0.
        int stars = 0;
        for (const game::Grant& pack : result.generic_grants_command_result().grants()) {
            for (const game::Grant& card : pack.nested_grants()) {
                if (AlbumEventManager::AlbumCardGrantMetaData::FromJson(card.meta_data()).IsDuplicate) {
                    stars += Player()
                                 .RequireEntityTemplate(card.grant_subject_id())
                                 .components()
                                 .album_card()
                                 .stars_amount();
                }
            }
        }
        return stars;
    }
};

TEST_F(AlbumCommandTest, SeeingAPageClearsTheMarksOfItsOwnedCardsOnly) {
    // Pip and tadwick lie on the first page and zippa on the second, so one call for page 0 has to
    // split them.
    for (const int card : {Card("pip"), Card("tadwick"), Card("zippa")}) {
        Player().GrantAlbumCard(card, AlbumEtid());
    }

    Run(AlbumCardsNewCardsSeenCommand::Create({.AlbumEventEtid = AlbumEtid(), .AlbumEventSubcategory = Page(0)}));

    EXPECT_FALSE(State().owned_cards().at(Card("pip")).is_new());
    EXPECT_FALSE(State().owned_cards().at(Card("tadwick")).is_new());
    EXPECT_TRUE(State().owned_cards().at(Card("zippa")).is_new()) << "it lies on the second page";
    EXPECT_THAT(State().owned_cards(), SizeIs(3)) << "the page's other cards are not added";

    // The page is left at its default here, which the command takes as the whole album.
    Run(AlbumCardsNewCardsSeenCommand::Create({.AlbumEventEtid = AlbumEtid()}));
    EXPECT_FALSE(State().owned_cards().at(Card("zippa")).is_new()) << "without a page, every card counts as seen";
}

TEST_F(AlbumCommandTest, AnyCommandCreatesTheStateWithTheWheelDueAtOnce) {
    Run(AlbumEventIntroPopupSeenCommand::Create({.AlbumEventEtid = AlbumEtid()}));

    EXPECT_TRUE(State().event_intro_popup_seen());
    // A due time equal to the present means that a new state does not make the player wait for the
    // first spin.
    EXPECT_EQ(ToDateTime(State().next_album_pack_wheel_spin_available_time()), Now());
}

TEST_F(AlbumCommandTest, TheWheelRestsTwoHoursAfterItsLastUse) {
    Run(AlbumEventAlbumPackPrizeWheelUsedCommand::Create({.AlbumEventEtid = AlbumEtid()}));
    PassTime(1h);
    // This use falls inside the two hours started by the first. The wait is counted afresh from
    // here, so the wheel is due three hours after the first use, not two.
    Run(AlbumEventAlbumPackPrizeWheelUsedCommand::Create({.AlbumEventEtid = AlbumEtid()}));

    EXPECT_EQ(ToDateTime(State().next_album_pack_wheel_spin_available_time()), Now().AddHours(2));
}

TEST_F(AlbumCommandTest, TheReminderMarksTheLastWeekOrTheEnd) {
    struct Case {
        TimeSpan BeforeEnd;
        bool Weekly;
        bool Ended;
    };
    // One second more than seven days is too early for a mark, exactly seven days sets the weekly
    // one, and the end itself sets only the other. The cases run from far to near because the
    // clock moves forward between them.
    const std::vector<Case> cases{{TimeSpan::FromDays(7) + TimeSpan::FromSeconds(1), false, false},
                                  {TimeSpan::FromDays(7), true, false},
                                  {TimeSpan::Zero(), false, true}};
    for (const Case& c : cases) {
        // Without this, a mark set in one case would still be there in the next.
        Record().clear_album_state();
        PassTime(Seconds((End() - c.BeforeEnd - Now()).TotalSeconds()));
        SCOPED_TRACE(c.BeforeEnd.TotalSeconds());

        Run(AlbumEventReminderSeenCommand::Create({.AlbumEventEtid = AlbumEtid()}));

        EXPECT_EQ(State().weekly_reminder_seen(), c.Weekly);
        EXPECT_EQ(State().end_reminder_seen(), c.Ended);
    }
    // The id belongs to a real template that has no album event, so the command refuses it.
    EXPECT_THAT(Refusal(AlbumEventReminderSeenCommand::Create({.AlbumEventEtid = KnownETs::Coins})),
                HasSubstr("No album event"));
}

TEST_F(AlbumCommandTest, AStarsExchangeTakesTheCostAndOpensItsPackIntoTheFinishedEvent) {
    // Owning pip beforehand means the pack may turn up a duplicate of it.
    Player().GrantAlbumCard(Card("pip"), AlbumEtid());
    (*Record().mutable_album_state()->mutable_album_event_states())[AlbumEtid()].set_stars_for_exchange_amount(30);
    // An hour after the end no album is active, so the pack can find its event only through the id
    // in the command.
    PassTime(Seconds((End() - Now()).TotalSeconds() + 3600));
    ASSERT_EQ(ServiceLocator::AlbumEventManager->GetActiveAlbumEvent(), nullptr);

    const game::CardStarsExchangeDefinition offer = Player().Tuning().stars_exchange_definitions(1);
    const CommandResult result = Run(AlbumEventStarsExchangePackClaim::Create(
        {.AlbumEventEtid = AlbumEtid(), .CardStarsExchangeDefinition = offer}));

    // The balance is 30 less the cost plus any stars from duplicates; taking those off leaves a
    // figure that does not depend on the cards drawn.
    EXPECT_EQ(State().stars_for_exchange_amount() - DuplicateStarsOf(result), 30 - offer.stars_cost());
    const auto& grants = result.generic_grants_command_result().grants();
    ASSERT_THAT(grants, SizeIs(1));
    EXPECT_EQ(grants[0].grant_type(), game::AlbumCardPackGrant);
    EXPECT_EQ(AlbumEventManager::AlbumCardPackGrantMetaData::FromJson(grants[0].meta_data()).EventEtid, AlbumEtid());

    // This offer has a cost but no reward, so it takes one star and grants nothing.
    const CommandResult empty = Run(AlbumEventStarsExchangePackClaim::Create(
        {.AlbumEventEtid = AlbumEtid(),
         .CardStarsExchangeDefinition = ParseProtoJson<game::CardStarsExchangeDefinition>(R"({"starsCost": 1})")}));
    EXPECT_THAT(empty.generic_grants_command_result().grants(), IsEmpty());
    // The duplicates still come from the first result, because the second claim opened no pack.
    // One more star is gone, so 30 becomes 29.
    EXPECT_EQ(State().stars_for_exchange_amount() - DuplicateStarsOf(result), 29 - offer.stars_cost());
}

/// A second album, after the pond in content order, whose window opened earlier and closes while the pond's is open.
constexpr char OverlappingAlbum[] = R"({"entityTemplateId": "e_album_event_meadow", "tags": ["AlbumEvent"],
    "components": {"albumEvent": {"eventEtid": "e_album_event_meadow", "name": "Meadow",
        "startCalendarDate": {"year": 2026, "month": 3, "day": 1, "type": "DateType_Utc"},
        "endCalendarDate": {"year": 2026, "month": 3, "day": 20, "type": "DateType_Utc"},
        "albumSubcategories": [{"name": "Clover", "cardEtids": ["e_album_card_pip", "e_album_card_zippa"],
            "subcategoryCompletionReward": {"grantType": "ResourceGrant", "grantAmount": 5,
                                            "grantSubjectId": "e_resource_coins"}}]}}})";

TEST_F(AlbumCommandTest, TheAlbumThePlayerStartedOnStaysTheOneThatPacksFillUntilItsEnd) {
    // Moving the pond's start to 12 March leaves the meadow as the only open album at first. Their
    // windows then overlap until the meadow closes on 20 March.
    UseContent({OverlappingAlbum, R"({"entityTemplateId": "e_album_event_pond", "components": {"albumEvent": {
        "startCalendarDate": {"year": 2026, "month": 3, "day": 12, "type": "DateType_Utc"}}}})"});
    GivePlayer(R"({"playerStats": {"gamesPlayed": 20}})");
    const int meadow = Etid("e_album_event_meadow");
    // Returns 0 when no album is active, so it can be compared directly with an id.
    const auto activeEvent = [] {
        const game::AlbumEventComponent* event = ServiceLocator::AlbumEventManager->GetActiveAlbumEvent();
        return event ? event->event_etid() : 0;
    };
    // Fills the balance to 100 before the exchange so that the stars do not decide the outcome,
    // then reads the album id from the pack's metadata. No grant gives 0, which matches no album.
    const auto packWentInto = [](int albumEtid) {
        (*Record().mutable_album_state()->mutable_album_event_states())[albumEtid].set_stars_for_exchange_amount(100);
        const CommandResult result = Run(AlbumEventStarsExchangePackClaim::Create(
            {.AlbumEventEtid = albumEtid,
             .CardStarsExchangeDefinition = Player().Tuning().stars_exchange_definitions(0)}));
        const auto& grants = result.generic_grants_command_result().grants();
        return grants.empty()
                   ? 0
                   : AlbumEventManager::AlbumCardPackGrantMetaData::FromJson(grants[0].meta_data()).EventEtid;
    };
    ASSERT_EQ(activeEvent(), meadow) << "the pond has not begun";
    // Running a command for the meadow gives it a state in the record, and that makes it the album
    // the player has started on.
    Run(AlbumEventIntroPopupSeenCommand::Create({.AlbumEventEtid = meadow}));

    // Both windows are open now, and the pond comes first in content order.
    PassTime(Seconds((AlbumEventManager::StartOf(Template(Album).components().album_event()) - Now()).TotalSeconds()));
    // Content order alone would pick the pond, so this answer must come from the earlier choice.
    EXPECT_EQ(activeEvent(), meadow);
    EXPECT_EQ(packWentInto(meadow), meadow) << "packs fill the album that the tab shows";
    EXPECT_TRUE(AlbumRules::IsShown(Player(), Now())) << "the duel's packs go on while the meadow's album shows";

    Restart();
    // The new manager has no memory of the earlier calls, so the choice has to come from the
    // player's record.
    ServiceLocator::AlbumEventManager.Emplace();
    EXPECT_EQ(activeEvent(), meadow) << "a restart keeps the choice";
    EXPECT_EQ(packWentInto(meadow), meadow);

    // One second past the meadow's end its window is surely closed, while the pond stays open
    // until 25 March.
    PassTime(Seconds(
        (AlbumEventManager::EndOf(Template("e_album_event_meadow").components().album_event()) - Now()).TotalSeconds() +
        1));
    EXPECT_EQ(activeEvent(), AlbumEtid()) << "after its end the running pond takes over";
    EXPECT_EQ(packWentInto(AlbumEtid()), AlbumEtid());
    // The stored id moves to the pond as well, so the record agrees with what the manager reports.
    EXPECT_EQ(Record().album_state().running_event_etid(), AlbumEtid());
}

TEST_F(AlbumCommandTest, AnOfferTheStarsDoNotCoverTradesNothingAndPaysNothing) {
    struct Case {
        int Balance;
        int Cost;
        bool Trades;
        int Charged;
    };
    // A balance of 9 or 0 does not cover 10, while exactly 10 does. A cost of -3 still trades but
    // charges 0, so a negative cost cannot add stars.
    const std::vector<Case> cases{{9, 10, false, 0}, {0, 10, false, 0}, {10, 10, true, 10}, {5, -3, true, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(fmt::format("{} stars, cost {}", c.Balance, c.Cost));
        // Clearing the album also removes the cards of earlier cases, which the check for an empty
        // collection depends on.
        Record().clear_album_state();
        (*Record().mutable_album_state()->mutable_album_event_states())[AlbumEtid()].set_stars_for_exchange_amount(
            c.Balance);
        game::CardStarsExchangeDefinition offer = Player().Tuning().stars_exchange_definitions(0);
        offer.set_stars_cost(c.Cost);

        const CommandResult result = Run(AlbumEventStarsExchangePackClaim::Create(
            {.AlbumEventEtid = AlbumEtid(), .CardStarsExchangeDefinition = offer}));

        EXPECT_EQ(AlbumEventStarsExchangePackClaim::WasRefused(result), !c.Trades);
        EXPECT_THAT(result.generic_grants_command_result().grants(), SizeIs(c.Trades ? 1 : 0));
        EXPECT_EQ(State().owned_cards().empty(), !c.Trades) << "a pack opens only on a trade";
        // A refused offer must leave the balance as it was. After a trade only the charge is
        // missing: 10 less 10 gives 0, and 5 less 0 gives 5.
        EXPECT_EQ(State().stars_for_exchange_amount() - DuplicateStarsOf(result), c.Balance - c.Charged);
    }
}

TEST_F(AlbumCommandTest, AClaimRunAgainPaysItsPackOnce) {
    // The balance equals the cost exactly, so one claim uses it up.
    const game::CardStarsExchangeDefinition offer = Player().Tuning().stars_exchange_definitions(1);
    (*Record().mutable_album_state()->mutable_album_event_states())[AlbumEtid()].set_stars_for_exchange_amount(
        offer.stars_cost());
    const game::PlayerCommand claim =
        AlbumEventStarsExchangePackClaim::Create({.AlbumEventEtid = AlbumEtid(), .CardStarsExchangeDefinition = offer});

    const CommandResult first = Run(claim);
    const int afterFirst = State().stars_for_exchange_amount();
    const size_t cards = State().owned_cards().size();
    // The price took the whole balance, so whatever is left came from the pack's duplicates.
    ASSERT_EQ(afterFirst, DuplicateStarsOf(first));
    // This is a precondition rather than a result: the second claim is refused only while the
    // balance is below the cost.
    ASSERT_LT(afterFirst, offer.stars_cost()) << "the pack's duplicates would pay for a second one";

    // The very same command object runs again, and nothing in it differs from the first time; the
    // remaining balance is what stops it.
    const CommandResult again = Run(claim);

    EXPECT_TRUE(AlbumEventStarsExchangePackClaim::WasRefused(again));
    EXPECT_EQ(State().stars_for_exchange_amount(), afterFirst) << "never below zero";
    EXPECT_EQ(State().owned_cards().size(), cards) << "the pack is paid once";
}

} // namespace
} // namespace glimmer
