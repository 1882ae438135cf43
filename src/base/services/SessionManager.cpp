#include "base/services/SessionManager.h"

#include "base/GameState.h"
#include "base/GameTime.h"
#include "commands/account/SessionCommands.h"
#include "common/Timestamps.h"
#include "engine/core/Clock.h"
#include "player/Player.h"
#include "simulation/Enqueue.h"

namespace glimmer::SessionManager {
namespace {

constexpr double BankIntervalSeconds = 60;
constexpr double Never = std::numeric_limits<float>::max();

/// While the game starts up again, `GameState::Player` is still the last run's, and the pipeline has no player.
enum class Phase { AwaitingPlayer, Running, Suspended };

Phase phase = Phase::AwaitingPlayer;
double lastStartTime = Never;
double lastFlushTime = Never;

/// The app goes on pausing and quitting behind a panic, when the pipeline takes no more commands: a refused one ends
/// its flow without a report.
void Send(game::PlayerCommand command) {
    WrapErrors(Enqueue(std::move(command)));
}

} // namespace

void Init() {
    phase = Phase::AwaitingPlayer;
}

void StartSession() {
    if (GameState::Player) {
        phase = Phase::Running;
        lastStartTime = lastFlushTime = Clock::Realtime();
        Send(StartSessionCommand::Create());
    }
}

void BankSession() {
    if (GameState::Player && phase == Phase::Running) {
        lastFlushTime = Clock::Realtime();
        Send(BankSessionTimeCommand::Create());
    }
}

void Update() {
    if (Clock::Realtime() - lastFlushTime > BankIntervalSeconds) {
        BankSession();
    }
}

void OnSuspend() {
    if (phase == Phase::Running) {
        BankSession();
        phase = Phase::Suspended;
    }
}

void OnResume() {
    if (phase != Phase::AwaitingPlayer) {
        StartSession();
    }
}

void OnRestart() {
    phase = Phase::AwaitingPlayer;
}

float RealtimeSinceSession() {
    return static_cast<float>(Clock::Realtime() - lastStartTime);
}

TimeSpan SessionDuration() {
    if (!GameState::Player || !GameState::Player->Record().has_session_time()) {
        return TimeSpan::Zero();
    }
    // On the game's clock, which the session commands stamp with.
    return std::max(TimeSpan::Zero(), GameTime::Now() - ToDateTime(GameState::Player->Record().session_time()));
}

} // namespace glimmer::SessionManager
