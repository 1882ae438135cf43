/*
 * Reads a recipe line by line into a flat list of notes with absolute start times. Each line that
 * is not blank, a comment or a loop length names an instrument, followed by settings and chords. A
 * voice's chords are laid out in time one step apart, and each chord is split into notes that
 * share everything but their pitches.
 */
#include "Recipe.h"

#include <cmath>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>

namespace glimmer::sounds {
namespace {

// Returns a reference, so a setting can be assigned through it. Unlike the map's own brackets it
// refuses an unknown name instead of adding it, which catches misspelt settings.
template <class Map>
auto& Named(Map& known, const std::string& name) {
    const auto found = known.find(name);
    if (found == known.end()) {
        throw std::runtime_error("Unknown word '" + name + "'");
    }
    return found->second;
}

/// Of a note such as "F#4".
double Pitch(const std::string& note) {
    static const std::map<std::string, int> semitonesFromA{{"C", -9},  {"C#", -8}, {"D", -7},  {"D#", -6},
                                                           {"E", -5},  {"F", -4},  {"F#", -3}, {"G", -2},
                                                           {"G#", -1}, {"A", 0},   {"A#", 1},  {"B", 2}};
    constexpr double A4 = 440;
    // The last character is the octave, so it has one digit, and all before it is the name. "F#4"
    // is -3 semitones in octave 4: 440 * 2^(-3/12), about 370 Hz.
    const int semitones = Named(semitonesFromA, note.substr(0, note.size() - 1));
    const int octave = std::stoi(note.substr(note.size() - 1));
    return A4 * std::exp2(octave - 4 + semitones / 12.0);
}

// Names joined by '+' sound together. `note` is a copy, so the pitches set here don't reach the
// caller's note.
void AddChord(Recipe& recipe, Note note, const std::string& chord) {
    std::istringstream names(chord);
    for (std::string name; std::getline(names, name, '+');) {
        const std::size_t glide = name.find('>');
        note.FromPitch = Pitch(name.substr(0, glide));
        // "C4>G4" glides from the first pitch to the second. A plain name gets the same pitch
        // twice, which makes the glide constant.
        note.ToPitch = glide == std::string::npos ? note.FromPitch : Pitch(name.substr(glide + 1));
        recipe.Notes.push_back(note);
    }
}

void AddVoice(Recipe& recipe, const std::string& instrumentName, std::istream& words) {
    using enum Instrument;
    static const std::map<std::string, Instrument> instruments{{"bell", Bell}, {"wood", Wood}, {"drop", Drop},
                                                               {"pad", Pad},   {"hush", Hush}, {"tick", Tick}};
    std::map<std::string, double> settings{{"at", 0}, {"step", 0.08}, {"length", 0.4}, {"gain", 0.3}, {"repeat", 1}};
    std::vector<std::string> chords;
    // All words are read before any note is made, so a setting applies to the whole line wherever
    // it stands.
    for (std::string word; words >> word;) {
        if (const std::size_t equals = word.find('='); equals != std::string::npos) {
            Named(settings, word.substr(0, equals)) = std::stod(word.substr(equals + 1));
        } else {
            chords.push_back(word);
        }
    }
    Note note{.PlayedOn = Named(instruments, instrumentName),
              .Start = settings["at"],
              .Length = settings["length"],
              .Gain = settings["gain"]};
    // With step=0.1 and repeat=2, "A4 - C5" starts notes at 0, 0.2, 0.3 and 0.5. The start runs on
    // through the passes, and a rest "-" adds no note but still takes its step.
    for (int pass = 0; pass < settings["repeat"]; ++pass) {
        for (const std::string& chord : chords) {
            if (chord != "-") {
                AddChord(recipe, note, chord);
            }
            note.Start += settings["step"];
        }
    }
}

} // namespace

Recipe ReadRecipe(std::istream& text) {
    Recipe recipe;
    for (std::string line; std::getline(text, line);) {
        std::istringstream words(line);
        std::string first;
        // Only the first word is tested for '#', so sharps such as "F#4" are unaffected.
        if (!(words >> first) || first.starts_with('#')) {
            continue;
        }
        if (first == "loop") {
            words >> recipe.Loop;
        } else {
            AddVoice(recipe, first, words);
        }
    }
    // Without a loop length the synthesiser takes the track's length from the latest note end, so
    // it needs at least one note.
    if (recipe.Notes.empty()) {
        throw std::runtime_error("There are no notes");
    }
    return recipe;
}

} // namespace glimmer::sounds
