#pragma once

// What the frame loop calls in the engine's other files, in the order of a frame, and what a reset calls.

namespace glimmer::phases {

void BeginClockFrame();
void RunPostedWork();
void CompleteDueWaits();
void CompleteEndOfFrameWaits();

void AbandonTasks();
void DropPostedWork();
void DropWaits();
void DropWebRequests();
void ForgetPreferences();

} // namespace glimmer::phases
