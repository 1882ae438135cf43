// glimmerhop-wordlists LOCALE CURATED_FOLDER ASSET_FOLDER: the build step that makes a locale's dictionary and word
// lists from the installed word-list packages.

#include "wordlists/GameLists.h"

#include <cstdlib>
#include <iostream>

namespace glimmer::wordlists {
namespace {

namespace fs = std::filesystem;

void MakeWordLists(const Language& language, const fs::path& curatedFolder, const fs::path& assetFolder) {
    // The lexicon comes before any folder is made, so an unreadable source leaves the assets
    // untouched. Later failures don't undo the files already written: if the daily letter sets
    // throw, the dictionary and bot words are already replaced.
    const Lexicon lexicon = ReadLexicon(language, curatedFolder);

    const fs::path lists = assetFolder / "ZorbickWordLists";
    const std::string suffix(language.FileSuffix);
    // Opening a file for writing doesn't create its folder. A folder that already exists is no
    // error here.
    fs::create_directories(lists);
    WriteDictionary(lists / ("dawg" + suffix + ".bin"), lexicon.All);
    WriteLines(lists / ("botWords" + suffix + ".txt"), BotWords(lexicon));
    WriteLines(lists / ("dailyChallengeLettersV2" + suffix + ".txt"), DailyLetterSets(lexicon));

    // These files are told apart by a folder per locale, as in "QuibboFiles/fr/easy.txt", and not
    // by a suffix as in "dawg-fr.bin".
    const fs::path quibbo = assetFolder / "QuibboFiles" / language.Locale;
    const QuibboAnswers answers = ChooseQuibboAnswers(lexicon, language);
    fs::create_directories(quibbo);
    WriteLines(quibbo / "easy.txt", answers.Easy);
    WriteLines(quibbo / "hard.txt", answers.Hard);
}

} // namespace
} // namespace glimmer::wordlists

int main(int argc, char** argv) {
    using namespace glimmer::wordlists;

    // The program's own name counts as one of the four.
    if (argc != 4) {
        std::cerr << "usage: glimmerhop-wordlists LOCALE CURATED_FOLDER ASSET_FOLDER\n";
        return EXIT_FAILURE;
    }
    try {
        MakeWordLists(LanguageOf(argv[1]), argv[2], argv[3]);
    } catch (const std::exception& error) {
        std::cerr << "glimmerhop-wordlists: " << error.what() << '\n';
        return EXIT_FAILURE;
    }
}
