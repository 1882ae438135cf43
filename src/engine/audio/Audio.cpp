/*
 * Plays sounds and looping music through Qt sound effects owned by one mixer, which is made on
 * first use. A request looks its file up by name, then takes a voice only if the output is
 * audible; the events and the record of the current music go on in silence too. Mute and pause are
 * separate states joined in one check, applied to each new voice and again to the existing ones on
 * `SetMuted` or a raised pause change. Dropping the mixer forgets music, volume and mute, and the
 * next use starts from the defaults.
 */
#include "engine/audio/Audio.h"

#include "engine/core/Application.h"
#include "engine/core/Logger.h"
#include "engine/core/Paths.h"
#include "engine/internal/Phases.h"

#include <QAudioDevice>
#include <QGuiApplication>
#include <QMediaDevices>
#include <QSoundEffect>

#include <deque>
#include <map>
#include <set>

namespace glimmer {
namespace {

constexpr Logger Log{"Audio"};
constexpr std::size_t VoicesPerSound = 4;

using Voice = std::unique_ptr<QSoundEffect>;

bool IsOffscreen() {
    return QGuiApplication::platformName() == u"offscreen";
}

bool IsAudible() {
    // Offscreen needs its own test, since `IsOutputMuted` answers false there.
    return !IsOffscreen() && !Audio::IsOutputMuted();
}

std::optional<std::filesystem::path> FindSound(const std::string& name) {
    auto file = Paths::FindAsset(fmt::format("Sounds/{}.wav", name));
    if (!file) {
        Log.Error("There is no sound named {}", name);
    }
    return file;
}

struct Mixer : Object {
    // `ApplyMute` takes no argument: the pause flag has already changed when the event is raised.
    // The subscription ends with the mixer.
    Mixer() { Application::PauseChanged.Subscribe(this, &Mixer::ApplyMute); }

    bool IsSilenced() const { return Muted || Application::IsPaused(); }

    Voice NewVoice(const std::filesystem::path& file) const {
        auto voice = std::make_unique<QSoundEffect>();
        voice->setSource(QUrl::fromLocalFile(QString::fromStdString(file.string())));
        voice->setMuted(IsSilenced());
        return voice;
    }

    /// The group's voices take turns, the one that started longest ago first.
    QSoundEffect& TakeVoice(const std::string& name, const std::filesystem::path& file) {
        auto& voices = Groups[name];
        // The front voice started longest ago, so if it still plays, a new one joins at the back
        // until there are four. With A, B, C, D all playing, a fifth request turns the order into
        // B, C, D, A and cuts A off to start it again. If A has finished, it is reused even in a
        // smaller group.
        if (voices.empty() || (voices.front()->isPlaying() && voices.size() < VoicesPerSound)) {
            return *voices.emplace_back(NewVoice(file));
        }
        std::ranges::rotate(voices, std::next(voices.begin()));
        voices.back()->stop();
        return *voices.back();
    }

    void ApplyMute() const {
        for (const auto& [name, voices] : Groups) {
            for (const Voice& voice : voices) {
                voice->setMuted(IsSilenced());
            }
        }
        if (MusicVoice) {
            MusicVoice->setMuted(IsSilenced());
        }
    }

    std::map<std::string, std::deque<Voice>> Groups;
    Voice MusicVoice;
    std::string Music;
    float MusicVolume = 1;
    bool Muted = false;
};

std::shared_ptr<Mixer> currentMixer;

Mixer& TheMixer() {
    if (!currentMixer) {
        currentMixer = std::make_shared<Mixer>();
    }
    return *currentMixer;
}

} // namespace

void phases::DropAudio() {
    currentMixer.reset();
}

void Audio::PlaySound(const std::string& name, float volume) {
    const auto file = FindSound(name);
    if (!file) {
        return;
    }
    // At volume 0 or without audible output no voice is taken, yet `SoundPlayed` is still raised.
    if (volume > 0 && IsAudible()) {
        QSoundEffect& voice = TheMixer().TakeVoice(name, *file);
        voice.setVolume(volume);
        voice.play();
    }
    SoundPlayed.Raise(name, volume);
}

void Audio::StopSound(const std::string& name) {
    for (const Voice& voice : TheMixer().Groups[name]) {
        voice->stop();
    }
    SoundStopped.Raise(name);
}

std::vector<std::string> Audio::SoundNames() {
    // The set sorts the names and merges one that several asset folders hold.
    std::set<std::string> names;
    for (const auto& folder : Paths::AssetFolders()) {
        std::error_code noSuchFolder;
        // With the error code, a folder that can't be opened gives an empty range instead of
        // throwing.
        for (const auto& file : std::filesystem::directory_iterator(folder / "Sounds", noSuchFolder)) {
            if (file.path().extension() == ".wav") {
                names.insert(file.path().stem());
            }
        }
    }
    return {names.begin(), names.end()};
}

void Audio::PlayMusic(const std::string& name) {
    Mixer& mixer = TheMixer();
    const auto file = FindSound(name);
    // An unknown name leaves the current music playing.
    if (!file || name == mixer.Music) {
        return;
    }
    mixer.Music = name;
    // Assigning destroys the previous voice and so ends its playback. The name is recorded even
    // when no voice is made.
    mixer.MusicVoice = IsAudible() ? mixer.NewVoice(*file) : nullptr;
    if (mixer.MusicVoice) {
        mixer.MusicVoice->setLoopCount(QSoundEffect::Infinite);
        mixer.MusicVoice->setVolume(mixer.MusicVolume);
        mixer.MusicVoice->play();
    }
}

const std::string& Audio::Music() {
    return TheMixer().Music;
}

float Audio::MusicVolume() {
    return TheMixer().MusicVolume;
}

void Audio::SetMusicVolume(float volume) {
    Mixer& mixer = TheMixer();
    mixer.MusicVolume = volume;
    if (mixer.MusicVoice) {
        mixer.MusicVoice->setVolume(volume);
    }
}

void Audio::SetMuted(bool muted) {
    TheMixer().Muted = muted;
    TheMixer().ApplyMute();
}

bool Audio::IsMuted() {
    return TheMixer().Muted;
}

bool Audio::IsOutputMuted() {
    // Offscreen the answer must not depend on the machine.
    return !IsOffscreen() && QMediaDevices::defaultAudioOutput().isNull();
}

} // namespace glimmer
