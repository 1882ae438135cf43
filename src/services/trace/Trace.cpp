/*
 * Collects diary lines in a queue in memory and posts them to the trace service in batches. The
 * Trace functions are a thin front for a single Tracer: Init starts a flow that flushes the queue
 * each frame while no post is in flight, and Configure names the player and decides whether lines
 * are sent. Lines logged before Configure wait in the queue and go out under the player it names.
 * Errors are queued even with logging off, and a suspension or exit flushes without waiting for
 * the next frame.
 */
#include "services/trace/Trace.h"

#include "base/GameConstants.h"
#include "base/GameSession.h"
#include "base/GameState.h"
#include "base/ServiceLocator.h"
#include "base/logging/Tracing.h"
#include "common/Random.h"
#include "common/Text.h"
#include "common/http/HttpRequestManager.h"
#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/Flows.h"
#include "engine/core/Logger.h"
#include "engine/core/Preferences.h"
#include "engine/core/ScopeGuard.h"
#include "engine/core/Waits.h"
#include "platform/Device.h"
#include "services/ServiceCommand.h"

#include <deque>

namespace glimmer {
namespace {

constexpr Logger LocalLog{"Trace"};

/// A return after longer than this is a new session, which start-up has not configured.
constexpr double LongestSuspensionSeconds = 600;
constexpr int UploadEntryLimit = 34'999;
/// Errors are queued even while nothing is sent. The oldest lines make way.
constexpr size_t QueueLimit = 2000;

struct TraceEntry {
    float RecordTime = 0;
    std::string Message;
    bool DedicatedChannel = false;
};

using Entries = std::deque<TraceEntry>;

/// "RRGGBB", in which the service shows the player's lines.
std::string ColorCodeOf(int64_t playerId) {
    constexpr int ChannelLimit = 255;
    // Seeding with the id gives a player the same colour in each session without storing it. The
    // cast keeps the low 32 bits, so ids that differ only above them share a colour. Channels of
    // 10, 200 and 0 give "0AC800".
    Random random(static_cast<int32_t>(playerId));
    const std::array channels{random.Next(ChannelLimit), random.Next(ChannelLimit), random.Next(ChannelLimit)};
    return fmt::format("{:02X}{:02X}{:02X}", channels[0], channels[1], channels[2]);
}

/// True once for each player on this device.
bool TakeFirstSession(int64_t playerId) {
    const std::string key = fmt::format("Trace{}", playerId);
    // An absent key reads as -1 and counts as a first session. Asking uses the answer up: player
    // 42 gets true once, which stores 1 under "Trace42", and false from then on. IsTraced
    // therefore keeps the result.
    if (Preferences::GetInt(key, -1) >= 1) {
        return false;
    }
    Preferences::SetInt(key, 1);
    return true;
}

// Joins lines into as few entries as their order allows. No lines give no entries, and a line
// longer than the limit is not split but gets an entry of its own.
Entries PackLines(const std::vector<std::string>& lines) {
    Entries entries;
    int lastLength = 0;
    for (const std::string& line : lines) {
        const int length = Utf16Length(line);
        // The newline of the line being added is not part of the test. After a line of 20,000
        // units lastLength is 20,001, so one of 14,998 still fits at exactly 34,999, while one of
        // 14,999 starts a new entry.
        if (entries.empty() || lastLength + length > UploadEntryLimit) {
            entries.emplace_back();
            lastLength = 0;
        }
        entries.back().Message += line + '\n';
        lastLength += length + 1;
    }
    return entries;
}

/// What says whose diary a batch belongs to.
struct TraceIdentity {
    // These defaults are what a manual write carries when it comes before Configure: player 0, the
    // game's own app id and no texts.
    int64_t PlayerId = 0;
    int64_t AppId = GameConstants::AppId;
    std::string ColorCode;
    std::string AppVersion;
    std::string DeviceModel;
    std::string DeviceId;
    std::string Platform;
};

// The identity is read when the batch is built, not when its lines are queued. Lines that are
// still waiting when the player changes go out under the new one.
Json BatchBody(const TraceIdentity& identity, const Entries& entries, bool isLogs) {
    using Services::TextOrNull;
    Json body{{"PlayerId", identity.PlayerId},
              {"AppId", identity.AppId},
              {"ColorCode", TextOrNull(identity.ColorCode)},
              {"AppVersion", TextOrNull(identity.AppVersion)},
              {"DeviceModel", TextOrNull(identity.DeviceModel)},
              {"DeviceIDFA", TextOrNull(identity.DeviceId)},
              {"Platform", TextOrNull(identity.Platform)}};
    if (isLogs) {
        body["IsLogs"] = true;
    }
    Json& list = body["TraceEntries"] = Json::array();
    for (const TraceEntry& entry : entries) {
        list.push_back({{"Message", entry.Message},
                        {"TimeSinceAppStart", entry.RecordTime},
                        {"DedicatedChannel", entry.DedicatedChannel}});
    }
    return body;
}

/// The state behind the `Trace` functions. It outlives restarts of the game.
class Tracer final : public Object {
public:
    static Tracer& Instance() {
        static Slot<Tracer> instance{"Tracer"};
        return instance ? *instance : instance.Emplace();
    }

    bool Init() {
        // A later call changes nothing and returns false. Otherwise a restart would subscribe the
        // handlers twice and start a second pump.
        if (std::exchange(_isRunning, true)) {
            return false;
        }
        // Lines queued before the first Init are dropped here.
        _queue.clear();
        Application::PauseChanged.Subscribe(this, &Tracer::PauseStatusChanged);
        Application::Quitting.Subscribe(this, &Tracer::HandleApplicationQuit);
        WrapErrors(PumpEveryFrame(this));
        return true;
    }

    void Configure(TraceIdentity identity, bool isLogging) {
        _identity = std::move(identity);
        _hasConfigured = true;
        _isLogging = isLogging;
    }

    void SetLogging(bool isLogging) { _isLogging = isLogging; }
    [[nodiscard]] bool HasConfigured() const { return _hasConfigured; }
    [[nodiscard]] int64_t PlayerId() const { return _identity.PlayerId; }
    void SetSupressSuspend(bool suppress) { _suppressSuspend = suppress; }

    void Log(std::string message, std::optional<std::string> dedupeKey = std::nullopt) {
        // Until Configure has run it is not known whether this player is traced, so lines are
        // kept. Afterwards they are dropped while logging is off, before their key is noted, so
        // the same key can still be logged once logging is on.
        if (_hasConfigured && !_isLogging) {
            return;
        }
        if (!dedupeKey || _dedupeList.insert(*std::move(dedupeKey)).second) {
            Append(std::move(message), /*dedicatedChannel=*/false);
        }
    }

    void Append(std::string message, bool dedicatedChannel) {
        // The queue never grows past 2000 entries: at that size the oldest goes before the new one
        // is added.
        if (_queue.size() == QueueLimit) {
            _queue.pop_front();
        }
        _queue.push_back({static_cast<float>(Clock::Realtime()), std::move(message), dedicatedChannel});
    }

    void Flush() {
        if (_hasConfigured && _isLogging && !_queue.empty()) {
            // The whole queue is taken at once, so lines logged while the post is under way form
            // the next batch.
            WrapErrors(Post(std::exchange(_queue, {}), /*isLogs=*/false));
        }
    }

    Task<> Post(Entries entries, bool isLogs) {
        ++_postsInFlight;
        // The guard lowers the count when the post fails, too. If it stayed raised, Pump would not
        // flush again.
        const ScopeGuard landed([this] { --_postsInFlight; });
        co_await ServiceLocator::Requests->Post(Services::Url("/Trace"),
                                                Services::WriteBody(BatchBody(_identity, entries, isLogs)),
                                                {.Query = {{ActionQueryStringArg, "Trace"}}});
    }

private:
    /// Not through the update manager, which a restart empties; and a restart ends no flow of the process.
    static Task<> PumpEveryFrame(Ref<Tracer> tracer) {
        co_await LastsTheProcess();
        while (tracer) {
            tracer->Pump();
            co_await NextFrame();
        }
    }

    void Pump() {
        // One batch at a time from the frame loop: lines gather while a post is in flight. The
        // direct calls to Flush do not wait for it.
        if (_postsInFlight == 0) {
            Flush();
        }
    }

    void PauseStatusChanged(bool isPaused) {
        if (isPaused && _suppressSuspend) {
            // A suppressed pause leaves no line, so the resume that belongs to it must not leave
            // one either. The flag is used up by that resume, even if suppression has been lifted
            // in between.
            _ignoreNextResume = true;
        } else if (isPaused) {
            RecordSuspension();
        } else if (!std::exchange(_ignoreNextResume, false)) {
            RecordResumption();
        }
    }

    void RecordSuspension() {
        _suspendStart = Clock::Realtime();
        Log(IsBeginningAd ? "Ad Starting" : "Application Suspended");
        // Sent at once, because a suspended application may get no further frame in which to pump.
        Flush();
    }

    void RecordResumption() {
        const double elapsed = Clock::Realtime() - _suspendStart;
        // Exactly 600 seconds still counts as the same session. Beyond that, logging stays off
        // until Configure, ReadModeAgain or OnOverridesLoaded turns it on.
        if (elapsed > LongestSuspensionSeconds) {
            _isLogging = false;
        } else if (std::exchange(IsBeginningAd, false)) {
            Log("Ad Finished ");
        } else {
            Log(fmt::format("Application Resumed After Being Paused - {:.1f}s", elapsed));
        }
    }

    void HandleApplicationQuit() {
        Log("Application Exit");
        Flush();
    }

    TraceIdentity _identity;
    Entries _queue;
    // Not cleared by Init or Configure, so a key is logged once in the life of the tracer, across
    // restarts and changes of player.
    std::set<std::string> _dedupeList;
    // With minus infinity, a resume that no recorded suspension preceded has an infinite elapsed
    // time and takes the branch for a new session.
    double _suspendStart = -std::numeric_limits<double>::infinity();
    int _postsInFlight = 0;
    bool _isRunning = false;
    bool _hasConfigured = false;
    bool _isLogging = false;
    bool _suppressSuspend = false;
    bool _ignoreNextResume = false;

public:
    bool IsBeginningAd = false;
    /// Whether the configured player's session is their first traced one on this device, once a first-session mode
    /// has asked; a new configuration asks again.
    std::optional<bool> IsFirstSession;
};

/// A first-session mode asks the device once per configuration.
bool IsTraced(Tracer& tracer, int mode, int64_t playerId) {
    if (mode != Trace::LogModeFirstSessionOnly) {
        return mode > Trace::LogModeNone;
    }
    // The stored answer keeps a first session traced when the mode is read again. Asking the
    // device a second time would give false in the middle of that session.
    if (!tracer.IsFirstSession) {
        tracer.IsFirstSession = TakeFirstSession(playerId);
    }
    return *tracer.IsFirstSession;
}

/// The floor's way into the diary.
class FloorSink final : public Tracing::ISink {
public:
    void Log(std::string line) override { Trace::Log(std::move(line)); }
    void ErrorLog(std::string line) override { Trace::ErrorLog(std::move(line)); }
};

} // namespace

bool Trace::Init() {
    // Set on each call, also when the tracer already runs and Init returns false.
    Tracing::Sink.Emplace<FloorSink>();
    return Tracer::Instance().Init();
}

void Trace::Configure(int64_t appId, int64_t playerId, std::string appVersion, int logMode) {
    Device& device = Device::Current();
    Tracer& tracer = Tracer::Instance();
    // Must come before IsTraced, which would otherwise give the new player the answer kept for the
    // previous one.
    tracer.IsFirstSession.reset();
    const bool isLogging = IsTraced(tracer, logMode, playerId);
    tracer.Configure({.PlayerId = playerId,
                      .AppId = appId,
                      .ColorCode = ColorCodeOf(playerId),
                      .AppVersion = std::move(appVersion),
                      .DeviceModel = device.Model(),
                      .DeviceId = device.UniqueId(),
                      .Platform = device.PlatformName()},
                     isLogging);
}

void Trace::SetBeginningAd(bool isBeginningAd) {
    Tracer::Instance().IsBeginningAd = isBeginningAd;
}

bool Trace::IsBeginningAd() {
    return Tracer::Instance().IsBeginningAd;
}

void Trace::ReadModeAgain() {
    Tracer& tracer = Tracer::Instance();
    // Before Configure there is no player to ask about, and a first-session mode would use up the
    // answer for player 0.
    if (tracer.HasConfigured() && GameSession::Current) {
        tracer.SetLogging(IsTraced(tracer, GameSession::Current->TraceMode, tracer.PlayerId()));
    }
}

void Trace::OnOverridesLoaded() {
    // Looks only at whether a mode is set, and does not ask the device about a first session.
    // Without a current game session logging goes off. A later Configure decides anew.
    Tracer::Instance().SetLogging(GameSession::Current && GameSession::Current->TraceMode > LogModeNone);
}

void Trace::Log(std::string message, bool dedupe, std::optional<std::string> dedupeKey) {
    // The message itself is the key when none is given. It is copied here, before the next line
    // moves it away. Without dedupe a given key is ignored.
    auto key = dedupe ? std::optional(std::move(dedupeKey).value_or(message)) : std::nullopt;
    Tracer::Instance().Log(std::move(message), std::move(key));
}

void Trace::ErrorLog(std::string message) {
    // Goes past the logging switch and the dedupe list. With logging off the line waits in the
    // queue, and is sent if logging is turned on before newer lines push it out.
    Tracer::Instance().Append(std::move(message), /*dedicatedChannel=*/true);
}

void Trace::ManualWrite(const std::vector<std::string>& lines) {
    LocalLog.Info("Begin manual write {}", lines.size());
    Entries entries = PackLines(lines);
    LocalLog.Error("Manual post {}", entries.size());
    // Posted directly, whatever the logging mode and without touching the queue. It counts as a
    // post in flight, so the frame loop holds its own batches back until this one has ended.
    WrapErrors(Tracer::Instance().Post(std::move(entries), /*isLogs=*/true));
}

void Trace::FlushImmediate() {
    Tracer::Instance().Flush();
}

void Trace::SetSupressSuspend(bool val) {
    Tracer::Instance().SetSupressSuspend(val);
}

} // namespace glimmer
