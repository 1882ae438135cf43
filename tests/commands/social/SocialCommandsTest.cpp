/*
 * Runs the commands for answering a team mate's request, claiming an answered one and founding a
 * team, and measures each by the change in the player's gems. Answers and claims carry a payload
 * of grants and a signature over it, which the fixture computes as the commands expect. The tests
 * cover repeated, wrongly signed and unreadable requests, the limit on remembered ones, and a cost
 * that the player cannot meet.
 */
#include "commands/social/SocialCommands.h"

#include "base/Environment.h"
#include "common/HashUtils.h"
#include "common/Text.h"
#include "support/game/CommandTest.h"

namespace glimmer::test {
namespace {

constexpr std::int64_t TeamMate = 77;
constexpr auto FiveGems =
    R"({"Grants": [{"grantType": "ResourceGrant", "grantAmount": 5, "grantSubjectId": "e_resource_gems"}]})";

class SocialCommands : public CommandTest {
protected:
    // The lower-case MD5 of payload, build version, request, owner and answerer, joined by dashes.
    // The order of the last two matters: swapped, they give another signature.
    static std::string Sign(std::string_view payload, std::string_view request, std::int64_t owner,
                            std::int64_t answerer) {
        return ToLower(HashUtils::CreateMD5(fmt::format(
            "{}-{}-{}-{}-{}", payload, Environment::Current->XCodeBuildVersion(), request, owner, answerer)));
    }

    /// The gems that the command paid.
    int GemsFrom(game::PlayerCommand command) {
        // The difference is negative when a command charges: a cost of 100 gives -100.
        const int before = Player().GetCoins(Now());
        Run(std::move(command));
        return Player().GetCoins(Now()) - before;
    }

    // The player answers a request that `owner` made, so the player's id is signed as the
    // answerer.
    int Answer(const std::string& request, std::int64_t owner = TeamMate, const std::string& payload = FiveGems) {
        return GemsFrom(
            RecordRequestClickedCommand::Create({.RequestId = request,
                                                 .PlayerId = owner,
                                                 .Payload = payload,
                                                 .Signature = Sign(payload, request, owner, Player().Id())}));
    }

    // The reverse of Answer: the player owns the request and `answerer` is the other side, so the
    // two ids change places in the signature.
    int Claim(const std::string& request, std::int64_t answerer) {
        return GemsFrom(
            RecordRequestClaimedCommand::Create({.RequestId = request,
                                                 .PlayerId = answerer,
                                                 .Payload = FiveGems,
                                                 .Signature = Sign(FiveGems, request, Player().Id(), answerer)}));
    }
};

TEST_F(SocialCommands, ARequestPaysOncePerOwner) {
    EXPECT_EQ(Answer("a"), 5);
    // Answers are remembered by request and owner together, here as "a-77", so the same request id
    // from another owner still pays.
    EXPECT_EQ(Answer("a", TeamMate + 1), 5);
    EXPECT_EQ(Answer("a"), 0);
    EXPECT_TRUE(TookError("Duplicate click for request a-77"));

    EXPECT_EQ(Claim("a", TeamMate), 5);
    // Claims are kept apart from answers, but a request is claimed once whoever answered it:
    // another answerer does not make it new.
    EXPECT_EQ(Claim("a", TeamMate + 1), 0);
    EXPECT_TRUE(TookError("Duplicate click"));
}

TEST_F(SocialCommands, ABadAnswerPaysNothingAndDoesNotUseTheRequestUp) {
    // Owner and answerer are swapped here, which would suit a claim but not an answer.
    const std::string signedForTheOwner = Sign(FiveGems, "a", Player().Id(), TeamMate);
    EXPECT_EQ(GemsFrom(RecordRequestClickedCommand::Create(
                  {.RequestId = "a", .PlayerId = TeamMate, .Payload = FiveGems, .Signature = signedForTheOwner})),
              0);
    EXPECT_TRUE(TookError("Hash check failed"));
    // This payload is signed correctly, so it passes the hash check and fails only when it is
    // parsed.
    EXPECT_EQ(Answer("a", TeamMate, "{"), 0);
    EXPECT_TRUE(TookError("Failed to parse clicker payload"));
    EXPECT_TRUE(TookError("Failed to parse grant list"));

    EXPECT_EQ(Answer("a"), 5);
}

TEST_F(SocialCommands, OnlyTheLatestRequestsAreRemembered) {
    // This makes 501 answers, one more than are kept, so request "0" drops out and can pay again
    // below. The payload "{}" parses but grants nothing, and still counts as an answer.
    for (int request = 0; request <= 500; ++request) {
        Answer(std::to_string(request), TeamMate, "{}");
    }
    EXPECT_EQ(Record().recent_requests_clicked_size(), 500);
    EXPECT_EQ(Answer("0"), 5);
}

TEST_F(SocialCommands, FoundingATeamIsChargedWhollyOrNotAtAll) {
    UseContent({R"({"entityTemplateId": "e_global_tuning", "components": {"globalTuning": {"teams": {"teamCreateCost": {
        "requirementType": "ResourceRequirement", "checkType": "GreaterThanOrEqualTo", "checkAmount": 100,
        "checkSubjectId": "e_resource_gems"
    }}}}})"});
    (*Record().mutable_wallet())[Etid("e_resource_gems")] = 199;
    // From 199 gems the first charge leaves 99, one short of the next, which is then refused
    // without taking any part of it.
    EXPECT_EQ(GemsFrom(RecordTeamCreatedCommand::Create()), -100);
    EXPECT_EQ(Refusal(RecordTeamCreatedCommand::Create()), "Failed to charge - couldn't meet requirements");
    EXPECT_TRUE(TookError("Failed to assess costs"));
    EXPECT_EQ(Player().GetCoins(Now()), 99);
}

} // namespace
} // namespace glimmer::test
