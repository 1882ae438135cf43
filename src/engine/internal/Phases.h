#pragma once

// What `Engine` calls in the engine's other files: at the start, in the order of a frame, and at a reset.

#include <optional>

namespace glimmer::phases {

void RegisterWidgets();

void BeginClockFrame();
void RunPostedWork();
void CompleteDueWaits();
void EndOverdueWebRequests();
void UpdateTweens();
void CompleteEndOfFrameWaits();

/// For the frame pace: whether a tween is yet to end, and when the first delay is due, in `Clock::Realtime`.
bool AnyTweenRunning();
std::optional<double> NextDelayDue();

void AbandonTasks();
void DropPostedWork();
void DropTweens();
void DropAudio();
void DropWaits();
void DropWebRequests();
void ForgetPreferences();

} // namespace glimmer::phases
