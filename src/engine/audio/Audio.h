#pragma once

#include "engine/core/Event.h"

#include <string>
#include <vector>

/// Sound effects and music, by the names of their recipes in assets/Sounds/. Offscreen or without an output device
/// everything works the same, in silence. An unknown name is an error line. Volumes run from 0 to 1.
namespace glimmer::Audio {

/// A sound started, with its name and volume.
inline Event<std::string, float> SoundPlayed;
inline Event<std::string> SoundStopped;

/// Each name is a group of a few voices, so a sound can overlap itself.
void PlaySound(const std::string& name, float volume);
void StopSound(const std::string& name);
/// The names of all sounds and music, sorted.
std::vector<std::string> SoundNames();

/// Loops until another takes its place. Asking for the one that plays changes nothing.
void PlayMusic(const std::string& name);
/// Empty while there is none.
const std::string& Music();
float MusicVolume();
void SetMusicVolume(float volume);

/// Silences sounds and music alike, as a pause of the app does.
void SetMuted(bool muted);
bool IsMuted();

/// Whether the system has the app's sound switched off, which is so when it offers no output.
bool IsOutputMuted();

} // namespace glimmer::Audio
