#pragma once

#include "common/Json.h"

#include <string_view>

/// Decides what is logged, and connects the log to the recent-log file and the log-collection service.
namespace glimmer::LoggingConfigurationManager {

/// Before the environment is known: every level passes, and nothing is sampled.
void EarlyConfigure();

/// Applies the environment's level, and from here on ships warnings and errors.
void ConfigureLogging();

/// Takes the "Logs" section of the instrumentation configuration.
void LoadInstrumentationSettings(const Json& logInstrumentation);
/// Back to shipping every line, as before any section was taken.
void ForgetInstrumentationSettings();

/// The percentage of players whose lines of this logger are shipped.
int GetSampleRate(std::string_view sampler);

void Update();

} // namespace glimmer::LoggingConfigurationManager
