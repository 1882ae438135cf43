#pragma once

#include <iosfwd>
#include <vector>

namespace glimmer::sounds {

enum class Instrument { Bell, Wood, Drop, Pad, Hush, Tick };

/// Times are seconds, and pitches hertz.
struct Note {
    Instrument PlayedOn;
    double Start;
    double Length;
    double Gain;
    double FromPitch;
    double ToPitch;
};

/// The format is described in docs/architecture.md.
struct Recipe {
    std::vector<Note> Notes;
    /// For music, the length of one pass. What rings on past its end is heard at its start.
    double Loop = 0;
};

/// Throws for anything that it does not understand.
Recipe ReadRecipe(std::istream& text);

} // namespace glimmer::sounds
