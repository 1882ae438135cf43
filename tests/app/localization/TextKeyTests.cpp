#include "base/localization/LocalizationSheet.h"
#include "base/localization/TextSources.h"
#include "common/Containers.h"
#include "common/GameFile.h"
#include "common/Json.h"
#include "common/Text.h"
#include "engine/core/Paths.h"
#include "support/EngineTest.h"

#include <ranges>
#include <regex>

namespace glimmer {
namespace {

using Keys = std::vector<std::string>;
using Words = std::set<std::string, std::less<>>;

/// "Sheet/key" for each `Loc::alize` whose key is a literal, or a choice between two, and both forms of a `Loc::Count`.
Keys KeysInCode(const std::string& code) {
    static const std::regex Call(R"re(Loc::alize\(\s*(?:(?:game::)?LocalizationSheet::(\w+),\s*)?)re"
                                 R"re((?:[^";,]*\?\s*"([^"]+)"\s*:\s*)?"([^"]+)"\s*[,)])re");
    Keys keys;
    for (size_t at = code.find("Loc::alize("); at != std::string::npos; at = code.find("Loc::alize(", at + 1)) {
        std::cmatch call;
        if (!std::regex_search(code.c_str() + at, call, Call, std::regex_constants::match_continuous)) {
            continue;
        }
        LocalizationSheet::Enum sheet{};
        if (!LocalizationSheet::Enum_Parse(call[1].str(), &sheet)) {
            sheet = LocalizationSheet::General;
        }
        for (const auto& key : {call[2], call[3]}) {
            if (key.matched) {
                keys.push_back(fmt::format("{}/{}", SheetName(sheet), key.str()));
            }
        }
    }
    static const std::regex CountCall(
        R"re(Loc::Count\(\s*(?:(?:game::)?LocalizationSheet::(\w+),\s*)?"([^"]+)"\s*,)re");
    for (std::sregex_iterator count(code.begin(), code.end(), CountCall), end; count != end; ++count) {
        LocalizationSheet::Enum sheet{};
        if (!LocalizationSheet::Enum_Parse((*count)[1].str(), &sheet)) {
            sheet = LocalizationSheet::General;
        }
        keys.push_back(fmt::format("{}/{}", SheetName(sheet), (*count)[2].str()));
        keys.push_back(fmt::format("{}/{}_plural", SheetName(sheet), (*count)[2].str()));
    }
    return keys;
}

/// The values of every property called `key` or `somethingKey` that have the form "Sheet/key".
Keys KeysInLayout(const std::string& layout) {
    static const std::regex Property(R"re(\b(?:key|\w+Key):([^;}]*))re");
    static const std::regex Literal(R"re("(\w+/[^"/]+)"(?!\s*\+))re");
    Keys keys;
    for (const std::string& line : Split(layout, '\n')) {
        if (line.find("ey:") == std::string::npos) {
            continue;
        }
        for (std::sregex_token_iterator value(line.begin(), line.end(), Property, 1), end; value != end; ++value) {
            keys.insert(keys.end(), std::sregex_token_iterator(value->first, value->second, Literal, 1), end);
        }
    }
    return keys;
}

class TextKeyTest : public test::EngineTest {
protected:
    /// Answers how many keys it checked.
    size_t ExpectTextsFor(std::string_view folder, const std::set<std::string>& extensions,
                          Keys (*keysIn)(const std::string&)) {
        size_t checked = 0;
        for (const auto& file : FileUtils::GatherFiles(Paths::ProjectFolder() / folder)) {
            if (!extensions.contains(file.extension())) {
                continue;
            }
            for (const std::string& key : keysIn(GameFile::ReadAllText(file))) {
                EXPECT_TRUE(Exists(key)) << file << " uses " << key << ", which no en-US.texts under content/ has";
                ++checked;
            }
        }
        return checked;
    }

private:
    bool Exists(std::string_view sheetAndKey) const {
        const size_t slash = sheetAndKey.find('/');
        const auto sheet = ParseSheetName(sheetAndKey.substr(0, slash));
        return sheet && FindPhrase(_english, *sheet, sheetAndKey.substr(slash + 1));
    }

    const game::LocalizationSet _english = CompileTexts(Paths::ProjectFolder() / "content").front();
};

TEST_F(TextKeyTest, EveryKeyInCodeAndLayoutsHasAText) {
    EXPECT_GT(ExpectTextsFor("src", {".cpp", ".h"}, KeysInCode), 0U);
    ExpectTextsFor("assets", {".qml"}, KeysInLayout);
}

/// The store's sheet asks "Buy the Pouch of Gems for $4.99?" with a text of each product's own beside its title.
TEST_F(TextKeyTest, EveryProductIsNamedAsTheStoresQuestionTakesIt) {
    static const std::regex Title(R"re("locKeys"\s*:\s*\{\s*"title"\s*:\s*"([^"]+)")re");
    const size_t checked = ExpectTextsFor("content", {".json"}, [](const std::string& product) {
        Keys keys;
        for (std::sregex_iterator title(product.begin(), product.end(), Title), end; title != end; ++title) {
            keys.push_back(fmt::format("Shop/{}_in_sentence", (*title)[1].str()));
        }
        return keys;
    });
    EXPECT_GT(checked, 0U);
}

/// German asks "Möchtest du das Sparschwein für 0,99 € kaufen?": the name comes in the accusative, with its article in
/// lower case. German writes every noun with a capital, so a name that begins with one lacks its article, or has it
/// capitalised as at the head of a sentence; the articles of the other cases never stand before an object there.
TEST_F(TextKeyTest, GermanNamesEachProductAsTheObjectOfItsQuestion) {
    static const std::regex Title(R"re("locKeys"\s*:\s*\{\s*"title"\s*:\s*"([^"]+)")re");
    static const Words OtherCases{"der", "dem", "des", "einem", "einer", "eines"};
    const auto sets = CompileTexts(Paths::ProjectFolder() / "content");
    const auto german = std::ranges::find(sets, "de", &game::LocalizationSet::locale);
    ASSERT_NE(german, sets.end());
    // Products that share a name share its fault.
    std::set<std::string> faults;
    size_t checked = 0;
    for (const auto& file : FileUtils::GatherFiles(Paths::ProjectFolder() / "content")) {
        if (file.extension() != ".json") {
            continue;
        }
        const std::string product = GameFile::ReadAllText(file);
        for (std::sregex_iterator title(product.begin(), product.end(), Title), end; title != end; ++title) {
            const std::string key = (*title)[1].str() + "_in_sentence";
            const std::string* name = FindPhrase(*german, LocalizationSheet::Shop, key);
            ASSERT_NE(name, nullptr) << key;
            const std::u16string units = ToUtf16(*name);
            const std::string firstWord = name->substr(0, name->find(' '));
            if (units.empty() || ToLower(units[0]) != units[0] || OtherCases.contains(firstWord)) {
                faults.insert(fmt::format("{}: Möchtest du {} für 0,99 € kaufen?", key, *name));
            }
            ++checked;
        }
    }
    EXPECT_GE(checked, 32U);
    EXPECT_TRUE(faults.empty()) << fmt::format("{}", fmt::join(faults, "\n"));
}

TEST(TextKeyScan, FindsWholeLiteralsOnly) {
    EXPECT_EQ(KeysInCode(R"(Loc::alize("a"); Loc::alize(LocalizationSheet::FTUE,
                                "b", {{"name", "Ann"}});
                            Loc::alize(IsWon() ? "c" : "d"); Loc::alize("prefix_" + name); Loc::alize(key, {{"e", e}});
                            Loc::Count("f", wins); Loc::Count(LocalizationSheet::Notifications, "g", 2);)"),
              (Keys{"General/a", "Ftue/b", "General/c", "General/d", "General/f", "General/f_plural", "Notifications/g",
                    "Notifications/g_plural"}));
    EXPECT_EQ(KeysInLayout(R"(Title { key: "Shop/a"; icon: "UI/Gem" }
                              titleKey: won ? "General/b" : "General/c"
                              key: "General/prefix_" + name)"),
              (Keys{"Shop/a", "General/b", "General/c"}));
}

/// A count of a thing reads "×5", as the sheets write it, so the code builds none with a letter "x" of its own.
TEST(CountTexts, AreBuiltWithTheTimesSign) {
    static const std::regex LetterX(R"re("x"\s*\+|"x"\s*:\s*""|"x\{\}")re");
    std::vector<std::string> faults;
    for (const auto& file : FileUtils::GatherFiles(Paths::ProjectFolder() / "src")) {
        if (file.extension() != ".cpp" && file.extension() != ".h") {
            continue;
        }
        for (const std::string& line : Split(GameFile::ReadAllText(file), '\n')) {
            if (std::regex_search(line, LetterX)) {
                faults.push_back(fmt::format("{}: {}", file.filename().string(), Trim(line)));
            }
        }
    }
    EXPECT_TRUE(faults.empty()) << "write counts with FormatTimes:\n" << Join(faults, "\n");
}

/// The game's own names, which every language keeps.
const Words OwnNames{"quibbo", "zorbick", "zorbicks", "facebook"};

/// Words that a language writes as English does, so that a text of nothing else may stand as it is. In lower case.
const std::map<std::string, Words, std::less<>> SameInBoth{
    {"fr", {"ok", "album", "point", "points", "version", "vs", "xp", "pro", "champion", "bonus", "vip", "boss"}},
    {"de", {"ok",     "level", "album",    "online", "teams", "events", "version", "vibration", "ticket", "tickets",
            "hammer", "pro",   "champion", "team",   "chat",  "bonus",  "event",   "boss",      "vip",    "shop"}},
    {"es", {"ok", "no", "pro", "info", "chat", "bonus", "vip"}},
};

/// The placeholders ("{name}", "%APP_NAME%") and tags ("<br>", "<color=#F2762E>") of a text, sorted.
std::vector<std::string> MarkupOf(const std::string& text) {
    static const std::regex Markup(R"re(\{[^}]*\}|%[A-Z_]+%|<[^>]*>)re");
    std::vector<std::string> markup(std::sregex_token_iterator(text.begin(), text.end(), Markup),
                                    std::sregex_token_iterator());
    std::ranges::sort(markup);
    return markup;
}

/// The words of a text outside its markup, in lower case.
std::vector<std::string> WordsOf(const std::string& text) {
    static const std::regex Markup(R"re(\{[^}]*\}|%[A-Z_]+%|<[^>]*>)re");
    std::vector<std::string> words;
    std::u16string word;
    for (const char16_t unit : ToUtf16(std::regex_replace(text, Markup, " ") + " ")) {
        if (IsLetter(unit)) {
            word += ToLower(unit);
        } else if (!word.empty()) {
            words.push_back(ToUtf8(std::exchange(word, {})));
        }
    }
    return words;
}

bool MayStayAsItIs(const std::string& english, const Words& sameWords) {
    return std::ranges::all_of(
        WordsOf(english), [&](const std::string& word) { return OwnNames.contains(word) || sameWords.contains(word); });
}

/// The sheets of `locale` under `contentFolder`, in the order of their paths.
std::vector<std::filesystem::path> SheetsOf(const std::filesystem::path& contentFolder, std::string_view locale) {
    std::vector<std::filesystem::path> sheets = FileUtils::GatherFiles(contentFolder);
    std::erase_if(sheets, [&](const auto& file) { return file.filename() != fmt::format("{}.texts", locale); });
    std::ranges::sort(sheets);
    return sheets;
}

/// What is wrong with a translation of `english`, if anything: that there is none, that it writes other placeholders or
/// markup, or that it is still in English.
std::optional<std::string> TranslationFault(const std::string* translation, const std::string& english,
                                            const Words& sameWords) {
    if (!translation) {
        return "missing";
    }
    if (MarkupOf(*translation) != MarkupOf(english)) {
        return fmt::format("has other placeholders or markup than \"{}\"", english);
    }
    if (*translation == english && !MayStayAsItIs(english, sameWords)) {
        return fmt::format("still in English, \"{}\"", english);
    }
    return std::nullopt;
}

/// The texts of a language's sheet, by sheet and key.
using Translations = std::map<std::pair<LocalizationSheet::Enum, std::string>, std::string>;

Translations TranslationsIn(const std::filesystem::path& file) {
    Translations translations;
    for (AuthoredText& text : ReadTextFile(file)) {
        translations.emplace(std::pair(text.Sheet, std::move(text.Key)), std::move(text.Text));
    }
    return translations;
}

/// One line for each text of an en-US sheet under `contentFolder` that the sheet beside it in `locale` lacks, writes
/// with other placeholders or markup, or leaves in English: "help/de.texts [General] hint_words_title: missing".
std::vector<std::string> TranslationFaults(const std::filesystem::path& contentFolder, std::string_view locale,
                                           const Words& sameWords) {
    std::vector<std::string> faults;
    for (const std::filesystem::path& englishFile : SheetsOf(contentFolder, PrimaryLocale)) {
        const std::filesystem::path file = englishFile.parent_path() / fmt::format("{}.texts", locale);
        const std::string name = file.lexically_relative(contentFolder).generic_string();
        const std::vector<AuthoredText> english = ReadTextFile(englishFile);
        if (!std::filesystem::exists(file)) {
            faults.push_back(fmt::format("{}: missing, with all {} texts of {}", name, english.size(),
                                         englishFile.filename().string()));
            continue;
        }
        const Translations translations = TranslationsIn(file);
        for (const AuthoredText& original : english) {
            if (const auto fault = TranslationFault(FindOrNull(translations, std::pair(original.Sheet, original.Key)),
                                                    original.Text, sameWords)) {
                faults.push_back(fmt::format("{} [{}] {}: {}", name, SheetName(original.Sheet), original.Key, *fault));
            }
        }
    }
    return faults;
}

/// Texts with the place of each: "shop/fr.texts [Shop] buy", "discovery.json /MOTDs/0 Header".
using Texts = std::vector<std::pair<std::string, std::string>>;

/// The texts that a language's sheets under `contentFolder` hold.
Texts TextsOf(const std::filesystem::path& contentFolder, std::string_view locale) {
    Texts texts;
    for (const std::filesystem::path& file : SheetsOf(contentFolder, locale)) {
        const std::string name = file.lexically_relative(contentFolder).generic_string();
        for (AuthoredText& text : ReadTextFile(file)) {
            texts.emplace_back(fmt::format("{} [{}] {}", name, SheetName(text.Sheet), text.Key), std::move(text.Text));
        }
    }
    return texts;
}

/// A text that a service's configuration gives in English, with its translations, as a message of the day writes
/// `"Header": "Welcome!", "Translations": {"fr": {"Header": "Bienvenue\u00A0!"}}`.
struct ConfiguredText {
    std::string Place;
    std::string English;
    std::map<std::string, std::string, std::less<>> Translations;
};

/// Every text under `Translations` in `value` and what it holds, with the English beside it, or in the `JsonPayload`
/// beside it that a cross-promotion carries.
void CollectConfiguredTexts(const Json& value, const std::string& path, std::vector<ConfiguredText>& texts) {
    if (value.is_array()) {
        for (size_t index = 0; index < value.size(); ++index) {
            CollectConfiguredTexts(value[index], fmt::format("{}/{}", path, index), texts);
        }
    }
    if (!value.is_object()) {
        return;
    }
    for (const auto& [key, member] : value.items()) {
        CollectConfiguredTexts(member, fmt::format("{}/{}", path, key), texts);
    }
    const Json* translations = SafeGetDict(value, "Translations");
    if (!translations) {
        return;
    }
    const std::optional<Json> payload = TryParseJson(SafeGetString(value, "JsonPayload"));
    std::map<std::string, ConfiguredText, std::less<>> fields;
    for (const auto& [locale, translated] : translations->items()) {
        for (const auto& [field, text] : translated.items()) {
            ConfiguredText& configured = fields[field];
            configured.Place = fmt::format("{} {}", path, field);
            configured.English = SafeGetString(value, field, payload ? SafeGetString(*payload, field) : "");
            configured.Translations[locale] = text.is_string() ? text.get<std::string>() : text.dump();
        }
    }
    for (auto& [field, configured] : fields) {
        texts.push_back(std::move(configured));
    }
}

/// The texts of the JSON files of `configFolder` that have translations: "discovery.json /MOTDs/0 Header".
std::vector<ConfiguredText> ConfiguredTextsIn(const std::filesystem::path& configFolder) {
    std::vector<std::filesystem::path> files = FileUtils::GatherFiles(configFolder);
    std::ranges::sort(files);
    std::vector<ConfiguredText> texts;
    for (const std::filesystem::path& file : files) {
        if (file.extension() == ".json") {
            CollectConfiguredTexts(ParseJson(GameFile::ReadAllText(file)),
                                   file.lexically_relative(configFolder).generic_string() + " ", texts);
        }
    }
    return texts;
}

/// The same for the texts of the JSON files of `configFolder`: "discovery.json /MOTDs/0 Header: missing". A text
/// translated into one language is translated into every one.
std::vector<std::string> ConfiguredTranslationFaults(const std::filesystem::path& configFolder, std::string_view locale,
                                                     const Words& sameWords) {
    std::vector<std::string> faults;
    for (const ConfiguredText& configured : ConfiguredTextsIn(configFolder)) {
        if (configured.English.empty()) {
            faults.push_back(fmt::format("{}: translated, but with no English beside it", configured.Place));
        } else if (const auto fault =
                       TranslationFault(FindOrNull(configured.Translations, locale), configured.English, sameWords)) {
            faults.push_back(fmt::format("{}: {}", configured.Place, *fault));
        }
    }
    return faults;
}

/// The translations into `locale` of the JSON files of `configFolder`.
Texts ConfiguredTextsOf(const std::filesystem::path& configFolder, std::string_view locale) {
    Texts texts;
    for (ConfiguredText& configured : ConfiguredTextsIn(configFolder)) {
        if (std::string* text = FindOrNull(configured.Translations, locale)) {
            texts.emplace_back(std::move(configured.Place), std::move(*text));
        }
    }
    return texts;
}

/// What a player of the language reads: the texts of the sheets under content/ and the translations of config/.
Texts EveryTextOf(std::string_view locale) {
    Texts texts = TextsOf(Paths::ProjectFolder() / "content", locale);
    std::ranges::move(ConfiguredTextsOf(Paths::ProjectFolder() / "config", locale), std::back_inserter(texts));
    return texts;
}

/// Where a text of `locale` wants a space that never breaks, so that no line begins with a mark or with half a figure:
/// before a percent sign and between the groups of a figure in every language, and in French before "! ? ; » :" and
/// after "«", where no space at all is a typo too (a colon may follow a figure directly, as in a time). One line for
/// each place that breaks the rule, with the mark and its neighbour: "shop/fr.texts [General] ready: \" !\"".
std::vector<std::string> SpacingFaults(const Texts& texts, std::string_view locale) {
    // A placeholder stands for a word or a figure; a tag is no character at all.
    static const std::regex Placeholder(R"re(\{[^}]*\}|%[A-Z_]+%)re");
    static const std::regex Tag(R"re(<[^>]*>)re");
    static constexpr std::u16string_view NoBreakSpaces = u"\u00A0\u202F";
    static constexpr std::u16string_view MarksAfter = u"!?;»:…";
    const auto isIn = [](std::u16string_view units, char16_t unit) {
        return units.find(unit) != std::u16string_view::npos;
    };
    const auto isDigit = [](char16_t unit) { return unit >= u'0' && unit <= u'9'; };
    const bool french = locale == "fr";
    std::vector<std::string> faults;
    for (const auto& [place, text] : texts) {
        const std::u16string units = ToUtf16(std::regex_replace(std::regex_replace(text, Placeholder, "0"), Tag, ""));
        const auto at = [&](size_t index) { return index < units.size() ? units[index] : u'\n'; };
        for (size_t index = 0; index < units.size(); ++index) {
            const char16_t mark = units[index];
            // Before the string's start, `index - 1` wraps round to past its end.
            const char16_t before = at(index - 1);
            bool wrong = false;
            if (mark == u' ') {
                // Between the groups of a figure: one digit or more, then three and no more.
                wrong = isDigit(before) && isDigit(at(index + 1)) && isDigit(at(index + 2)) && isDigit(at(index + 3)) &&
                        !isDigit(at(index + 4));
            } else if (mark == u'%') {
                wrong = before == u' ' && isDigit(at(index - 2));
            } else if (!french) {
                continue;
            } else if (mark == u'«') {
                wrong = !isIn(NoBreakSpaces, at(index + 1));
            } else if (mark == u':') {
                wrong = before == u' ' || IsLetter(before);
            } else if (isIn(u"!?;»", mark)) {
                wrong = !isIn(NoBreakSpaces, before) && !isIn(MarksAfter, before) && before != u'\n';
            }
            if (wrong) {
                const size_t from = mark == u'«' || mark == u' ' ? index : index - 1;
                faults.push_back(fmt::format("{}: \"{}\"", place, ToUtf8(units.substr(from, 2))));
            }
        }
    }
    return faults;
}

/// For each language, the words that name one of the game's things otherwise than every other text of it does, or say
/// what the game says otherwise, with the word to use. A trailing "*" also takes the compounds that begin with the
/// word; words apart ("défi quotidien") stand for those words one after the other.
const std::map<std::string, std::vector<std::pair<std::string, std::string>>, std::less<>> OtherNames{
    {"en-US", {{"rolls", "Swaps"}}},
    {"fr",
     {{"lancers", "échanges"},
      {"gratis", "gratuit"},
      {"joyau*", "gemmes"},
      {"diamant*", "gemmes"},
      {"étang*", "mare"},
      {"salon", "accueil"},
      {"lobby", "accueil"},
      {"hall", "accueil"},
      {"match", "partie"},
      {"matchs", "parties"},
      {"primes", "cadeaux"},
      {"rangs", "classement"},
      {"rangée*", "ligne"},
      {"parcours", "périple"},
      {"défi quotidien", "défi du jour"},
      {"défis quotidiens", "défis du jour"},
      // "En partie" is "partly".
      {"en partie", "en une partie"},
      // A team's leader is its chef; a duel journey's boss is its boss.
      {"chef vaincu", "boss vaincu"},
      {"chefs", "boss"},
      // The player is spoken to in no gender.
      {"coincé", "tu bloques"},
      {"coincée", "tu bloques"},
      {"prêt pour", "envie de"},
      {"prête pour", "envie de"},
      {"être inscrit", "ton inscription"},
      {"être inscrite", "ton inscription"},
      {"es connecté", "c'est connecté"},
      {"es connectée", "c'est connecté"},
      {"connecté avec", "session ouverte avec"},
      {"en invité", "en mode invité"}}},
    {"de",
     {{"würfe", "Tauschjoker"},
      {"edelstein*", "Juwelen"},
      {"diamant*", "Juwelen"},
      {"weiher", "Teich"},
      {"lobby", "Startseite"},
      {"start", "Startseite"},
      {"match*", "Partie"},
      {"ränge", "Rangliste"},
      {"agb", "Nutzungsbedingungen"},
      // "Spiel" is the game itself, and "Spiel!" asks to play.
      {"spiele", "Partien"},
      {"ein spiel", "eine Partie"},
      {"neues spiel", "neue Partie"},
      {"nächstes spiel", "nächste Partie"},
      {"bestes spiel", "beste Partie"},
      {"jedes spiel", "jede Partie"},
      {"gutes spiel", "gut gespielt"},
      {"endgegner*", "Boss"},
      {"duellreise*", "Duell-Reise"},
      {"reiseduell*", "Duell-Reise"},
      {"herausforderung*", "Tagesrätsel"},
      {"tagesaufgabe*", "Tagesaufträge"},
      {"päckchen", "Packs"},
      {"einsammeln", "abholen"},
      {"eingesammelt", "abgeholt"},
      {"team aktionen", "Team-Events"},
      // "Laden" also means "to load".
      {"der laden", "der Shop"},
      {"den laden", "den Shop"},
      {"im laden", "im Shop"},
      {"juwelenladen", "Juwelen-Shop"},
      {"übungsladen", "Übungs-Shop"}}},
    {"es",
     {{"tiradas", "cambios"},
      {"joya*", "gemas"},
      {"diamante*", "gemas"},
      {"video", "vídeo"},
      {"videos", "vídeos"},
      {"charca*", "estanque"},
      {"vestíbulo", "Inicio"},
      {"lobby", "Inicio"},
      {"bono", "bonus"},
      {"rangos", "clasificación"},
      {"tabla", "clasificación"},
      {"unirme", "unirse"},
      {"a la semana", "por semana"},
      {"al mes", "por mes"},
      {"al año", "por año"},
      {"reclam*", "recoger"},
      {"reto", "desafío"},
      {"retos", "desafíos"},
      {"camino de duelos", "Travesía de duelos"},
      {"viaje de duelos", "Travesía de duelos"},
      {"duelo del viaje", "duelo de la travesía"},
      {"teléfono*", "móvil"},
      // What has just happened takes the perfect in Spain.
      {"ganaste", "has ganado"},
      {"perdiste", "has perdido"},
      {"rendiste", "te has rendido"},
      {"rindió", "se ha rendido"},
      {"acabó", "se ha acabado"},
      {"terminó", "ha terminado"},
      {"pasó", "ha pasado"},
      {"ganó", "ha ganado"},
      {"tuvimos", "hemos tenido"},
      {"en sus marcas", "preparados, listos"},
      // The player is spoken to in no gender.
      {"bienvenido", "te damos la bienvenida"},
      {"bienvenida de nuevo", "hola de nuevo"},
      {"listo para una", "te apetece una"},
      {"lista para una", "te apetece una"},
      {"conectado", "conexión lista"}}},
};

/// Whether `word` is `other`, or one of its compounds where `other` ends in "*".
bool IsWord(std::string_view word, std::string_view other) {
    return other.ends_with('*') ? word.starts_with(other.substr(0, other.size() - 1)) : word == other;
}

/// One line for each of `texts` that uses one of `otherNames`: "shop/de.texts [Shop] buy: edelsteine, not
/// Juwelen".
std::vector<std::string> TermFaults(const Texts& texts,
                                    const std::vector<std::pair<std::string, std::string>>& otherNames) {
    std::vector<std::string> faults;
    for (const auto& [place, text] : texts) {
        const std::vector<std::string> words = WordsOf(text);
        for (size_t at = 0; at < words.size(); ++at) {
            for (const auto& [other, name] : otherNames) {
                const std::vector<std::string> parts = Split(other, ' ');
                const auto part = std::views::iota(size_t{0}, parts.size());
                if (at + parts.size() <= words.size() &&
                    std::ranges::all_of(part, [&](size_t i) { return IsWord(words[at + i], parts[i]); })) {
                    const std::vector<std::string> found(words.begin() + at, words.begin() + at + parts.size());
                    faults.push_back(fmt::format("{}: {}, not {}", place, Join(found, " "), name));
                }
            }
        }
    }
    return faults;
}

/// For Spanish and German, the words that speak to the player as to more than one, where the game says "tú" and "du".
const std::map<std::string, Words, std::less<>> PluralYou{
    {"es", {"vosotros", "vosotras", "vuestro", "vuestra", "vuestros", "vuestras", "os"}},
    {"de", {"euch", "euer", "eure", "euren", "eurem", "eurer", "eures"}},
};

/// One line for each of `texts` that uses one of `plural`: "teams/es.texts [General] join: vuestro".
std::vector<std::string> PluralYouFaults(const Texts& texts, const Words& plural) {
    std::vector<std::string> faults;
    for (const auto& [place, text] : texts) {
        for (const std::string& word : WordsOf(text)) {
            if (plural.contains(word)) {
                faults.push_back(fmt::format("{}: {}", place, word));
            }
        }
    }
    return faults;
}

/// One line for each French text that speaks to the player as "vous", where the game says "tu": a word of "vous", or a
/// verb in "-ez" ("Touchez"), beside the few other words that end so and the noun "rendez-vous".
std::vector<std::string> FormalFaults(const Texts& texts) {
    static const Words Formal{"vous", "votre", "vos", "vôtre", "vôtres", "svp"};
    static const Words EndInEz{"chez", "assez", "nez", "rez"};
    static const std::regex Meeting("rendez-vous", std::regex::icase);
    std::vector<std::string> faults;
    for (const auto& [place, text] : texts) {
        for (const std::string& word : WordsOf(std::regex_replace(text, Meeting, " "))) {
            if (Formal.contains(word) || (word.ends_with("ez") && !EndInEz.contains(word))) {
                faults.push_back(fmt::format("{}: {}", place, word));
            }
        }
    }
    return faults;
}

/// Buttons that open a screen, each with the screen's title, as "Sheet/key": a player looks for the one by the name of
/// the other.
const std::vector<std::pair<std::string, std::string>> TabsAndTitles{
    {"General/tab_shop", "Shop/shop_title"},
    {"General/tab_events", "General/events_tab_title"},
    {"General/tab_album", "General/album_tab_title"},
    {"General/tab_tiles", "General/tiles_tab_title"},
    {"General/daily_bonus_ladder_button", "General/daily_bonus_ladder_title"},
    {"General/leaderboard_button", "General/leaderboard_title"},
    {"General/tab_leagues", "General/leagues_title"},
    {"General/tab_decoration", "General/decoration_title"},
    {"General/decoration_hud", "General/decoration_title"},
    {"General/lobby_friends", "General/friends_list_title"},
    {"General/lobby_daily_title", "General/daily_meta_title"},
    {"General/lobby_quibbo_title", "General/quibbo_title"},
    {"General/daily_bonus_button", "General/daily_bonus_cards_title"},
    {"General/ad_ladder_short", "General/ad_ladder_title"},
    {"General/rewarded_bar_caption", "General/rewarded_tab_title"},
    {"General/teamscreens_hud_caption", "General/teamscreens_title"},
    {"General/race_mode_hud_start", "General/race_mode_title"},
    {"General/remove_ads_pill", "Shop/remove_ads_title"},
    {"General/ad_free_pill", "General/no_ads_offer_title"},
    {"General/vip_pill", "General/subscription_signup_title"},
    {"General/settings_promo_codes", "General/promo_code_title"},
    {"General/settings_subscription", "General/subscription_terms_title"},
    // An event's button on the feature bar bears its short name, and its screen its full one.
    {"Events/high_score_event_short_name", "Events/high_score_event_name"},
    {"Events/total_score_event_short_name", "Events/total_score_event_name"},
    {"Events/team_event_best_short_name", "Events/team_event_best_name"},
    {"Events/team_event_total_short_name", "Events/team_event_total_name"},
    {"Events/duel_journey_event_short_name", "Events/duel_journey_event_name"},
};

std::string Lowered(std::string_view text) {
    std::u16string units = ToUtf16(text);
    std::ranges::transform(units, units.begin(), [](char16_t unit) { return ToLower(unit); });
    return ToUtf8(units);
}

/// One line for each of `tabsAndTitles` whose button in `locale` has another name than its screen: the title is the
/// button's name, or that name with words before or after it ("Daily Rewards", "Récompenses du jour",
/// "Tagesbelohnungen"). "General/leaderboard_button: \"Rangs\" opens \"Classement\"".
std::vector<std::string> TabFaults(const std::filesystem::path& contentFolder, std::string_view locale,
                                   const std::vector<std::pair<std::string, std::string>>& tabsAndTitles) {
    std::map<std::string, std::string, std::less<>> texts;
    for (const std::filesystem::path& file : SheetsOf(contentFolder, locale)) {
        for (AuthoredText& text : ReadTextFile(file)) {
            texts.emplace(fmt::format("{}/{}", SheetName(text.Sheet), text.Key), std::move(text.Text));
        }
    }
    std::vector<std::string> faults;
    for (const auto& [tabKey, titleKey] : tabsAndTitles) {
        const std::string* tab = FindOrNull(texts, tabKey);
        const std::string* title = FindOrNull(texts, titleKey);
        if (!tab || !title) {
            faults.push_back(fmt::format("{}: no text for it or for {}", tabKey, titleKey));
            continue;
        }
        const std::string name = Lowered(*tab);
        const std::string heading = Lowered(*title);
        if (heading != name && !heading.starts_with(name + " ") && !heading.ends_with(name)) {
            faults.push_back(fmt::format("{}: \"{}\" opens \"{}\"", tabKey, *tab, *title));
        }
    }
    return faults;
}

/// Notes that explain labels beside them, each with the labels it names, as "Sheet/key": the note calls each label as
/// the label reads.
const std::vector<std::pair<std::string, std::vector<std::string>>> NotesAndTheirLabels{
    {"General/quibbo_stats_scope",
     {"General/quibbo_stats_played", "General/quibbo_stats_won", "General/quibbo_stats_graph",
      "General/quibbo_stats_streak", "General/quibbo_stats_best_streak"}},
};

/// One line for each label that a note of `notes` in `locale` names otherwise than it reads, or not at all, where a
/// no-break space may keep the words of a label's name on one line:
/// "General/quibbo_stats_scope: no \"Parties\"".
std::vector<std::string> NoteFaults(const std::filesystem::path& contentFolder, std::string_view locale,
                                    const std::vector<std::pair<std::string, std::vector<std::string>>>& notes) {
    std::map<std::string, std::string, std::less<>> texts;
    for (const std::filesystem::path& file : SheetsOf(contentFolder, locale)) {
        for (AuthoredText& text : ReadTextFile(file)) {
            texts.emplace(fmt::format("{}/{}", SheetName(text.Sheet), text.Key), std::move(text.Text));
        }
    }
    std::vector<std::string> faults;
    for (const auto& [noteKey, labelKeys] : notes) {
        const std::string* note = FindOrNull(texts, noteKey);
        for (const std::string& labelKey : labelKeys) {
            const std::string* label = FindOrNull(texts, labelKey);
            if (!note || !label) {
                faults.push_back(fmt::format("{}: no text for it or for {}", noteKey, labelKey));
            } else if (ReplaceAll(*note, "\u00A0", " ").find(*label) == std::string::npos) {
                faults.push_back(fmt::format("{}: no \"{}\"", noteKey, *label));
            }
        }
    }
    return faults;
}

/// The words of the buttons that do one thing on every screen, in English: a player meets each of them as one word.
const std::vector<std::string> OneButtonOneWord{"Claim", "Got it!", "OK", "Done", "Join", "Try again"};

/// One line for each of `english` that the sheets of `locale` under `contentFolder` translate in more than one way,
/// whatever the case of its letters ("Try Again", "Try again"), with each way and the first place of it: "Claim:
/// \"Prendre\" (dailybonus/fr.texts [General] daily_bonus_ladder_claim), \"Récupérer\" (...)".
std::vector<std::string> WordingFaults(const std::filesystem::path& contentFolder, std::string_view locale,
                                       const std::vector<std::string>& english) {
    std::map<std::string, std::map<std::string, std::string>> ways;
    for (const std::filesystem::path& englishFile : SheetsOf(contentFolder, PrimaryLocale)) {
        const std::filesystem::path file = englishFile.parent_path() / fmt::format("{}.texts", locale);
        if (!std::filesystem::exists(file)) {
            continue;
        }
        const Translations translations = TranslationsIn(file);
        for (const AuthoredText& original : ReadTextFile(englishFile)) {
            const std::string* translation = FindOrNull(translations, std::pair(original.Sheet, original.Key));
            const auto same = [&](const std::string& text) { return Lowered(text) == Lowered(original.Text); };
            if (const auto word = std::ranges::find_if(english, same); translation && word != english.end()) {
                ways[*word].emplace(*translation,
                                    fmt::format("{} [{}] {}", file.lexically_relative(contentFolder).generic_string(),
                                                SheetName(original.Sheet), original.Key));
            }
        }
    }
    std::vector<std::string> faults;
    for (const auto& [text, translations] : ways) {
        if (translations.size() > 1) {
            std::vector<std::string> each;
            for (const auto& [translation, place] : translations) {
                each.push_back(fmt::format("\"{}\" ({})", translation, place));
            }
            faults.push_back(fmt::format("{}: {}", text, Join(each, ", ")));
        }
    }
    return faults;
}

class TranslationTest : public testing::TestWithParam<std::string> {};

TEST_P(TranslationTest, EveryEnglishTextHasATrueTranslation) {
    std::vector<std::string> faults =
        TranslationFaults(Paths::ProjectFolder() / "content", GetParam(), SameInBoth.at(GetParam()));
    std::ranges::move(
        ConfiguredTranslationFaults(Paths::ProjectFolder() / "config", GetParam(), SameInBoth.at(GetParam())),
        std::back_inserter(faults));
    EXPECT_TRUE(faults.empty()) << faults.size() << " texts want a translation into " << GetParam()
                                << ", or a word that is the same in both languages belongs in SameInBoth:\n"
                                << Join(faults, "\n");
}

TEST_P(TranslationTest, KeepsMarksAndFiguresOnTheLineOfTheirWords) {
    const std::vector<std::string> faults = SpacingFaults(EveryTextOf(GetParam()), GetParam());
    EXPECT_TRUE(faults.empty()) << faults.size() << " places in " << GetParam()
                                << " want a no-break space (U+00A0, or U+202F as French figures take):\n"
                                << Join(faults, "\n");
}

TEST_P(TranslationTest, NamesEachButtonOfOneActionWithOneWord) {
    const std::vector<std::string> faults =
        WordingFaults(Paths::ProjectFolder() / "content", GetParam(), OneButtonOneWord);
    EXPECT_TRUE(faults.empty()) << GetParam() << " words one action's buttons in more than one way:\n"
                                << Join(faults, "\n");
}

// The shop of a player of French, German or Spanish sells in euros, so a text that names a price does too.
TEST_P(TranslationTest, NamesAPriceInTheShopsCurrency) {
    static const std::regex Dollars("\\$\\s?\\d|\\d(?:\\s|\u00A0)?\\$");
    std::vector<std::string> faults;
    for (const auto& [place, text] : EveryTextOf(GetParam())) {
        if (std::regex_search(text, Dollars)) {
            faults.push_back(fmt::format("{}: \"{}\"", place, text));
        }
    }
    EXPECT_TRUE(faults.empty()) << GetParam() << " names a price in dollars:\n" << Join(faults, "\n");
}

INSTANTIATE_TEST_SUITE_P(Languages, TranslationTest, testing::Values("fr", "de", "es"),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });

/// English too, whose texts the others translate.
class OtherNamesTest : public testing::TestWithParam<std::string> {};

TEST_P(OtherNamesTest, NamesEachThingOfTheGameOneWay) {
    const std::vector<std::string> faults = TermFaults(EveryTextOf(GetParam()), OtherNames.at(GetParam()));
    EXPECT_TRUE(faults.empty()) << faults.size() << " texts in " << GetParam()
                                << " call a thing otherwise than the game's other texts do:\n"
                                << Join(faults, "\n");
}

INSTANTIATE_TEST_SUITE_P(Languages, OtherNamesTest, testing::Values("en-US", "fr", "de", "es"),
                         [](const testing::TestParamInfo<std::string>& info) {
                             return info.param == "en-US" ? std::string("en") : info.param;
                         });

TEST(FrenchTexts, SayTuToThePlayer) {
    const std::vector<std::string> faults = FormalFaults(EveryTextOf("fr"));
    EXPECT_TRUE(faults.empty()) << faults.size() << " French texts say \"vous\" where the game says \"tu\":\n"
                                << Join(faults, "\n");
}

TEST(SpanishAndGermanTexts, SayTuAndDuToThePlayer) {
    for (const auto& [locale, plural] : PluralYou) {
        const std::vector<std::string> faults = PluralYouFaults(EveryTextOf(locale), plural);
        EXPECT_TRUE(faults.empty()) << faults.size() << " texts in " << locale
                                    << " speak to the player as to more than one:\n"
                                    << Join(faults, "\n");
    }
}

TEST(TabTexts, EachButtonHasTheNameOfTheScreenItOpens) {
    for (const std::string_view locale : {PrimaryLocale, "fr", "de", "es"}) {
        const std::vector<std::string> faults = TabFaults(Paths::ProjectFolder() / "content", locale, TabsAndTitles);
        EXPECT_TRUE(faults.empty()) << locale << " names a button otherwise than its screen:\n" << Join(faults, "\n");
    }
}

TEST(NoteTexts, NameEachLabelAsItReads) {
    for (const std::string_view locale : {PrimaryLocale, "fr", "de", "es"}) {
        const std::vector<std::string> faults =
            NoteFaults(Paths::ProjectFolder() / "content", locale, NotesAndTheirLabels);
        EXPECT_TRUE(faults.empty()) << locale << " names a label otherwise than it reads:\n" << Join(faults, "\n");
    }
}

// The service's own players and teams meet players of every language: a team's name, and a bot's that holds more than
// a first name ("Vowel Val"), is written in each, where a first name alone ("Maya") stays as it is.
TEST(BotNames, AreTranslatedWhereTheyAreMadeOfWords) {
    std::vector<std::string> faults;
    const auto expectTranslated = [&](const Json& named, const std::string& place) {
        const Json* translations = SafeGetDict(named, "Translations");
        for (const std::string_view locale : {"fr", "de", "es"}) {
            if (!translations || !SafeGetDict(*translations, locale)) {
                faults.push_back(fmt::format("{} \"{}\": no name in {}", place, SafeGetString(named, "Name"), locale));
            }
        }
    };
    const Json settings = ParseJson(GameFile::ReadAllText(Paths::ProjectFolder() / "config" / "backend.json"));
    for (const Json& bot : settings.at("Bots")) {
        const std::vector<std::string> words = WordsOf(SafeGetString(bot, "Name"));
        if (std::ranges::count_if(words, [](const std::string& word) { return Utf16Length(word) > 1; }) > 1) {
            expectTranslated(bot, "backend.json bot");
        }
    }
    const Json teams = ParseJson(GameFile::ReadAllText(Paths::ProjectFolder() / "config" / "teams.json"));
    for (const Json& team : teams.at("BotTeams")) {
        expectTranslated(team, "teams.json team");
    }
    EXPECT_TRUE(faults.empty()) << Join(faults, "\n");
}

class TranslationCheck : public test::EngineTest {
protected:
    std::vector<std::string> FaultsOf(const std::string& english, const std::string& german) {
        const auto folder = ScratchFolder() / "content";
        std::filesystem::remove_all(folder);
        for (const auto& [feature, locale, text] :
             {std::tuple{"a", "en-US", english}, {"a", "de", german}, {"b", "en-US", std::string("[Shop]\nx=Buy")}}) {
            std::filesystem::create_directories(folder / feature);
            GameFile::WriteAllText(folder / feature / fmt::format("{}.texts", locale), text);
        }
        return TranslationFaults(folder, "de", {"level"});
    }
};

TEST_F(TranslationCheck, NamesTheSheetAndKeyOfEachMissingAlteredOrUntranslatedText) {
    const std::string english = "[General]\ngreeting=Hi {name}!<br>Welcome to <strong>%APP_NAME%</strong>.\n"
                                "title=Quibbo\nlevel=Level {level}\nprice={price}\n[Shop]\nbuy=Buy";
    EXPECT_THAT(FaultsOf(english, "[General]\ngreeting=Hallo {name}!<br>Willkommen bei <strong>%APP_NAME%</strong>.\n"
                                  "title=Quibbo\nlevel=Level {level}\nprice={price}\n[Shop]\nbuy=Kaufen"),
                testing::ElementsAre("b/de.texts: missing, with all 1 texts of en-US.texts"));

    const std::pair<std::string, std::string> cases[]{
        {"greeting=Hallo {nom}!<br>Willkommen bei <strong>%APP_NAME%</strong>.", "[General] greeting: has other"},
        {"greeting=Hallo {name}! Willkommen bei <strong>%APP_NAME%</strong>.", "[General] greeting: has other"},
        {"greeting=Hallo {name}!<br>Willkommen bei <b>%APP_NAME%</b>.", "[General] greeting: has other"},
        {"greeting=Hallo {name}!<br>Willkommen bei <strong>Glimmer Hop</strong>.", "[General] greeting: has other"},
        {"greeting=Hi {name}!<br>Welcome to <strong>%APP_NAME%</strong>.", "[General] greeting: still in English"},
        {"", "[General] greeting: missing"},
    };
    for (const auto& [greeting, fault] : cases) {
        const std::string german = "[General]\n" + greeting + "\ntitle=Quibbo\nlevel=Level {level}\nprice={price}\n";
        EXPECT_THAT(FaultsOf(english, german),
                    testing::ElementsAre(testing::StartsWith("a/de.texts " + fault), "a/de.texts [Shop] buy: missing",
                                         testing::StartsWith("b/de.texts: missing")))
            << greeting;
    }
}

TEST_F(TranslationCheck, FindsMarksThatWouldWrapAloneAndOtherNamesForOneThing) {
    const auto folder = ScratchFolder() / "marks";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder / "a");
    GameFile::WriteAllText(
        folder / "a" / "fr.texts",
        "[General]\n"
        "fine=Prêt\u00A0! Et toi\u202F? Oui\u00A0; «\u00A0{name}\u00A0»\u00A0: à 12:30… Quoi\u00A0?!\n"
        "tagged=<color=#1E9E77>Gagné</color>\u00A0! {time1}:{time2}, -{percent}\u202F%, 1\u202F400, 1 et 200\n"
        "plain=Prêt !\nnone={name}?\nopening=« Salut\u00A0»\ncolon=Prix: 3\nspaced=Prix : 3\n"
        "percent=-{percent} %\nfigure=1 400 gemmes\n");
    EXPECT_THAT(SpacingFaults(TextsOf(folder, "fr"), "fr"),
                testing::ElementsAre("a/fr.texts [General] plain: \" !\"", "a/fr.texts [General] none: \"0?\"",
                                     "a/fr.texts [General] opening: \"« \"", "a/fr.texts [General] colon: \"x:\"",
                                     "a/fr.texts [General] spaced: \" :\"", "a/fr.texts [General] percent: \" %\"",
                                     "a/fr.texts [General] figure: \" 4\""));
    GameFile::WriteAllText(folder / "a" / "de.texts", "[General]\nfine=Gut! Preis: 3\nplain=50 % Rabatt\n");
    EXPECT_THAT(SpacingFaults(TextsOf(folder, "de"), "de"), testing::ElementsAre("a/de.texts [General] plain: \" %\""));

    GameFile::WriteAllText(folder / "a" / "es.texts",
                           "[General]\nwatch=Mira el Video de tu videojuego\ngems=Tus joyas y gemas\n");
    EXPECT_THAT(TermFaults(TextsOf(folder, "es"), {{"video", "vídeo"}, {"joya*", "gemas"}}),
                testing::ElementsAre("a/es.texts [General] watch: video, not vídeo",
                                     "a/es.texts [General] gems: joyas, not gemas"));
    EXPECT_THAT(TermFaults({{"a", "Le Défi quotidien, ou le défi du jour"}, {"b", "Un défi\u00A0quotidien"}},
                           {{"défi quotidien", "défi du jour"}}),
                testing::ElementsAre("a: défi quotidien, not défi du jour", "b: défi quotidien, not défi du jour"));
}

TEST_F(TranslationCheck, ReadsTheTranslationsOfTheConfigurationAsTheSheets) {
    const auto folder = ScratchFolder() / "config";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    GameFile::WriteAllText(folder / "a.json", R"({"MOTDs": [{"Header": "Welcome!", "Body": "Hi there",
        "Translations": {"fr": {"Header": "Bienvenue !", "Body": "Salut"}, "de": {"Header": "Willkommen!"}}}],
        "Promo": {"JsonPayload": "{\"Title\": \"Play now\"}", "Translations": {"de": {"Title": "Play now"}}},
        "Lost": {"Translations": {"de": {"Body": "Hallo"}}}})");
    EXPECT_THAT(ConfiguredTranslationFaults(folder, "de", {}),
                testing::ElementsAre("a.json /MOTDs/0 Body: missing",
                                     "a.json /Promo Title: still in English, \"Play now\"",
                                     "a.json /Lost Body: translated, but with no English beside it"));
    EXPECT_THAT(SpacingFaults(ConfiguredTextsOf(folder, "fr"), "fr"),
                testing::ElementsAre("a.json /MOTDs/0 Header: \" !\""));
}

TEST_F(TranslationCheck, FindsVousInFrenchAndButtonsNamedOtherwiseThanTheirScreens) {
    EXPECT_THAT(FormalFaults({{"a", "Touchez pour voir le contenu"},
                              {"b", "Fidèle au rendez-vous, chez toi, assez souvent. Touche pour voir."},
                              {"c", "Secoue votre plateau"},
                              {"d", "À vos marques…"}}),
                testing::ElementsAre("a: touchez", "c: votre", "d: vos"));
    EXPECT_THAT(FormalFaults({{"e", "Des échanges, svp !"}}), testing::ElementsAre("e: svp"));
    EXPECT_THAT(PluralYouFaults({{"a", "¡Ganad y abrid los cofres de vuestro equipo!"}, {"b", "Tu equipo"}},
                                PluralYou.at("es")),
                testing::ElementsAre("a: vuestro"));

    const auto folder = ScratchFolder() / "tabs";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder / "a");
    GameFile::WriteAllText(folder / "a" / "fr.texts", "[General]\nrewards=Primes\nrewards_title=Récompenses du jour\n"
                                                      "ranks=Rang\nranks_title=Rangliste\n");
    GameFile::WriteAllText(folder / "a" / "de.texts", "[General]\nrewards=Belohnungen\nrewards_title=Tagesbelohnungen\n"
                                                      "ranks=Rangliste\nranks_title=Rangliste\n");
    GameFile::WriteAllText(folder / "a" / "es.texts", "[General]\nrewards=Premios\nrewards_title=Premios diarios\n"
                                                      "ranks=Rangos\nranks_title=Rangosa\n");
    const std::vector<std::pair<std::string, std::string>> tabs{{"General/rewards", "General/rewards_title"},
                                                                {"General/ranks", "General/ranks_title"},
                                                                {"General/shop", "Shop/shop_title"}};
    EXPECT_THAT(TabFaults(folder, "fr", tabs),
                testing::ElementsAre("General/rewards: \"Primes\" opens \"Récompenses du jour\"",
                                     "General/ranks: \"Rang\" opens \"Rangliste\"",
                                     "General/shop: no text for it or for Shop/shop_title"));
    EXPECT_THAT(TabFaults(folder, "de", tabs), testing::ElementsAre(testing::StartsWith("General/shop:")));
    EXPECT_THAT(TabFaults(folder, "es", tabs), testing::ElementsAre("General/ranks: \"Rangos\" opens \"Rangosa\"",
                                                                    testing::StartsWith("General/shop:")));
}

} // namespace
} // namespace glimmer
