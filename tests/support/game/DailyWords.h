#pragma once

#include <array>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>

namespace glimmer::test {

/// A day of the daily challenge that a language's word list takes: the line of its letters' file, and the words that
/// fill its rows, slot by slot, five, five, five, six and seven letters long.
struct DailyDay {
    std::string_view Line;
    std::array<std::string_view, 5> Words;
};

inline const DailyDay& DailyDayOf(std::string_view locale) {
    static const std::map<std::string_view, DailyDay, std::less<>> days{
        {"en-US", {"asorngd,dragons,organs,roads,grand,organ", {"roads", "grand", "organ", "organs", "dragons"}}},
        {"fr", {"paseurt,pasteur,autres,apres,autre,resta", {"apres", "autre", "resta", "autres", "pasteur"}}},
        {"de", {"eigtjze,jetzige,zeigte,zeigt,zeige,ziege", {"zeigt", "zeige", "ziege", "zeigte", "jetzige"}}},
        {"es", {"igeaird,erigida,dirige,diera,regia,diria", {"diera", "regia", "diria", "dirige", "erigida"}}},
    };
    if (const auto day = days.find(locale); day != days.end()) {
        return day->second;
    }
    throw std::invalid_argument("No daily challenge day for " + std::string(locale));
}

/// The asset of a language's daily letters, which the day's line is put in.
inline std::string DailyLettersAsset(std::string_view locale) {
    return locale == "en-US" ? "ZorbickWordLists/dailyChallengeLettersV2.txt"
                             : "ZorbickWordLists/dailyChallengeLettersV2-" + std::string(locale) + ".txt";
}

} // namespace glimmer::test
