#include "backend/http/AnswerQueue.h"
#include "backend/http/AnswerWriter.h"
#include "backend/http/Gate.h"

#include <gmock/gmock.h>

#include <optional>
#include <string>
#include <vector>

namespace glimmer::backend {
namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::IsEmpty;

const std::string Address = "198.51.100.7";

/// A gate whose room for what is unsent is as given, and a queue of one client's answers in it.
struct Fixture {
    explicit Fixture(std::int64_t unsentRoom = 32 << 20)
        : gate(WebLimits{.MaxUnsentBytes = unsentRoom}, [] { return std::chrono::nanoseconds(0); }),
          queue(std::make_unique<AnswerQueue>(gate, Address)) {}

    /// A whole request that holds its bytes, as the connection has it hold them before its answer is asked for.
    AnswerQueue::Ticket Request(std::int64_t bytes, bool isHead = false) {
        EXPECT_TRUE(gate.Reserve(Address, bytes));
        EXPECT_TRUE(gate.Hold(Address, bytes));
        return queue->Add({.held = bytes, .isHead = isHead});
    }
    /// The bodies of the answers that are ready to leave, and what each said of the connection, in order.
    std::vector<std::string> Leave() {
        std::vector<std::string> left;
        while (std::optional<AnswerQueue::Ready> ready = queue->TakeReady()) {
            const std::int64_t size = std::ssize(ready->head) + std::ssize(ready->response.body);
            heads.push_back(ready->head);
            left.push_back(ready->response.body + (ready->isLast ? " (last)" : ""));
            sizes.push_back(size);
        }
        return left;
    }

    Gate gate;
    std::unique_ptr<AnswerQueue> queue;
    /// The heads and the sizes of the answers that have left.
    std::vector<std::string> heads;
    std::vector<std::int64_t> sizes;
};

TEST(AnswerQueue, HandsTheAnswersOnInTheirRequestsOrderWhateverTheOrderInWhichTheyAreMade) {
    Fixture f;
    const std::vector<AnswerQueue::Ticket> tickets{f.Request(100), f.Request(200), f.Request(300), f.Request(400)};
    struct Step {
        std::size_t answered;
        std::vector<std::string> left;
        /// What the requests still hold of the gate's bytes: those whose answers have not left.
        std::int64_t held;
    };
    const std::vector<Step> steps{
        {.answered = 2, .left = {}, .held = 1000},
        {.answered = 0, .left = {"0"}, .held = 900},
        {.answered = 3, .left = {}, .held = 900},
        {.answered = 1, .left = {"1", "2", "3"}, .held = 0},
    };
    std::int64_t unsent = 0;
    for (const Step& step : steps) {
        const std::string body = std::to_string(step.answered);
        EXPECT_TRUE(f.queue->Answer(tickets[step.answered], {Status::Ok, body}));
        unsent += std::ssize(AnswerHead({Status::Ok, body}, false)) + std::ssize(body);
        EXPECT_THAT(f.Leave(), ElementsAreArray(step.left)) << "answered " << step.answered;
        EXPECT_EQ(f.gate.BufferedBytes(), step.held) << "answered " << step.answered;
        // What is made holds its room for what is unsent until the system has taken it, whether it has left or not.
        EXPECT_EQ(f.gate.UnsentBytes(), unsent);
        EXPECT_EQ(f.queue->Unsent(), unsent);
    }
    EXPECT_TRUE(f.queue->IsEmpty());
    for (std::size_t i = 0; i < tickets.size(); ++i) {
        EXPECT_EQ(f.heads[i], AnswerHead({Status::Ok, std::to_string(i)}, false));
    }
    // A ticket that has left, or that never was, has no place.
    EXPECT_FALSE(f.queue->Answer(tickets[0], {Status::Ok, "again"}));
    EXPECT_FALSE(f.queue->Answer(99, {Status::Ok, "none"}));
    EXPECT_FALSE(f.queue->Reserve(99, 10));
    EXPECT_THAT(f.Leave(), IsEmpty());

    // The system takes what was handed on a part at a time, and its room is given back as it does.
    for (const std::int64_t size : f.sizes) {
        f.queue->Sent(size);
        unsent -= size;
        EXPECT_EQ(f.gate.UnsentBytes(), unsent);
    }
    EXPECT_EQ(f.gate.UnsentBytes(), 0);
    // What the system takes beyond the answers' room, as a chat's frames or a word that held none, frees nothing more.
    f.queue->Sent(10);
    EXPECT_EQ(f.gate.UnsentBytes(), 0);
    EXPECT_EQ(f.queue->Unsent(), 0);
}

TEST(AnswerQueue, AnswerThatFindsNoRoomIsRefusedAfterThoseBeforeItAndClosesTheConnection) {
    // Room for the first answer and its reservation, not for the second's body.
    Fixture f(/*unsentRoom=*/2000);
    const AnswerQueue::Ticket first = f.Request(10);
    const AnswerQueue::Ticket second = f.Request(20);
    const AnswerQueue::Ticket third = f.Request(30, /*isHead=*/true);
    EXPECT_TRUE(f.queue->Reserve(second, 300));
    EXPECT_FALSE(f.queue->Reserve(third, 5000)) << "more than the whole room";
    EXPECT_TRUE(f.queue->Answer(second, {Status::Ok, std::string(3000, 'x')}));
    EXPECT_THAT(f.Leave(), IsEmpty()) << "the refusal waits for the answer before it";
    EXPECT_TRUE(f.queue->Answer(first, {Status::Ok, "first"}));
    EXPECT_TRUE(f.queue->Answer(third, {Status::Ok, "third"}));
    EXPECT_THAT(f.Leave(), ElementsAre("first", "The server is busy (last)", "")) << "a HEAD's answer has no body";
    EXPECT_THAT(f.heads[1], testing::StartsWith("HTTP/1.1 503 "));
    EXPECT_THAT(f.heads[1], testing::HasSubstr("Connection: close\r\n"));
    EXPECT_THAT(f.heads[2], testing::HasSubstr("Content-Length: 5\r\n")) << "but the length of what a GET would have";
    // The refusal holds its own size, not the reservation that it replaced, nor the body that found no room, and it
    // holds it even past the bound, as it must be written.
    std::int64_t all = 0;
    for (const std::int64_t size : f.sizes) {
        all += size;
    }
    EXPECT_EQ(f.gate.UnsentBytes(), all);
    EXPECT_EQ(f.gate.BufferedBytes(), 0);
}

TEST(AnswerQueue, ReservedRoomIsTheAnswersOwnAndWhatItDoesNotUseIsGivenBack) {
    struct Case {
        std::int64_t reserved;
        std::size_t body;
    };
    for (const Case c : {Case{.reserved = 5000, .body = 100}, Case{.reserved = 50, .body = 1000}}) {
        Fixture f;
        const AnswerQueue::Ticket ticket = f.Request(10);
        EXPECT_TRUE(f.queue->Reserve(ticket, c.reserved));
        EXPECT_EQ(f.gate.UnsentBytes(), c.reserved);
        const Response response{Status::Ok, std::string(c.body, 'y')};
        EXPECT_TRUE(f.queue->Answer(ticket, response));
        const std::int64_t size = std::ssize(AnswerHead(response, false)) + std::ssize(response.body);
        EXPECT_EQ(f.gate.UnsentBytes(), size) << "reserved " << c.reserved;
        EXPECT_EQ(f.queue->Unsent(), size);
    }
}

TEST(AnswerQueue, GivesBackAllThatItHoldsWhenItGoes) {
    Fixture f;
    const AnswerQueue::Ticket answered = f.Request(100);
    const AnswerQueue::Ticket reserved = f.Request(200);
    f.Request(300);
    EXPECT_TRUE(f.queue->Answer(answered, {Status::Ok, "made"}));
    EXPECT_TRUE(f.queue->Reserve(reserved, 700));
    EXPECT_TRUE(f.queue->HoldUnsent(25, /*isBounded=*/true));
    EXPECT_GT(f.gate.UnsentBytes(), 700);
    EXPECT_EQ(f.gate.BufferedBytes(), 600);
    f.queue.reset();
    EXPECT_EQ(f.gate.UnsentBytes(), 0);
    EXPECT_EQ(f.gate.BufferedBytes(), 0);
    EXPECT_TRUE(f.gate.Reserve(Address, WebLimits{}.MaxBufferedBytesPerAddress))
        << "what the requests announced is given back too";

    Fixture dropped;
    EXPECT_TRUE(dropped.queue->HoldUnsent(25, /*isBounded=*/false));
    dropped.queue->DropUnsent();
    EXPECT_EQ(dropped.gate.UnsentBytes(), 0);
    EXPECT_EQ(dropped.queue->Unsent(), 0);
}

TEST(AnswerQueue, ServesARequestOnlyOnceTheAnswersBeforeItHaveLeftAndNoMoreThanAPieceIsUnsent) {
    Fixture f;
    const AnswerQueue::Ticket first = f.Request(10);
    const AnswerQueue::Ticket second = f.Request(10);
    int served = 0;
    f.queue->Wait(first, [&] { served = 1; });
    f.queue->Wait(second, [&] { served = 2; });
    ASSERT_TRUE(f.queue->MayServe());
    f.queue->TakeServe()();
    EXPECT_EQ(served, 1);
    EXPECT_FALSE(f.queue->MayServe()) << "the first's answer has not left";
    EXPECT_TRUE(f.queue->Answer(first, {Status::Ok, std::string(AnswerWriter::PieceBytes, 'z')}));
    EXPECT_FALSE(f.queue->MayServe()) << "the first's answer is ready but has not left";
    EXPECT_THAT(f.Leave(), testing::SizeIs(1));
    EXPECT_FALSE(f.queue->MayServe()) << "more than a piece of it is unsent";
    f.queue->Sent(f.sizes[0] - AnswerWriter::PieceBytes);
    ASSERT_TRUE(f.queue->MayServe()) << "a piece of it is unsent";
    f.queue->TakeServe()();
    EXPECT_EQ(served, 2);
    EXPECT_FALSE(f.queue->MayServe()) << "none waits";
}

} // namespace
} // namespace glimmer::backend
