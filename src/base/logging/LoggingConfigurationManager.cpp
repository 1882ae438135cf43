#include "base/logging/LoggingConfigurationManager.h"

#include "base/Environment.h"
#include "base/GameState.h"
#include "base/logging/LogSpooler.h"
#include "base/logging/LogglyAppender.h"
#include "common/Containers.h"
#include "player/Player.h"

namespace glimmer::LoggingConfigurationManager {
namespace {

constexpr int FullRate = 100;

/// The source under which the engine logs the errors that nobody handled.
constexpr std::string_view UncaughtSource = "Engine";

bool IsUnsampled() {
    return Environment::Current && Environment::Current->UnsampleLogs;
}

/// The same players are always in the sample, so that their logs are whole.
bool IsInSample(int rate) {
    return IsUnsampled() || !GameState::Player || GameState::Player->Id() % FullRate <= rate;
}

/// Takes every line of the log to the recent-log file and, as far as the sampling lets it, off the device.
class LogSink final : public Object {
public:
    LogSink() { Logging::Written.Subscribe(this, &LogSink::OnWritten); }

    std::map<std::string, int, std::less<>> SamplerRates;
    int BaseSampleRate = FullRate;
    int UnstructuredSampleRate = FullRate;
    /// Null until the environment is known.
    std::shared_ptr<LogglyAppender> Loggly;

private:
    void OnWritten(const LogEntry& entry) {
        if (entry.Source == UncaughtSource && entry.Level == LogLevel::Error) {
            HandleUncaught(entry.Message);
        } else {
            HandleLine(entry);
        }
    }

    void HandleLine(const LogEntry& entry) const {
        LogSpooler::Log(entry.Level, entry.Message);
        if (!IsInSample(GetSampleRate(entry.Source))) {
            return;
        }
        // The appender copies what it ships to the session's diary; a plain line goes no further than the file.
        if (Loggly && entry.Level >= LogLevel::Warn) {
            Loggly->Append({entry.Level == LogLevel::Warn ? LogType::Warning : LogType::Error,
                            fmt::format("-[{}] {}", entry.Source, entry.Message)});
        }
    }

    void HandleUncaught(const std::string& message) const {
        if (IsUnsampled() || GameState::Player) {
            LogSpooler::LogException(message);
        }
        if (Loggly && IsInSample(UnstructuredSampleRate)) {
            Loggly->Append({LogType::Exception, message});
        }
    }
};

Slot<LogSink> sink{"LogSink"};

LogSink& Sink() {
    return sink ? *sink : sink.Emplace();
}

} // namespace

void EarlyConfigure() {
    Sink().SamplerRates.clear();
    Sink().BaseSampleRate = FullRate;
    Logging::SetLevel(LogLevel::Debug);
}

void ConfigureLogging() {
    Logging::SetLevel(Environment::Current->MinLogLevel);
    if (!Sink().Loggly) {
        Sink().Loggly = std::make_shared<LogglyAppender>();
    }
}

void LoadInstrumentationSettings(const Json& logInstrumentation) {
    Sink().UnstructuredSampleRate = SafeGetInt(logInstrumentation, "UnstructuredSampleRate", FullRate);
    Sink().BaseSampleRate = SafeGetInt(logInstrumentation, "BaseSampleRate", FullRate);
    if (const Json* const samplers = SafeGetList(logInstrumentation, "Samplers")) {
        for (const Json& sampler : *samplers) {
            const std::string logger = SafeGetString(sampler, "Logger");
            if (const int rate = SafeGetInt(sampler, "Rate", -1); rate >= 0 && !logger.empty()) {
                Sink().SamplerRates[logger] = rate;
            }
        }
    }
}

void ForgetInstrumentationSettings() {
    Sink().SamplerRates.clear();
    Sink().BaseSampleRate = FullRate;
    Sink().UnstructuredSampleRate = FullRate;
}

int GetSampleRate(std::string_view sampler) {
    return sink ? ValueOr(sink->SamplerRates, sampler, sink->BaseSampleRate) : FullRate;
}

void Update() {
    if (sink && sink->Loggly) {
        sink->Loggly->Update();
    }
}

} // namespace glimmer::LoggingConfigurationManager
