/*
 * Plays music and effects through the engine's audio at the volumes that the preferences hold.
 * `Init` starts the main music and subscribes to volume and device mute changes, and `TearDown`
 * drops both subscriptions; each needs the preferences slot filled.
 */
#include "base/SoundManager.h"

#include "base/MuteSwitchDetectorQuillfenWrapper.h"
#include "base/PlayerPreferencesManager.h"
#include "base/ServiceLocator.h"
#include "engine/audio/Audio.h"
#include "engine/core/Logger.h"
#include "engine/core/Waits.h"

namespace glimmer {
namespace {

constexpr Logger Log{"SoundManager"};

} // namespace

void SoundManager::Init() {
    _muteDetector = MuteSwitchDetectorQuillfenWrapper::Instance;
    // Comes before the music starts, so that it begins at the player's volume.
    SyncMusicVolume();
    SwitchBGM(BGM_Main);
    ServiceLocator::Preferences->OnMusicVolumeChanged.Subscribe(this, &SoundManager::SyncMusicVolume);
    if (auto* const detector = ExpectMuteDetector()) {
        detector->OnDeviceMuteStateChanged.Subscribe(this, &SoundManager::UpdateDeviceMuteState);
    }
}

void SoundManager::TearDown() {
    ServiceLocator::Preferences->OnMusicVolumeChanged.Unsubscribe(this);
    // Read directly, since a missing detector is no error here: there is just nothing to
    // unsubscribe from.
    if (auto* const detector = _muteDetector.Get()) {
        detector->OnDeviceMuteStateChanged.Unsubscribe(this);
    }
}

MuteSwitchDetectorQuillfenWrapper* SoundManager::ExpectMuteDetector() const {
    auto* const detector = _muteDetector.Get();
    if (!detector) {
        Log.Error("The mute detector is not configured in the scene bindings, device mute will not work");
    }
    return detector;
}

void SoundManager::PlayClip(const std::string& clipName, float delay) {
    WrapErrors(PlayAfter(clipName, delay));
}

// Takes the name by value because the coroutine outlives the call to `PlayClip`, whose caller may
// have dropped its string before the delay ends.
Task<> SoundManager::PlayAfter(std::string clipName, float delay) {
    co_await DelaySeconds(delay);
    // The volume is read after the delay, so a change made during the wait still counts.
    Audio::PlaySound(clipName, ServiceLocator::Preferences->SoundVolume());
}

void SoundManager::StopSound(const std::string& clipName) {
    Audio::StopSound(clipName);
}

void SoundManager::SwitchBGM(const std::string& songName) {
    Audio::PlayMusic(songName);
}

void SoundManager::SyncMusicVolume() {
    Audio::SetMusicVolume(ServiceLocator::Preferences->MusicVolume());
}

void SoundManager::Mute() {
    Audio::SetMuted(true);
}

void SoundManager::Unmute() {
    Audio::SetMuted(false);
}

bool SoundManager::IsDeviceMuted() const {
    // Looked up before the engine's state is asked, so each call without a detector logs the
    // error, even when the output is already muted.
    const auto* const detector = ExpectMuteDetector();
    return Audio::IsOutputMuted() || (detector && detector->IsMuted());
}

} // namespace glimmer
