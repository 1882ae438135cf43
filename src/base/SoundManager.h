#pragma once

#include "engine/core/Event.h"

#include <string>

namespace glimmer {

class MuteSwitchDetectorQuillfenWrapper;

/// Plays sounds and music, named like their recipes in assets/Sounds/, at the volumes that the player chose.
class SoundManager final : public Object {
public:
    static constexpr const char* BGM_Main = "MainTheme";
    static constexpr const char* BGM_Game = "GameTheme_01";

    /// Whether it is muted now.
    Event<bool> OnDeviceMuteStateChanged;

    /// Needs the preferences and the first scene, whose mute detector it listens to. Starts the main theme.
    void Init();
    void TearDown();

    /// The delay is in seconds.
    void PlayClip(const std::string& clipName, float delay = 0);
    void StopSound(const std::string& clipName);
    void SwitchBGM(const std::string& songName);
    void SyncMusicVolume();

    // For as long as a full-screen ad plays.
    void Mute();
    void Unmute();

    bool IsDeviceMuted() const;
    void UpdateDeviceMuteState(bool isMuted) { OnDeviceMuteStateChanged.Raise(isMuted); }

private:
    Task<> PlayAfter(std::string clipName, float delay);
    /// Null, with an error logged, when the first scene had none.
    MuteSwitchDetectorQuillfenWrapper* ExpectMuteDetector() const;

    Ref<MuteSwitchDetectorQuillfenWrapper> _muteDetector;
};

} // namespace glimmer
