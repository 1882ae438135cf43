/*
 * Holds each player's frames in a queue and keeps three views of them in step: the queues by
 * player, the order of turns, and the players ordered by weight. Add, Next and DropConnection
 * first change a queue's frames and then call Reweigh, which alone adjusts the byte counts and
 * forgets a player whose queue has emptied. A player therefore has an entry only while a frame of
 * theirs waits, and the others rely on that when they take a front or back frame unchecked.
 */
#include "backend/http/WaitingFrames.h"

#include <algorithm>

namespace glimmer::backend {

std::int64_t WaitingFrames::BytesOf(std::int64_t player) const {
    const auto found = _players.find(player);
    return found == _players.end() ? 0 : found->second.bytes;
}

WaitingFrames::Outcome WaitingFrames::Add(std::int64_t player, Frame frame) {
    const std::int64_t weight = Weight(frame);
    const std::int64_t held = BytesOf(player);
    // Counts the arriving player even when none of their frames waits yet, so the divisor is at
    // least 1: with a bound of 900 and two others waiting, the share is 300.
    const auto players = static_cast<std::int64_t>(_players.size() + (_players.contains(player) ? 0 : 1));
    Outcome outcome;
    if (_bytes + weight > _bound) {
        if (held + weight > _bound / players) {
            return outcome;
        }
        // The others hold more than the rest of the bound, and so the heaviest of them more than this player's
        // share, which is more than this player will hold.
        while (_bytes + weight > _bound) {
            const auto heaviest = _players.find(std::prev(_byWeight.end())->second);
            const std::int64_t dropped = Weight(heaviest->second.frames.back());
            outcome.droppedFrom = heaviest->first;
            ++outcome.othersDropped;
            heaviest->second.frames.pop_back();
            // This may erase the player, so each pass looks up the heaviest afresh.
            Reweigh(heaviest, -dropped);
        }
    }
    const auto [queue, isNew] = _players.try_emplace(player);
    if (isNew) {
        _turns.push_back(player);
    }
    queue->second.frames.push_back(std::move(frame));
    Reweigh(queue, weight);
    outcome.isWaiting = true;
    return outcome;
}

std::optional<WaitingFrames::Frame> WaitingFrames::Next() {
    if (_turns.empty()) {
        return std::nullopt;
    }
    const auto player = _players.find(_turns.front());
    _turns.pop_front();
    Frame next = std::move(player->second.frames.front());
    player->second.frames.pop_front();
    if (!player->second.frames.empty()) {
        _turns.push_back(player->first);
    }
    // Comes last, since it may invalidate `player`.
    Reweigh(player, -Weight(next));
    return next;
}

void WaitingFrames::DropConnection(std::uint64_t connection) {
    for (auto player = _players.begin(); player != _players.end();) {
        // Taken beforehand, because Reweigh may erase the current entry.
        const auto next = std::next(player);
        std::int64_t dropped = 0;
        std::erase_if(player->second.frames, [&](const Frame& frame) {
            dropped += frame.connection == connection ? Weight(frame) : 0;
            return frame.connection == connection;
        });
        if (dropped > 0) {
            Reweigh(player, -dropped);
        }
        player = next;
    }
}

bool WaitingFrames::HasAFrameWaitedSince(Clock::time_point time) const {
    // Frames are appended on arrival, so the front one has waited longest.
    return std::ranges::any_of(_players,
                               [time](const auto& entry) { return entry.second.frames.front().since <= time; });
}

void WaitingFrames::Reweigh(std::map<std::int64_t, Queue>::iterator player, std::int64_t change) {
    Queue& queue = player->second;
    // The old weight is part of the key, so this must precede the change; for a new player it
    // finds nothing.
    _byWeight.erase({queue.bytes, player->first});
    queue.bytes += change;
    _bytes += change;
    if (!queue.frames.empty()) {
        _byWeight.emplace(queue.bytes, player->first);
        return;
    }
    std::erase(_turns, player->first);
    _players.erase(player);
}

} // namespace glimmer::backend
