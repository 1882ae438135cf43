#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>

namespace glimmer::backend {

/// The chat frames that wait while the sockets hold more unread than they may: each player's in the order in which
/// they came, served one of each player's in turn. What they weigh in all, each with what keeping it costs, stays
/// within the bound. While there is room, any player's frame waits. Once there is none, a player who would hold no
/// more than an even share of the bound among the players who have frames waiting takes the room from the player who
/// holds the most, whose newest frames are dropped; the frame of a player past that share is dropped itself. So a
/// flood costs only its sender's frames, and another player's post finds room while an even share holds the largest
/// frame, as it does with the settings' bound and the sockets that the backend lets in.
class WaitingFrames {
public:
    using Clock = std::chrono::steady_clock;

    struct Frame {
        std::uint64_t connection = 0;
        std::string text;
        Clock::time_point since;
    };

    /// What became of a frame that came.
    struct Outcome {
        bool isWaiting = false;
        /// The frames of another player's that were dropped to make room for it, and whose they were.
        int othersDropped = 0;
        std::int64_t droppedFrom = 0;
    };

    explicit WaitingFrames(std::int64_t bound) : _bound(bound) {}

    bool IsEmpty() const { return _players.empty(); }
    /// What the frames weigh in all, and those of the player.
    std::int64_t Bytes() const { return _bytes; }
    std::int64_t BytesOf(std::int64_t player) const;

    Outcome Add(std::int64_t player, Frame frame);
    /// The frame whose turn it is; none when no frame waits.
    std::optional<Frame> Next();
    /// Forgets the frames that came on a socket that is gone.
    void DropConnection(std::uint64_t connection);
    bool HasAFrameWaitedSince(Clock::time_point time) const;

private:
    struct Queue {
        std::deque<Frame> frames;
        std::int64_t bytes = 0;
    };

    /// The text and what a waiting frame costs besides, so that empty frames count too.
    static std::int64_t Weight(const Frame& frame) {
        return static_cast<std::int64_t>(frame.text.size() + sizeof(Frame));
    }
    /// Changes what the player's frames weigh by `change`, and forgets the player once none is left.
    void Reweigh(std::map<std::int64_t, Queue>::iterator player, std::int64_t change);

    std::int64_t _bound;
    std::map<std::int64_t, Queue> _players;
    /// The players whose turn comes next first.
    std::deque<std::int64_t> _turns;
    /// The players by what their frames weigh, the heaviest last.
    std::set<std::pair<std::int64_t, std::int64_t>> _byWeight;
    std::int64_t _bytes = 0;
};

} // namespace glimmer::backend
