#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

/// The session's diary, sent to the trace service in batches. Any code on the main thread may write to it at any
/// time; what is written before `Configure` waits until then. A batch that cannot be delivered is lost.
namespace glimmer::Trace {

inline constexpr int LogModeNone = 0;
/// Traces a player's first session on this device.
inline constexpr int LogModeFirstSessionOnly = 1;
inline constexpr int LogModeAlways = 2;

/// Once a process: empties the queue, and from here on follows the frames, the app's pauses and its end. A restart of
/// the game calls it again, which keeps what is queued; answers whether this call started the trace.
bool Init();

/// Says who is playing, and whether this session is traced.
void Configure(int64_t appId, int64_t playerId, std::string appVersion, int logMode);

/// Takes the mode anew from the session's `GameSession::TraceMode`.
void OnOverridesLoaded();

/// Takes the session's `GameSession::TraceMode` as `Configure` takes it, for the same player and session: a new day's
/// configuration may switch the trace on or off, and the first-session mode keeps tracing only the player's first
/// session. Before `Configure` it does nothing, as `Configure` will take the mode.
void ReadModeAgain();

/// With `dedupe`, only the process's first line with that key (by default the message itself) is kept.
void Log(std::string message, bool dedupe = false, std::optional<std::string> dedupeKey = std::nullopt);

/// A line on the error channel.
void ErrorLog(std::string message);

/// Uploads lines of the local log at once, whatever the mode.
void ManualWrite(const std::vector<std::string>& lines);

/// Sends the queue without waiting for the frame, or for a batch that is on its way.
void FlushImmediate();

/// While set, a suspension and the return from it go unrecorded.
void SetSupressSuspend(bool val);

/// Set while a video ad is about to pause the application, so that the pause is not recorded as the player leaving.
/// The return from that pause clears it.
void SetBeginningAd(bool isBeginningAd);
bool IsBeginningAd();

} // namespace glimmer::Trace
