/*
 * Checks how a text is found, filled in and counted in the player's language, and how the texts of
 * a language get onto the device. The first fixtures put small sheets or a package in memory and
 * call Loc directly. LocalizationLoadingTest runs real starts against a loopback content host:
 * EarlyInit takes what is on the device, Init then fetches the player's language, and the data
 * folder carries the cache from one start to the next. The locale comes from the preferences, so a
 * test sets it there before it starts a manager. Expected errors are taken with TookError along
 * the way.
 */
#include "base/localization/Loc.h"
#include "base/localization/LocalizationManager.h"

#include "base/Environment.h"
#include "base/PlayerPreferencesManager.h"
#include "base/ServiceLocator.h"
#include "common/Culture.h"
#include "common/DeploymentSettings.h"
#include "common/GameFile.h"
#include "common/ProtoJson.h"
#include "common/http/HttpRequestManager.h"
#include "content/delivery/ManifestManager.h"
#include "engine/core/Paths.h"
#include "engine/ui/TextLabel.h"
#include "support/LoopbackServer.h"
#include "support/game/FakeDevice.h"
#include "support/game/PlayerTest.h"
#include "support/game/Texts.h"
#include "ui/widgets/resources/ResourceExplained.h"

namespace glimmer {
namespace {

using test::Await;
using testing::ElementsAre;
using testing::Pair;

class LocTest : public test::PlayerTest {
protected:
    LocTest() {
        // One key=value pair to a line. day and day_plural belong together: the count chooses
        // between them.
        AddAsset("Localization/General.txt", "play_now=Play\nhi=Hi {name}, {name}! {other}\nabout=%APP_NAME%<br>été\n"
                                             "resource_amount={quantity} {resourceName}\ne_gift_desc=A gift\n"
                                             "day={num} day\nday_plural={num} days");
        // The name of the gift lies in another sheet than its description, which is in General
        // above.
        AddAsset("Localization/IaplocalizationSheet.txt", "e_gift=Gift");
        test::UseEnglishTexts();
    }
};

TEST_F(LocTest, FindsSubstitutesAndExpands) {
    // A key is looked up in lower case with underscores for spaces, so "Play Now" finds play_now.
    EXPECT_EQ(Loc::alize("Play Now"), "Play");
    // A placeholder is replaced wherever it stands, one without a value stays as written, and a
    // value without a placeholder is ignored.
    EXPECT_EQ(Loc::alize("hi", {{"name", "Ann"}, {"unused", "x"}}), "Hi Ann, Ann! {other}");
    EXPECT_EQ(Loc::alize("about"), "Glimmer Hop\nété");
    // A layout may name the sheet before a slash; without one the key is looked up in General.
    EXPECT_EQ(Loc::LayoutText("Resources/e_resource_gems"), "Gem");
    EXPECT_EQ(Loc::LayoutText("play_now"), "Play");
}

TEST_F(LocTest, TextsAreMaskedOnlyOutsideReleaseBuilds) {
    Loc::DEBUG_LOC = true;
    // The switch alone changes nothing in a release build.
    EXPECT_EQ(Loc::alize("play_now"), "Play");
    DeploymentSettings settings = DeploymentSettings::Current();
    settings.IsReleaseBuild = false;
    DeploymentSettings::SetCurrent(settings);
    // Fifteen characters: 11 for the name, 1 for the line break and 3 for the last word. Its two
    // accented letters take two bytes each, so counting bytes would give 17.
    EXPECT_EQ(Loc::alize("about"), std::string(15, '*'));
    // The flag is static and would mask the texts of the tests that follow.
    Loc::DEBUG_LOC = false;
}

TEST_F(LocTest, AMissingTextIsLoggedUnlessOnlyAskedFor) {
    EXPECT_TRUE(Loc::HasKey(LocalizationSheet::General, "Play Now"));
    EXPECT_FALSE(Loc::HasKey(LocalizationSheet::Shop, "Play Now"));
    // Asking whether a key exists logs nothing, not even when the answer is no.
    EXPECT_THAT(_sandbox.Errors(), testing::IsEmpty());

    // A text that is not found comes back as sheet and key, with the key spelled as the caller
    // gave it.
    EXPECT_EQ(Loc::alize(LocalizationSheet::FTUE, "No Such"), "Ftue:No Such");
    const Substitutions subs{{"name", "Ann"}};
    // The caller's fallback is returned as it is: the placeholder is not filled in and the tag
    // does not become a line break. The error is logged all the same.
    EXPECT_EQ(ServiceLocator::LocalizationManager->Localize({.Key = "no", .SubParams = subs, .Fallback = "{name}<br>"}),
              "{name}<br>");
    EXPECT_TRUE(TookError("Ftue:No Such"));
    EXPECT_TRUE(TookError("General:no"));
}

TEST_F(LocTest, ABlobIsRealisedFromTheInsideOut) {
    const auto blob = ParseProtoJson<game::LocalizationBlob>(R"({"key": {"key": "hi"}, "substitutions": {
        "name": {"blob": {"key": {"sheet": "Resources", "key": "e_resource_gems"}}}, "other": {"literal": "play_now"}}})");
    // The inner blob becomes "Gem" first and then fills both places of the name. A literal is not
    // looked up, so play_now stays as it is although there is a text with that key.
    EXPECT_EQ(Loc::alize(blob), "Hi Gem, Gem! play_now");

    // As it might come from a newer version of the game.
    EXPECT_EQ(Loc::alize(ParseProtoJson<game::LocalizationBlob>(R"({"key": {"sheet": 99, "key": "x"}})")), "Unknown:x");
    // A sheet number without a known sheet is no failure: the result names the key under Unknown.
    EXPECT_TRUE(TookError("Unknown:x"));
}

TEST_F(LocTest, ACountTakesTheFormThatItsLanguageGivesIt) {
    // The texts stay English for all three locales, so only the choice between day and day_plural
    // varies. French takes the singular for zero, English and German take the plural.
    for (const auto& [locale, none] : {std::pair{"en-US", "0 days"}, {"de", "0 days"}, {"fr", "0 day"}}) {
        ServiceLocator::Preferences.Emplace().SetLocale(locale);
        EXPECT_EQ(Loc::Count("day", 0, {{"num", "0"}}), none) << locale;
        EXPECT_EQ(Loc::Count("day", 1, {{"num", "1"}}), "1 day") << locale;
        EXPECT_EQ(Loc::Count("day", 2, {{"num", "2"}}), "2 days") << locale;
    }
}

TEST_F(LocTest, TemplatesAreNamedByKindAndQuantity) {
    const game::EntityTemplate& gems = Template("e_resource_gems");
    // This overload gives the bare name, in the singular even for 5.
    EXPECT_EQ(Loc::alize(gems, 5), "Gem");
    // A single piece is named without its number unless the last argument asks for it. Larger
    // amounts are grouped and put in the plural, joined by the resource_amount text.
    EXPECT_EQ(Loc::Resource(gems, 1), "Gem");
    EXPECT_EQ(Loc::Resource(gems, 1, true), "1 Gem");
    EXPECT_EQ(Loc::Resource(gems, 1200), "1,200 Gems");

    UseContent({R"({"entityTemplateId": "e_gift", "components": {"iap": {}}})"});
    // The template is an in-app purchase, so its name comes from the purchase sheet. The
    // description is found in General under the id with _desc added.
    EXPECT_EQ(Loc::GetFriendlyName(Template("e_gift")), "Gift");
    EXPECT_EQ(Loc::GetDesc(Template("e_gift")), "A gift");
}

TEST_F(LocTest, ANameInsideASentenceIsWrittenAsItsLanguageWritesItThere) {
    struct Row {
        const char *Locale, *Gems, *Xp, *Amount, *Ticket;
    };
    // After a colon, French and Spanish go on in lower case.
    const Row rows[] = {{"en-US", "Gems", "XP", "50 Gems", "Ticket: Your way into an event game."},
                        {"fr", "gemmes", "XP", "50 gemmes", "Billet\u00A0: ton entrée pour une partie d'événement."},
                        {"es", "gemas", "EXP", "50 gemas", "Entrada: tu entrada a una partida de evento."},
                        {"de", "Juwelen", "EP", "50 Juwelen", "Ticket: Dein Weg in eine Event-Partie."}};
    for (const auto& [locale, gems, xp, amount, ticket] : rows) {
        SCOPED_TRACE(locale);
        ServiceLocator::Preferences.Emplace().SetLocale(locale);
        test::UseTextsOf(locale);
        // The language decides on the capital: "gemmes" and "gemas" lose it inside a sentence,
        // "Gems" and "Juwelen" keep it. Abbreviations such as XP or EXP stay in capitals.
        EXPECT_EQ(Loc::NameInSentence(Template("e_resource_gems"), 50), gems);
        EXPECT_EQ(Loc::NameInSentence(Template("e_resource_xp"), 50), xp);
        EXPECT_EQ(Loc::ResourceInSentence(Template("e_resource_gems"), 50), amount);
        // Name and description are joined by a colon, which French sets off with a non-breaking
        // space.
        EXPECT_EQ(ResourceExplained(Template("e_resource_event_ticket")), ticket);
    }
}

/// Each language with texts of the test's own, read on a phone of that language.
class LocInEveryLanguageTest : public test::GameTest {
protected:
    struct DayTexts {
        const char* Locale;
        const char *Single, *Plural;
    };

    LocInEveryLanguageTest() {
        constexpr DayTexts Texts[] = {{"en-US", "{num} day", "{num} days"},
                                      {"fr", "{num} jour", "{num} jours"},
                                      {"de", "{num} Tag", "{num} Tage"},
                                      {"es", "{num} día", "{num} días"}};
        LocalizationPackage package;
        for (const auto& [locale, single, plural] : Texts) {
            // The lookup creates the empty set of the locale, which the lines below fill in place.
            game::LocalizationSet& set = package.Locales[locale];
            set.set_locale(locale);
            auto& phrases =
                *(*set.mutable_sheets())[std::string(SheetName(LocalizationSheet::General))].mutable_phrases();
            // Loc::Days is tested against this pair of keys.
            phrases["num_day_single"] = single;
            phrases["num_day_plural"] = plural;
        }
        // The package goes in directly, so that no file or download takes part in these tests.
        ServiceLocator::LocalizationManager.Emplace<LocalizationManager>().UsePackage(std::move(package));
        ServiceLocator::Preferences.Emplace();
    }

    // The locale chooses the text and the culture formats the number. Both must change together,
    // or a German sentence could get an English 1,234.
    static void Speak(const char* locale) {
        ServiceLocator::Preferences->SetLocale(locale);
        Culture::SetCurrent(Culture(locale));
    }
};

TEST_F(LocInEveryLanguageTest, CountsDaysWithTheSingularOfEachLanguage) {
    struct Row {
        const char* Locale;
        std::string None, One, Two, Many;
    };
    // The last column checks the grouping of 1234 as well: a comma in English, a narrow
    // non-breaking space in French, a point in German, and nothing in Spanish, which leaves four
    // digits together.
    const Row rows[] = {
        {"en-US", "0 days", "1 day", "2 days", "1,234 days"},
        // French counts nothing in the singular.
        {"fr", "0 jour", "1 jour", "2 jours", "1\u202F234 jours"},
        {"de", "0 Tage", "1 Tag", "2 Tage", "1.234 Tage"},
        {"es", "0 días", "1 día", "2 días", "1234 días"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Locale);
        Speak(row.Locale);
        EXPECT_EQ(Loc::Days(0), row.None);
        EXPECT_EQ(Loc::Days(1), row.One);
        EXPECT_EQ(Loc::Days(2), row.Two);
        EXPECT_EQ(Loc::Days(1234), row.Many);
    }
}

TEST_F(LocInEveryLanguageTest, EachTextBeforeACountedWordAgreesWithItsCount) {
    // One text in one language, with the sentence expected for 0, 1 and 2. Placeholder is the name
    // that this text uses for its number.
    struct Row {
        const char* Locale;
        LocalizationSheet::Enum Sheet;
        const char *Key, *Placeholder;
        std::string None, One, Two;
    };
    constexpr LocalizationSheet::Enum General = LocalizationSheet::General;
    constexpr LocalizationSheet::Enum Notifications = LocalizationSheet::Notifications;
    // The whole sentence is compared because more than the noun may change: Spanish has "Falta 1
    // carta" but "Faltan 2 cartas", and French "1 trouvé" but "2 trouvés". Some rows do not change
    // at all, such as the German "Pkt.", and must still be found for each count.
    const Row rows[] = {
        {"en-US", General, "weekly_wins_locked", "num", "Win 0 more matches this week to join the weekly board.",
         "Win 1 more match this week to join the weekly board.",
         "Win 2 more matches this week to join the weekly board."},
        {"fr", General, "weekly_wins_locked", "num",
         "Gagne encore 0 partie cette semaine pour rejoindre le classement hebdo.",
         "Gagne encore 1 partie cette semaine pour rejoindre le classement hebdo.",
         "Gagne encore 2 parties cette semaine pour rejoindre le classement hebdo."},
        {"de", General, "weekly_wins_locked", "num",
         "Gewinn diese Woche noch 0 Partien, um in die Wochenliste zu kommen.",
         "Gewinn diese Woche noch 1 Partie, um in die Wochenliste zu kommen.",
         "Gewinn diese Woche noch 2 Partien, um in die Wochenliste zu kommen."},
        {"es", General, "weekly_wins_locked", "num",
         "Gana 0 partidas más esta semana para entrar en la clasificación semanal.",
         "Gana 1 partida más esta semana para entrar en la clasificación semanal.",
         "Gana 2 partidas más esta semana para entrar en la clasificación semanal."},

        {"en-US", General, "league_reminder_almost_first", "points", "Only 0 points behind first place!",
         "Only 1 point behind first place!", "Only 2 points behind first place!"},
        {"fr", General, "league_reminder_almost_first", "points", "Plus que 0 point derrière la 1re place\u00A0!",
         "Plus que 1 point derrière la 1re place\u00A0!", "Plus que 2 points derrière la 1re place\u00A0!"},
        {"de", General, "league_reminder_almost_first", "points", "Nur 0 Punkte hinter Platz 1!",
         "Nur 1 Punkt hinter Platz 1!", "Nur 2 Punkte hinter Platz 1!"},
        {"es", General, "league_reminder_almost_first", "points", "¡Solo 0 puntos por detrás del primero!",
         "¡Solo 1 punto por detrás del primero!", "¡Solo 2 puntos por detrás del primero!"},

        {"en-US", General, "league_reminder_almost_promotion", "points", "Only 0 points to the promotion zone!",
         "Only 1 point to the promotion zone!", "Only 2 points to the promotion zone!"},
        {"fr", General, "league_reminder_almost_promotion", "points",
         "Plus que 0 point jusqu'à la zone de promotion\u00A0!", "Plus que 1 point jusqu'à la zone de promotion\u00A0!",
         "Plus que 2 points jusqu'à la zone de promotion\u00A0!"},
        {"de", General, "league_reminder_almost_promotion", "points", "Nur 0 Punkte bis zur Aufstiegszone!",
         "Nur 1 Punkt bis zur Aufstiegszone!", "Nur 2 Punkte bis zur Aufstiegszone!"},
        {"es", General, "league_reminder_almost_promotion", "points", "¡Solo 0 puntos para la zona de ascenso!",
         "¡Solo 1 punto para la zona de ascenso!", "¡Solo 2 puntos para la zona de ascenso!"},

        {"en-US", Notifications, "turn_progress_chest_expiry", "num",
         "Only 0 more points to open your next chest before the day ends!",
         "Only 1 more point to open your next chest before the day ends!",
         "Only 2 more points to open your next chest before the day ends!"},
        {"fr", Notifications, "turn_progress_chest_expiry", "num",
         "Plus que 0 point pour ouvrir ton prochain coffre avant la fin de la journée\u00A0!",
         "Plus que 1 point pour ouvrir ton prochain coffre avant la fin de la journée\u00A0!",
         "Plus que 2 points pour ouvrir ton prochain coffre avant la fin de la journée\u00A0!"},
        {"de", Notifications, "turn_progress_chest_expiry", "num",
         "Nur noch 0 Punkte bis zu deiner nächsten Truhe, bevor der Tag endet!",
         "Nur noch 1 Punkt bis zu deiner nächsten Truhe, bevor der Tag endet!",
         "Nur noch 2 Punkte bis zu deiner nächsten Truhe, bevor der Tag endet!"},
        {"es", Notifications, "turn_progress_chest_expiry", "num",
         "¡Solo te faltan 0 puntos para abrir tu próximo cofre antes de que acabe el día!",
         "¡Solo te falta 1 punto para abrir tu próximo cofre antes de que acabe el día!",
         "¡Solo te faltan 2 puntos para abrir tu próximo cofre antes de que acabe el día!"},

        {"en-US", General, "album_event_cards_remaining", "amount", "0 cards to go", "1 card to go", "2 cards to go"},
        {"fr", General, "album_event_cards_remaining", "amount", "Encore 0 carte", "Encore 1 carte", "Encore 2 cartes"},
        {"de", General, "album_event_cards_remaining", "amount", "Noch 0 Karten", "Noch 1 Karte", "Noch 2 Karten"},
        {"es", General, "album_event_cards_remaining", "amount", "Faltan 0 cartas", "Falta 1 carta", "Faltan 2 cartas"},

        {"en-US", General, "quibbo_leaderboard_pts", "points", "0 pts", "1 pt", "2 pts"},
        {"fr", General, "quibbo_leaderboard_pts", "points", "0 point", "1 point", "2 points"},
        {"de", General, "quibbo_leaderboard_pts", "points", "0 Pkt.", "1 Pkt.", "2 Pkt."},
        {"es", General, "quibbo_leaderboard_pts", "points", "0 ptos.", "1 pto.", "2 ptos."},

        {"en-US", General, "bonus_words_found", "count", "0 Found!", "1 Found!", "2 Found!"},
        {"fr", General, "bonus_words_found", "count", "0 trouvé\u00A0!", "1 trouvé\u00A0!", "2 trouvés\u00A0!"},
        {"de", General, "bonus_words_found", "count", "0 gefunden!", "1 gefunden!", "2 gefunden!"},
        {"es", General, "bonus_words_found", "count", "¡0 encontradas!", "¡1 encontrada!", "¡2 encontradas!"},

        // Out of a total, here of three.
        {"en-US", General, "quibbo_keep_playing_wordcount", "num", "0 of 3 words", "1 of 3 words", "2 of 3 words"},
        {"fr", General, "quibbo_keep_playing_wordcount", "num", "0 mot sur 3", "1 mot sur 3", "2 mots sur 3"},
        {"de", General, "quibbo_keep_playing_wordcount", "num", "0 von 3 Wörtern", "1 von 3 Wörtern",
         "2 von 3 Wörtern"},
        {"es", General, "quibbo_keep_playing_wordcount", "num", "0 de 3 palabras", "1 de 3 palabras",
         "2 de 3 palabras"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(fmt::format("{} {}", row.Locale, row.Key));
        Speak(row.Locale);
        // Puts the game's own texts of the language in place of the small package from the
        // constructor.
        test::UseTextsOf(row.Locale);
        const auto text = [&](int count) {
            // The count is passed twice: as a number it chooses the form, as a grouped text it
            // fills the placeholder. The total is given to all rows, and texts without that
            // placeholder ignore it.
            return Loc::Count(row.Sheet, row.Key, count, {{row.Placeholder, FormatGrouped(count)}, {"total", "3"}});
        };
        EXPECT_EQ(text(0), row.None);
        EXPECT_EQ(text(1), row.One);
        EXPECT_EQ(text(2), row.Two);
    }
}

TEST_F(LocTest, SettingsKeepWhatIsWellFormed) {
    const auto settings = LocalizationConfiguration::Parse(R"({"Enabled": true, "SupportedLocs": ["fr", 3, "de"]})");
    // The 3 is not a string and is dropped, while the entries around it are kept.
    EXPECT_THAT(settings.SupportedLocs, ElementsAre("fr", "de"));
    // Enabled does not follow the field of that name: it is false here despite the true in the
    // input, and a project id alone turns it on below.
    EXPECT_FALSE(settings.Enabled);
    EXPECT_TRUE(LocalizationConfiguration::Parse(R"({"ProjectId": "7"})").Enabled);

    // An array where an object is expected gives empty settings and an error, not an exception.
    EXPECT_THAT(LocalizationConfiguration::Parse("[]").SupportedLocs, testing::IsEmpty());
    EXPECT_TRUE(TookError("was not a dictionary"));
}

/// A content host that serves the pack that the build made, but French texts of the test's own.
class LocalizationLoadingTest : public test::PlayerTest {
protected:
    LocalizationLoadingTest() {
        AddAsset("Localization/System.txt", "loading=Loading");
        // The handler must be in place before the manifest is initialised at the end, since the
        // configuration sends content requests to this host.
        _host.Handle([this](const auto& request) { return Serve(request.Path()); });
        ServiceLocator::Requests.Emplace();
        // French is the player's language unless a test changes it before it starts a manager.
        ServiceLocator::Preferences.Emplace().SetLocale("fr");

        game::GlobalConfiguration configuration;
        configuration.set_cdn_url(_host.Host());
        // The version that the build wrote down, so that the manifest matches the files that Serve
        // reads from the same folder.
        configuration.mutable_android()->set_default_manifest_version(
            GameFile::ReadAllText(Paths::BuildFolder() / "content/ManifestVersion.txt"));
        Environment::Load();
        Environment::Current->Configuration = configuration;
        EXPECT_TRUE(Await(ServiceLocator::Manifest.Emplace().Init(configuration, {})));
    }

    // Makes a new manager, as a new start of the app would. What an earlier one left in the data
    // folder is still there, and that is how the tests tell the cache from memory.
    static LocalizationManager& EarlyStart() {
        auto& manager = ServiceLocator::LocalizationManager.Emplace<LocalizationManager>();
        EXPECT_TRUE(Await(manager.EarlyInit(Paths::DataFolder())));
        return manager;
    }

    // A whole start: the manager counts as fully loaded after Init and not yet after EarlyInit.
    // That also holds for the tests in which the download fails, since Init then falls back on
    // packaged sheets and still succeeds.
    static LocalizationManager& Start() {
        LocalizationManager& manager = EarlyStart();
        EXPECT_FALSE(manager.IsFullyLoaded());
        EXPECT_TRUE(Await(manager.Init()));
        EXPECT_TRUE(manager.IsFullyLoaded());
        return manager;
    }

    static std::string LoadingText() { return Loc::alize(LocalizationSheet::System, "loading"); }

    // The French pack as the host sends it, in the binary form of the message. A test may
    // overwrite it with bytes that do not parse.
    std::string _french = ParseProtoJson<game::LocalizationSet>(
                              R"({"locale": "fr", "sheets": {"System": {"phrases": {"loading": "Chargement"}}}})")
                              .SerializeAsString();
    // Counts the French pack alone; requests for other content do not change it.
    int _downloads = 0;
    bool _hostIsUp = true;

private:
    test::LoopbackServer::Reply Serve(const std::string& path) {
        // The leading slash must go: joined to an absolute path, the folder would be dropped and
        // the file looked for at the root.
        const auto file = Paths::BuildFolder() / "content" / path.substr(1);
        // A host that is down answers 404, just as it does for an unknown file.
        if (!_hostIsUp || !std::filesystem::exists(file)) {
            return {.Status = 404};
        }
        const bool isFrench = path.find("Localization-fr-") != std::string::npos;
        // Adds 1 for the French pack and 0 otherwise.
        _downloads += isFrench;
        return {.Body = isFrench ? _french : GameFile::ReadAllBytes(file)};
    }

    // Declared last and so destroyed first, while the members that its handler reads still exist.
    test::LoopbackServer _host;
};

TEST_F(LocalizationLoadingTest, DownloadsOnceAndThenStartsFromTheCache) {
    EarlyStart();
    // Nothing has been downloaded yet, so the packaged English text stands in for the French one,
    // with an error.
    EXPECT_EQ(LoadingText(), "Loading");
    EXPECT_TRUE(TookError("trying fallback locale: en-US"));
    // HasKey does not look into the fallback language, so the text that was just shown does not
    // count.
    EXPECT_FALSE(Loc::HasKey(LocalizationSheet::System, "loading"));

    // The back key's quit prompt, on the system layer, can show before then, in the player's language.
    EXPECT_EQ(Loc::alize("quit_prompt_header"), "Tu quittes la mare\u00a0?");
    EXPECT_EQ(Loc::alize(LocalizationSheet::Embedded, "buttontext_cancel"), "Annuler");
    EXPECT_FALSE(TookError("returning sheet:key"));
    EXPECT_FALSE(TookError("trying fallback locale: en-US"));

    Start();
    EXPECT_EQ(LoadingText(), "Chargement");
    // No Init this time: a new manager has the French text right after its early start, so it
    // comes from the data folder.
    EarlyStart();
    EXPECT_EQ(LoadingText(), "Chargement");
    Start();
    // Two whole starts and two early ones, yet the pack was fetched once.
    EXPECT_EQ(_downloads, 1);
}

TEST_F(LocalizationLoadingTest, ALabelOnScreenFollowsTheTextsAsTheyArrive) {
    // The label exists before the manager that will give it its text.
    const auto label = ShowLayout(R"(Label { key: "System/loading" })").GetComponent<TextLabel>();
    ServiceLocator::Preferences->SetLocale("en-US");
    LocalizationManager& manager = EarlyStart();
    EXPECT_EQ(label->Text(), "Loading");

    ServiceLocator::Preferences->SetLocale("fr");
    EXPECT_TRUE(Await(manager.Init()));
    // Nobody touches the label: it takes the new text when Init has loaded the language.
    EXPECT_EQ(label->Text(), "Chargement");
}

TEST_F(LocalizationLoadingTest, TheScreenKeepsItsLanguageWhileAnotherIsFetched) {
    ServiceLocator::Preferences->SetLocale("en-US");
    LocalizationManager& manager = Start();
    // Read from the texts at hand, so that the comparison below does not depend on the wording.
    const std::string english = Loc::alize("timer_unit_hours_short", {{"numHours", "3"}});

    ServiceLocator::Preferences->SetLocale("fr");
    // The preference has changed, but the French texts are not loaded before Init. Until then the
    // old language stays complete, with no fallback or bare key on the screen.
    EXPECT_EQ(Loc::alize("timer_unit_hours_short", {{"numHours", "3"}}), english);
    EXPECT_TRUE(Await(manager.Init()));
    EXPECT_EQ(LoadingText(), "Chargement");
}

TEST_F(LocalizationLoadingTest, AnotherLanguageComesFromThePack) {
    LocalizationManager& manager = Start();
    ServiceLocator::Preferences->SetLocale("de");
    // A second Init on the same manager loads the language that the preference now names.
    EXPECT_TRUE(Await(manager.Init()));

    EXPECT_EQ(manager.GetActiveLocSet()->locale(), "de");
    EXPECT_TRUE(Loc::HasKey(LocalizationSheet::Resources, "e_resource_gems"));
}

TEST_F(LocalizationLoadingTest, ADamagedCacheIsDownloadedAgain) {
    Start();
    // The file stays where the cache expects it, but its bytes do not parse as a set of texts.
    GameFile::WriteAllBytes(Paths::DataFolder() / "LocData-fr.bin", "\xff\xff damaged");

    Start();
    EXPECT_EQ(LoadingText(), "Chargement");
    // One download from the first start and one that replaces the damaged file.
    EXPECT_EQ(_downloads, 2);
}

TEST_F(LocalizationLoadingTest, ADamagedDownloadIsNotKept) {
    _french = "\xff\xff damaged";

    // Start checks that Init succeeds, so a pack that cannot be read does not stop the player: the
    // packaged sheets take over.
    Start();
    EXPECT_TRUE(TookError("loading baked loc as a fallback"));
    // Without a recorded version the next start has no reason to take the French texts as already
    // stored.
    EXPECT_FALSE(std::filesystem::exists(Paths::DataFolder() / "LocDataVersion-fr.txt"));
}

TEST_F(LocalizationLoadingTest, WithoutTheHostEnglishComesFromTheBakedSheets) {
    // The host goes down after the constructor has initialised the manifest, so only the language
    // pack fails to arrive.
    _hostIsUp = false;
    ServiceLocator::Preferences->SetLocale("en-US");

    Start();
    EXPECT_TRUE(TookError("loading baked loc as a fallback"));
    // The error names the pack that could not be fetched.
    EXPECT_TRUE(TookError("Localization-en-US"));
    EXPECT_EQ(Loc::Resource(Template("e_resource_gems"), 2), "2 Gems");
}

TEST_F(LocalizationLoadingTest, AFirstStartSpeaksTheDevicesLanguageUntilThePlayersIsSettled) {
    AddAsset("Localization/fr/System.txt", "loading=On charge");
    ServiceLocator::Preferences->SetLocale("");
    Device::Install(std::make_shared<test::FakeDevice>("fr_FR"));

    EarlyStart();
    // The device reports fr_FR, and its language part is enough to choose the packaged French
    // sheet.
    EXPECT_EQ(LoadingText(), "On charge");
    // French counts as the language in use here, not as a fallback, so HasKey finds the text.
    EXPECT_TRUE(Loc::HasKey(LocalizationSheet::System, "loading"));
    EXPECT_EQ(Loc::alize(LocalizationSheet::Embedded, "buttontext_cancel"), "Annuler");

    Device::Install(std::make_shared<test::FakeDevice>("ja_JP"));
    EarlyStart();
    // Japanese is not on offer, so English is used.
    EXPECT_EQ(LoadingText(), "Loading") << "a language that the game does not offer";
}

TEST_F(LocalizationLoadingTest, WithoutTheHostTheBakedSheetsSpeakThePlayersLanguage) {
    _hostIsUp = false;
    ServiceLocator::Preferences->SetLocale("de");

    Start();
    EXPECT_TRUE(TookError("loading baked loc as a fallback"));
    EXPECT_TRUE(TookError("Localization-de"));
    // A name and a plural from the packaged German sheets: the fallback after a failed download
    // keeps the player's language.
    EXPECT_EQ(Loc::Resource(Template("e_resource_gems"), 2), "2 Juwelen");
    EXPECT_EQ(Loc::alize(LocalizationSheet::Embedded, "buttontext_cancel"), "Abbrechen");
}

TEST_F(LocalizationLoadingTest, OnlyLanguagesInMemoryHaveTexts) {
    // The result is sorted by locale. French has the text from the download and English from the
    // packaged sheet; the other two have none and get the fallback of the request.
    EXPECT_THAT(
        Start().LocalizeForAllLanguages({.Sheet = LocalizationSheet::System, .Key = "loading", .Fallback = "?"}),
        ElementsAre(Pair("de", "?"), Pair("en-US", "Loading"), Pair("es", "?"), Pair("fr", "Chargement")));
    EXPECT_TRUE(TookError("using hardcoded string fallback: ?"));
    // The packaged sheets of German and Spanish are in memory too, and lack this text of the test's own.
    EXPECT_TRUE(TookError("System:loading in locale: de"));
    EXPECT_TRUE(TookError("System:loading in locale: es"));
}

TEST_F(LocalizationLoadingTest, GatesNarrowTheChoiceOfLanguage) {
    AddAsset("localization_settings.json", R"({"SupportedLocs": ["fr", "de", "es"]})");
    LocalizationManager& manager = EarlyStart();
    // English is not in the settings, yet it comes first: it is offered whatever they say. The
    // others keep the order of the settings.
    EXPECT_THAT(manager.GetSupportedLocales(), ElementsAre("en-US", "fr", "de", "es"));

    // French has a requirement that cannot be met and drops out. German is listed without any and
    // stays, as does Spanish, which the tuning does not mention.
    UseContent({R"({"entityTemplateId": "e_global_tuning", "components": {"globalTuning": {"localeTuning": [
        {"locale": "fr", "requirements": [{"requirementType": "Unachieveable"}]}, {"locale": "de"}]}}})"});
    ReloadPlayer();
    EXPECT_THAT(manager.GetSupportedLocales(), ElementsAre("en-US", "de", "es"));

    UseContent({R"({"entityTemplateId": "e_feature_localization", "components": {"feature": {"requirements": {
        "unlock": [{"requirementType": "Unachieveable"}]}}}})"});
    // With the whole feature locked, the settings no longer matter and English alone is left.
    EXPECT_THAT(manager.GetSupportedLocales(), ElementsAre("en-US"));
}

TEST_F(LocalizationLoadingTest, TheDevicesLanguageReplacesOneThatIsNotOffered) {
    // Stored locale, device locale and expected result. A stored language that is offered wins
    // over the device. Otherwise the device's language is taken without its region, so de_AT gives
    // de. If neither is offered, as with it and ja_JP, no preference remains.
    const std::tuple<std::string, std::string, std::string> cases[]{
        {"fr", "de_AT", "fr"}, {"", "de_AT", "de"}, {"it", "es_MX", "es"}, {"it", "ja_JP", ""}};
    LocalizationManager& manager = EarlyStart();
    for (const auto& [stored, device, expected] : cases) {
        Device::Install(std::make_shared<test::FakeDevice>(device));
        ServiceLocator::Preferences->SetLocale(stored);
        manager.SetLocalePreferenceIfNotSet();
        // The preference is checked first, so that a locale which GetLocale might give without one
        // is not mistaken for a stored choice.
        EXPECT_EQ(ServiceLocator::Preferences->HasLocaleSet() ? manager.GetLocale() : "", expected) << device;
    }
}

} // namespace
} // namespace glimmer
