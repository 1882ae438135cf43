#pragma once

// What `Engine` calls in the engine's other files: at the start, in the order of a frame, and at a reset.

namespace glimmer::phases {

void RegisterWidgets();

void BeginClockFrame();
void RunPostedWork();
void CompleteDueWaits();
void UpdateTweens();
void CompleteEndOfFrameWaits();

void AbandonTasks();
void DropPostedWork();
void DropTweens();
void DropAudio();
void DropWaits();
void DropWebRequests();
void ForgetPreferences();

} // namespace glimmer::phases
