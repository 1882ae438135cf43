#include "backend/http/WaitingFrames.h"

#include <gmock/gmock.h>

namespace glimmer::backend {
namespace {

using testing::ElementsAre;

/// A frame of that many bytes on the connection, the waiting cost of a frame aside.
WaitingFrames::Frame FrameOf(std::int64_t bytes, std::uint64_t connection = 1) {
    return {connection, std::string(static_cast<std::size_t>(bytes), 'x'), WaitingFrames::Clock::now()};
}

constexpr std::int64_t Cost = sizeof(WaitingFrames::Frame);

/// The connections of the frames in the order in which they are served.
std::vector<std::uint64_t> Served(WaitingFrames& waiting) {
    std::vector<std::uint64_t> served;
    while (const auto next = waiting.Next()) {
        served.push_back(next->connection);
    }
    return served;
}

TEST(WaitingFrames, APlayerPastTheirShareLosesTheirNewestFramesToAnotherPlayersAndNoOneElse) {
    WaitingFrames waiting(10 * (100 + Cost));
    for (std::uint64_t frame = 1; frame <= 10; ++frame) {
        EXPECT_TRUE(waiting.Add(1, FrameOf(100, frame)).isWaiting) << "alone, a flooder may fill the room";
    }
    EXPECT_FALSE(waiting.Add(1, FrameOf(100, 11)).isWaiting);

    const WaitingFrames::Outcome post = waiting.Add(2, FrameOf(150, 20));
    EXPECT_TRUE(post.isWaiting);
    EXPECT_EQ(post.othersDropped, 2);
    EXPECT_EQ(post.droppedFrom, 1);
    EXPECT_TRUE(waiting.Add(3, FrameOf(100, 30)).isWaiting);
    EXPECT_EQ(waiting.BytesOf(1), 7 * (100 + Cost));
    EXPECT_LE(waiting.Bytes(), 10 * (100 + Cost));

    // Past an even share of the room, a player's own frame is the one dropped.
    EXPECT_TRUE(waiting.Add(2, FrameOf(100, 21)).isWaiting);
    EXPECT_FALSE(waiting.Add(2, FrameOf(900, 22)).isWaiting);
    EXPECT_EQ(waiting.BytesOf(3), 100 + Cost);
    EXPECT_THAT(Served(waiting), ElementsAre(1, 20, 30, 2, 21, 3, 4, 5, 6));
    EXPECT_TRUE(waiting.IsEmpty());
    EXPECT_EQ(waiting.Bytes(), 0);
}

TEST(WaitingFrames, EmptyFramesCountAndAClosedSocketsFramesAreForgotten) {
    WaitingFrames waiting(4 * Cost);
    for (int frame = 0; frame < 4; ++frame) {
        EXPECT_TRUE(waiting.Add(1, FrameOf(0, 7)).isWaiting);
    }
    EXPECT_FALSE(waiting.Add(1, FrameOf(0, 7)).isWaiting);

    waiting.DropConnection(7);
    EXPECT_TRUE(waiting.IsEmpty());
    EXPECT_EQ(waiting.Bytes(), 0);
    EXPECT_TRUE(waiting.Add(2, FrameOf(0, 8)).isWaiting);
    EXPECT_TRUE(waiting.Add(1, FrameOf(0, 9)).isWaiting);
    EXPECT_THAT(Served(waiting), ElementsAre(8, 9));
}

} // namespace
} // namespace glimmer::backend
