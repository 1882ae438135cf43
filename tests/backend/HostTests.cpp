/*
 * Tests the backend as a host: what outlives a restart, how commands sent again are answered, what
 * it keeps and journals, and what its plain pages serve. A command is recognised as a repeat by
 * its address and body, so these tests keep both in variables and post them unchanged, while a
 * fresh CommandUrl makes a new command. Faults put in with InjectFault play the part of a bad
 * network. Several tests stop the backend and then open its database or journal files directly.
 */
#include "BackendTest.h"
#include "RawHttp.h"
#include "Saves.h"
#include "backend/core/Database.h"

#include <QTimer>

#include <fstream>
#include <optional>
#include <sstream>

namespace glimmer::test {
namespace {

using namespace std::chrono_literals;
using backend::Fault;
using testing::HasSubstr;

class BackendHost : public BackendTest {
protected:
    void WriteFile(const std::string& path, const std::string& text) {
        // The path is relative to the test's folder, and missing folders are made first, as the
        // stream would not create them. The stream is a temporary, so the text is written out and
        // the file closed when the statement ends.
        std::filesystem::create_directories((Folder() / path).parent_path());
        std::ofstream(Folder() / path) << text;
    }

    Json Discover(const std::string& includes = "&IncludeCatalog=true&IncludeRC=true&IncludeAds=true") {
        return Json::parse(Http("GET", "/Discover?Action=Discover&AppId=98" + includes).body);
    }

    // Parses the whole file as one value, so it works while the journal has exactly one line and
    // throws on an empty file or a second line. Tests that use it thereby also check that nothing
    // else was journalled.
    Json Journal(const std::string& name) { return Json::parse(ReadFile(Folder() / "data/logs" / (name + ".jsonl"))); }

    /// The journal's lines, each as it stands.
    std::vector<std::string> JournalLines(const std::string& name) {
        std::istringstream file(ReadFile(Folder() / "data/logs" / (name + ".jsonl")));
        std::vector<std::string> lines;
        for (std::string line; std::getline(file, line);) {
            lines.push_back(line);
        }
        return lines;
    }
};

TEST_F(BackendHost, EverythingIsStillThereAfterARestart) {
    const Guest ann = NewGuest();
    const Guest bob = NewGuest();
    Ok(AttachEmail(ann, "ann@example.org", "pw"));
    Ok(Social(ann, "UpdateFollowing", {{"FollowingPid", bob.id}, {"IsFollowing", true}}));
    const Json session = Post(ann, "/Storage", "StorageSession", {{"ShouldCreate", true}})["SessionId"];
    const std::string save = BlobUrl(ann, "Get");
    Http("PUT", BlobUrl(ann, "Post"), Save("save"));
    const Json match = Challenge(ann, bob);
    const auto socket = Connect(ann);
    // Taken after the last change, so that the two start-up answers can be compared whole.
    const Json before = Init(ann);

    Backend->Stop();
    EXPECT_TRUE(socket->WaitUntilClosed());
    // A status of 0 means that no answer came at all.
    EXPECT_EQ(Http("GET", save).status, 0);
    Backend->Start();

    EXPECT_EQ(Init(ann), before);
    // The address was handed out before the stop and must still lead to the save.
    EXPECT_EQ(Http("GET", save).body, Save("save"));
    EXPECT_EQ(Post(ann, "/Storage", "StorageSession", {{"SessionId", session}})["SessionValid"], true);
    EXPECT_EQ(Code(LoginByEmail("ann@example.org", "pw")), 0);
    EXPECT_EQ(Code(Connect(ann)->Ask("JoinRoom", JoinRequest(match))), 0);
    // New ids go on from the old ones; a counter that began again could give a new guest someone
    // else's id.
    EXPECT_GT(NewGuest().id, bob.id);
}

TEST_F(BackendHost, ARepeatOfALostAnswerDoesNoHarm) {
    const Guest guest = NewGuest();
    const std::string body = BodyOf(guest, {{"QueueName", "MainQueue"}, {"IsBotMatch", true}});
    // Made once and used for all five posts. With the same body it marks them as one command sent
    // again.
    const std::string url = CommandUrl("/Social", "Match/FindMatch");
    const auto matchCount = [&] { return MatchState(guest)["MatchData"].size(); };
    const std::uint64_t seen = Backend->RequestsSeen();
    const std::uint64_t answered = Backend->AnswersGiven();
    // The faults are used up in this order, one for each post: the first two stop the command
    // before it takes effect, the next two carry it out and withhold the answer, and the fifth
    // post meets none.
    Backend->InjectFault("FindMatch", Fault::Fail, 1);
    Backend->InjectFault("FindMatch", Fault::Refuse, 1);
    Backend->InjectFault("FindMatch", Fault::LoseAnswer, 2);

    EXPECT_EQ(Http("POST", url, body, Sign(body)).status, 503);
    EXPECT_EQ(Code(Json::parse(Http("POST", url, body, Sign(body)).body)), 1000);
    EXPECT_EQ(matchCount(), 0);
    EXPECT_EQ(Http("POST", url, body, Sign(body)).status, 503);
    // The match was made although the client saw a 503. The repeats that follow must find it and
    // not make a second one.
    EXPECT_EQ(matchCount(), 1);
    EXPECT_EQ(Http("POST", url, body, Sign(body)).status, 503);
    EXPECT_FALSE(Listed(guest, Json::parse(Http("POST", url, body, Sign(body)).body)["NewMatch"]).is_null());
    EXPECT_EQ(matchCount(), 1);
    EXPECT_EQ(Backend->RequestCount("FindMatch"), 5);
    // The four looks are the three calls of matchCount and the one that Listed makes.
    EXPECT_EQ(Backend->RequestsSeen(), seen + 9) << "five commands and four looks at the matches";
    EXPECT_EQ(Backend->AnswersGiven(), answered + 9) << "a lost answer counts as given";

    Http("POST", CommandUrl("/Social", "Match/FindMatch"), body, Sign(body));
    EXPECT_EQ(matchCount(), 2) << "the same body under a new cache-buster is a new command";
}

TEST_F(BackendHost, ARepeatIsAnsweredOnceAfterARestartWhateverOthersHaveSentMeanwhile) {
    const Guest ann = NewGuest();
    const Guest bob = NewGuest();
    const Json match = Challenge(ann, bob);
    const std::string body = BodyOf(ann, {{"MatchId", match["UniqueId"]}, {"MessageContents", "Good luck"}});
    const std::string url = CommandUrl("/Social", "Match/PostMessage");
    Backend->InjectFault("PostMessage", Fault::LoseAnswer, 1);
    // The message is posted, but Ann is told 503 and will send it again.
    EXPECT_EQ(Http("POST", url, body, Sign(body)).status, 503);

    // The restart shows that the record of answered commands lies on disk and not just in memory.
    Backend->Restart();
    // Far more commands than a client ever has waiting for their answers.
    for (int count = 0; count < 300; ++count) {
        Ok(Social(bob, "UpdateMeta", {{"ClientMeta", "{}"}, {"Level", 1}, {"ProgressionScore", count}}));
    }
    const Json repeat = Json::parse(Http("POST", url, body, Sign(body)).body);
    EXPECT_EQ(Code(repeat), 0);
    // Exactly one message is checked on both sides: in the answer to the repeat and in what Bob
    // sees.
    EXPECT_EQ(repeat["NewMatch"]["ChatMessages"].size(), 1);
    EXPECT_EQ(Listed(bob, match)["ChatMessages"].size(), 1);
}

TEST_F(BackendHost, ABatchSentAgainIsJournalledOnceAlsoWhenTheBackendStoppedBeforeOrAfterWritingIt) {
    const Guest guest = NewGuest();
    const auto purchases = [&](const std::string& package) {
        // Counts the lines that contain the package's name, one for each batch journalled with it.
        return std::ranges::count_if(JournalLines("analytics"),
                                     [&](const std::string& line) { return line.find(package) != line.npos; });
    };
    // A batch as the client sends it, under an address of its own.
    const auto batch = [&](const std::string& package) {
        return std::pair(CommandUrl("/Analytics", "StatsBatch"),
                         BodyOf(guest, {{"IAPLogs", {{{"Package", package}, {"MSRPPennies", 499}}}}}));
    };
    const auto send = [&](const std::pair<std::string, std::string>& sent) {
        return Http("POST", sent.first, sent.second, Sign(sent.second));
    };
    // Kept for the whole test, because the same address and body are sent a third time after the
    // restart.
    const auto lost = batch("gems_1");
    Backend->InjectFault("StatsBatch", Fault::LoseAnswer, 1);
    EXPECT_EQ(send(lost).status, 503);
    EXPECT_EQ(Code(Json::parse(send(lost).body)), 0);
    EXPECT_EQ(purchases("gems_1"), 1) << "the batch whose answer was lost";
    Ok(Json::parse(send(batch("gems_1")).body));
    EXPECT_EQ(purchases("gems_1"), 2) << "the same purchases in a batch of their own";

    // Two batches committed before a sudden stop: the first not yet written, the second written but still in the
    // store. The lines stay in the store until the next request's transaction, which the stop came before.
    const auto unwritten = batch("gems_2");
    const auto written = batch("gems_3");
    Ok(Json::parse(send(unwritten).body));
    Ok(Json::parse(send(written).body));
    Backend->Stop();
    std::vector<std::string> lines = JournalLines("analytics");
    // Two lines for gems_1, then gems_2 and gems_3, so the indexes 2 and 3 used below are the two
    // batches of this part.
    ASSERT_EQ(lines.size(), 4);
    {
        // Puts back what a sudden stop would have left: both lines in the store under their
        // LineId, with the newline they have in the file. The block destroys this connection
        // before the backend starts again.
        backend::Database db(Folder() / "data" / "backend.sqlite");
        for (const std::string& line : {lines[2], lines[3]}) {
            db.Execute("INSERT INTO journal_lines VALUES (?, 'analytics', ?)",
                       {Json::parse(line)["LineId"].get<std::int64_t>(), line + "\n"});
        }
    }
    // Takes the gems_2 line out of the file, which then holds gems_1 twice and gems_3. At the
    // start the backend must add the first stored line and recognise the second by what is already
    // there.
    lines.erase(lines.begin() + 2);
    std::ofstream(Folder() / "data/logs/analytics.jsonl", std::ios::trunc) << lines[0] << "\n"
                                                                           << lines[1] << "\n"
                                                                           << lines[2] << "\n";
    Backend->Start();

    // Sending the three batches again must add nothing, even though two of them had their lines
    // restored in between.
    for (const auto& sent : {lost, unwritten, written}) {
        EXPECT_EQ(Code(Json::parse(send(sent).body)), 0);
    }
    EXPECT_EQ(purchases("gems_2"), 1) << "written at the start";
    EXPECT_EQ(purchases("gems_3"), 1) << "found written";
    EXPECT_EQ(purchases("gems_1"), 2);
    EXPECT_EQ(JournalLines("analytics").size(), 4);
}

TEST_F(BackendHost, TheKeptAnswersWeighNoMoreThanTheirBoundsForEachCallerAndInAll) {
    constexpr std::int64_t perCaller = 12'000;
    constexpr std::int64_t inAll = 40'000;
    // The bounds are set low so that a few match answers fill them: eight are too many for one
    // caller, and four further callers at 12'000 each could hold 48'000, more than the 40'000
    // allowed in all.
    Reconfigure({{"Repeats", {{"BytesPerCaller", perCaller}, {"BytesInAll", inAll}}}});
    const Guest ann = NewGuest();
    const auto matchCount = [&] { return MatchState(ann)["MatchData"].size(); };
    std::vector<std::pair<std::string, std::string>> commands;
    std::vector<std::string> answers;
    for (int count = 0; count < 8; ++count) {
        const std::string body = BodyOf(ann, {{"QueueName", "MainQueue"}, {"IsBotMatch", true}});
        commands.emplace_back(CommandUrl("/Social", "Match/FindMatch"), body);
        answers.push_back(Http("POST", commands.back().first, body, Sign(body)).body);
    }
    const auto repeat = [&](std::size_t index) {
        const auto& [url, body] = commands[index];
        return Http("POST", url, body, Sign(body)).body;
    };
    // The newest answer is still kept, so it comes back word for word and no match is made.
    EXPECT_EQ(repeat(7), answers[7]);
    EXPECT_EQ(matchCount(), 8);
    // The oldest has been dropped, so the command runs again and makes a ninth match. That new
    // answer is kept in turn, which the next repeat shows.
    const std::string again = repeat(0);
    EXPECT_NE(again, answers[0]) << "the caller's older answers make way for the newest";
    EXPECT_EQ(repeat(0), again);
    EXPECT_EQ(matchCount(), 9);

    for (int count = 0; count < 4; ++count) {
        const Guest other = NewGuest();
        for (int match = 0; match < 8; ++match) {
            Ok(Social(other, "Match/FindMatch", {{"QueueName", "MainQueue"}, {"IsBotMatch", true}}));
        }
    }
    EXPECT_NE(repeat(0), again) << "what others are answered pushes out the oldest of anyone's";
    // Dropped once more, this time through the others' answers, the first command makes a tenth
    // match. An answer is kept for a while and not for good.
    EXPECT_EQ(matchCount(), 10);

    Backend->Stop();
    backend::Database db(Folder() / "data" / "backend.sqlite");
    // Three figures must agree: the sum over the rows, the running total in repeat_weight, and the
    // answers' lengths. Each row counts 160 bytes on top of its answer, so ten answers of 1000
    // bytes would weigh 11'600. Without that share, many tiny answers would hardly count against
    // the bound.
    const std::int64_t weight = db.Scalar("SELECT coalesce(sum(bytes), 0) FROM repeat_answers");
    EXPECT_EQ(db.Scalar("SELECT bytes FROM repeat_weight"), weight);
    EXPECT_LE(weight, inAll);
    EXPECT_EQ(db.Scalar("SELECT coalesce(sum(length(answer)), 0) FROM repeat_answers"),
              weight - 160 * db.Scalar("SELECT count(*) FROM repeat_answers"));
}

// A network that makes up callers could otherwise push out every other player's kept answers with its own.
TEST_F(BackendHost, TheKeptAnswersInAllAreSharedOutByTheNetworkThatAsked) {
    Reconfigure({{"Repeats", {{"BytesPerCaller", 12'000}, {"BytesInAll", 40'000}}}});
    const auto post = [&](const char* from, const std::string& url, const std::string& body) {
        // Each post opens its own connection from the given local address, since the address is
        // what the backend shares the room out by.
        RawConnection connection(PortOf(Backend->Url()), from);
        connection.Send(RequestHead("POST", url, std::ssize(body), "Session-Id: " + Sign(body) + "\r\n") + body);
        return connection.Read().body;
    };
    const std::string url = CommandUrl("/Social", "Match/FindMatch");
    const auto findMatch = [&](const Guest& guest) {
        return BodyOf(guest, {{"QueueName", "MainQueue"}, {"IsBotMatch", true}});
    };
    const Guest ann = NewGuest();
    const std::string annsBody = findMatch(ann);
    // Ann asks once, before the flood, so her answer is the oldest of all and would be the first
    // to go if age alone decided.
    const std::string annsAnswer = post("127.0.1.2", url, annsBody);
    ASSERT_EQ(Code(Json::parse(annsAnswer)), 0);

    const Guest first = NewGuest();
    const std::string firstBody = findMatch(first);
    const std::string firstAnswer = post("127.0.2.2", url, firstBody);
    for (int count = 0; count < 6; ++count) {
        // The first guest takes part in the flood as well. Six guests with eight commands each
        // make 48 answers, well over the 40'000 bytes.
        const Guest other = count == 0 ? first : NewGuest();
        for (int match = 0; match < 8; ++match) {
            ASSERT_EQ(Code(Json::parse(post("127.0.2.3", url, findMatch(other)))), 0);
        }
    }
    EXPECT_NE(post("127.0.2.2", url, firstBody), firstAnswer) << "the flood pushed out its own oldest";
    // Ann repeats from another address in the same network and still gets the kept answer, and the
    // one match below shows that the command was not run again.
    EXPECT_EQ(post("127.0.1.3", url, annsBody), annsAnswer) << "and kept another network's";
    EXPECT_EQ(MatchState(ann)["MatchData"].size(), 1);

    Backend->Stop();
    backend::Database db(Folder() / "data" / "backend.sqlite");
    EXPECT_LE(db.Scalar("SELECT bytes FROM repeat_weight"), 40'000);
    // EXPECT_EQ(db.Scalar("SELECT coalesce(sum(bytes), 0) FROM repeat_networks"), db.Scalar("SELECT bytes FROM
    // repeat_weight"));
}

TEST_F(BackendHost, AStartUpSentAgainDecidesAsTheFirstDidButTellsTheStateAsItIsAndKeepsNoWholeAnswer) {
    const Json device{{"credentialType", 1}, {"credentialKey", "a device of ann's"}};
    const Guest ann = Guest::From(Identity("CreateAccount", {{"credentials", Json::array({device})}}));
    const std::string url = CommandUrl("/SocialCompressed", "Init");
    // This must be the account's first start-up, since IsNew is true for that one alone; an
    // earlier Init would spoil the check.
    const std::string body = BodyOf(ann, {{"Level", 1}, {"DefaultMatchmakingScores", {{"DefaultMatchmaking", 1200}}}});
    Backend->InjectFault("Init", Fault::LoseAnswer, 1);
    EXPECT_EQ(Http("POST", url, body, Sign(body)).status, 503);

    Backend->Restart();
    // Changes the state between the lost answer and the repeat, so that the two halves of the
    // repeat can be told apart: a stored copy would still say that there is no custom name, and a
    // fresh run would say that the player is not new.
    Ok(Social(ann, "UpdateScreenName", {{"NewScreenName", "Annabel"}}));
    const Json repeat = Ok(Json::parse(Http("POST", url, body, Sign(body)).body));
    EXPECT_EQ(repeat["IsNew"], true) << "as the lost answer said";
    EXPECT_EQ(repeat["CurrentPlayer"]["HasCustomScreenName"], true) << "what happened since";
    EXPECT_EQ(Init(ann)["IsNew"], false);

    Backend->Stop();
    backend::Database db(Folder() / "data" / "backend.sqlite");
    // Looks at the size of what is stored: if the whole answer were kept, it would be far longer
    // than 4096.
    EXPECT_EQ(db.Scalar("SELECT count(*) FROM repeat_answers WHERE length(answer) > 4096"), 0)
        << "a start-up's answer is tens of kilobytes";
}

TEST_F(BackendHost, TheKeptAnswersHoldNoTokenOrAddressThatTheirReaderCouldUse) {
    const Guest ann = NewGuest();
    Ok(AttachEmail(ann, "ann@example.org", "pw"));
    const Json login = LoginByEmail("ann@example.org", "pw");
    ASSERT_EQ(Code(login), 0);

    Backend->Stop();
    backend::Database db(Folder() / "data" / "backend.sqlite");
    // Without this check the counts of 0 below would also hold for an empty table and prove
    // nothing.
    ASSERT_GT(db.Scalar("SELECT COUNT(*) FROM repeat_answers"), 0) << "the guest's and the sign-in's answers are kept";
    for (const std::string& secret : {ann.userToken, ann.gameToken, std::string("ann@example.org")}) {
        // instr finds the text at any place in the answer, and the secret is bound as a parameter,
        // so its characters cannot change the query.
        EXPECT_EQ(db.Scalar("SELECT COUNT(*) FROM repeat_answers WHERE instr(answer, ?) > 0", {secret}), 0) << secret;
    }
}

TEST_F(BackendHost, AStalledRequestIsServedWhenReleased) {
    const Guest guest = NewGuest();
    // Without a count the fault stays until ClearFaults, which also lets the stalled request go
    // on.
    Backend->InjectFault("UpdateScreenName", Fault::Stall);
    QTimer poll;
    // Runs while Social below waits for its answer, so the wait must let Qt's timers fire. The
    // request has been seen by then but not carried out.
    poll.callOnTimeout([&] {
        if (Backend->RequestCount("UpdateScreenName") > 0) {
            // Stopped first, because Init waits too, and a timer still running could call this
            // function again from inside itself.
            poll.stop();
            // Shows two things at once: another request is served during the stall, and the
            // stalled one has not yet changed the name.
            EXPECT_EQ(Init(guest)["CurrentPlayer"]["HasCustomScreenName"], false);
            Backend->ClearFaults();
        }
    });
    poll.start(1ms);
    EXPECT_EQ(Social(guest, "UpdateScreenName", {{"NewScreenName", "Annabel"}})["CurrentPlayer"]["HasCustomScreenName"],
              true);
    // The timer stops just when the request was seen stalled, so a timer still active means the
    // answer came without waiting.
    EXPECT_FALSE(poll.isActive()) << "the answer came before the release";
}

TEST_F(BackendHost, ALatencyHoldsBackTheRequestAndThenItsAnswer) {
    const Guest guest = NewGuest();
    // Set after the guest is made, so that making it takes no part in the times measured.
    Backend->SetLatency(300ms);
    // Clearing the faults leaves the latency in force, as the times below show.
    Backend->ClearFaults();
    using std::chrono::steady_clock;
    const steady_clock::time_point sent = steady_clock::now();
    std::optional<steady_clock::time_point> arrived;
    QTimer poll;
    poll.callOnTimeout([&] {
        // Keeps the first sighting alone. Polling can notice the arrival a little late but not
        // early, which suits the lower bounds checked below.
        if (!arrived && Backend->RequestCount("UpdateScreenName") > 0) {
            arrived = steady_clock::now();
        }
    });
    poll.start(1ms);
    EXPECT_EQ(Social(guest, "UpdateScreenName", {{"NewScreenName", "Annabel"}})["CurrentPlayer"]["HasCustomScreenName"],
              true);
    const steady_clock::duration answered = steady_clock::now() - sent;
    // An assertion that ends the test, as the next line reads the optional.
    ASSERT_TRUE(arrived);
    EXPECT_GE(*arrived - sent, 150ms) << "the request is held back for half the latency";
    EXPECT_GE(answered, 300ms) << "and its answer for the other half";

    // Lifted, it holds nothing back. Had the two minutes set last stayed, the request would arrive a minute later, long
    // after the wait for its answer gives up; however busy the machine, it is answered long before.
    Backend->SetLatency(2min);
    Backend->SetLatency(0ms);
    const steady_clock::time_point again = steady_clock::now();
    EXPECT_EQ(Code(Init(guest)), 0);
    EXPECT_LT(steady_clock::now() - again, 1min);
}

TEST_F(BackendHost, ATakenPortIsReported) {
    // The port is whatever follows the last colon of the address.
    const auto port = static_cast<std::uint16_t>(std::stoi(Backend->Url().substr(Backend->Url().rfind(':') + 1)));
    // The second backend gets a folder of its own, so the one thing the two share is the port, and
    // the error can come from nothing else.
    EXPECT_THAT([&] { backend::LocalBackend({.dataFolder = Folder() / "second", .port = port}); },
                testing::ThrowsMessage<std::runtime_error>(HasSubstr("cannot listen")));
}

TEST_F(BackendHost, DiscoveryFollowsTheClockThePackAndTheConfiguration) {
    // The newline at the end must not turn up in the version reported below.
    WriteFile("content/ManifestVersion.txt", "1.2.003\n");
    Backend->AdvanceTime(5ms);
    Json answer = Discover();
    Json app = answer["appDetails"]["appConfiguration"];
    // The last nine digits are nanoseconds: 5 ms is 005000000.
    EXPECT_EQ(answer["currentTimeNano"], "1773230400005000000");
    // The cdnUrl comes without its scheme, so it is put in front for the comparison.
    EXPECT_EQ("http://" + app["cdnUrl"].get<std::string>(), Backend->Url());
    EXPECT_EQ(app["Android"]["defaultManifestVersion"], "1.2.003");
    EXPECT_EQ(app["appDown"], false);
    // The productId is a number but the products are keyed by text, hence the dump.
    EXPECT_TRUE(answer["fullCatalog"]["products"].contains(answer["appDetails"]["productId"].dump()));

    Backend->SetMaintenance("Back soon");
    Backend->SetMinimumVersion("9.0.0");
    // A patch of plain values, which the answer gives back in the client's form: 3 under intVal,
    // "a" under stringVal, the treatments as a JSON string, and Paused as experimentStatus 1.
    Backend->PatchDiscovery(R"({"RemoteConfig": {"count": 3, "text": "a"}, "Ads": {"Units": [1]},
                                "Experiments": {"trial": {"Treatments": [{"Weight": 1}], "Paused": true}}})");
    answer = Discover();
    app = answer["appDetails"]["appConfiguration"];
    EXPECT_EQ(app["appDown"], true);
    EXPECT_EQ(app["appDownMessage"], "Back soon");
    EXPECT_EQ(app["Android"]["minVersion"], "9.0.0");
    EXPECT_EQ(answer["remoteConfig"]["count"]["intVal"], 3);
    EXPECT_EQ(answer["remoteConfig"]["text"]["stringVal"], "a");
    EXPECT_EQ(answer["experiments"]["trial"]["treatmentsRaw"], R"([{"Weight":1}])");
    EXPECT_EQ(answer["experiments"]["trial"]["experimentStatus"], 1);
    EXPECT_THAT(answer["adsConfiguration"].get<std::string>(), HasSubstr(R"("Units":[1])"));
    // The ads were patched in just before, so they are missing here because the request did not
    // ask for them.
    EXPECT_FALSE(Discover("").contains("adsConfiguration"));
}

TEST_F(BackendHost, TheNewsAndThePromotionsReadInTheAskedLanguage) {
    const auto texts = [this](const std::string& language) {
        const Json answer = Discover("&IncludeXPromos=true&IncludeMOTDs=true&Language=" + language);
        // Both configurations arrive as JSON text inside the answer, and a promotion's JsonPayload
        // is text once more, so it takes two further rounds of parsing.
        const Json messages = Json::parse(answer["motdsConfiguration"].get<std::string>());
        const Json promotion = Json::parse(
            Json::parse(answer["xPromosConfiguration"].get<std::string>()).at(0)["JsonPayload"].get<std::string>());
        // The reader gets the one language asked for, not the table of translations.
        EXPECT_FALSE(messages.at(0).contains("Translations")) << language;
        return std::vector<std::string>{messages.at(0)["Header"], messages.at(0)["Body"], messages.at(1)["ActionText"],
                                        promotion["HeaderText1"], promotion["ButtonText"]};
    };
    const std::vector<std::string> english = texts("en-US");
    EXPECT_EQ(english.front(), "Welcome to the pond!");
    // An empty language falls back to English, and a language with a region, such as fr-CA below,
    // to the language alone.
    EXPECT_EQ(texts(""), english);
    for (const char* language : {"fr", "de", "es"}) {
        const std::vector<std::string> translated = texts(language);
        for (std::size_t text = 0; text < english.size(); ++text) {
            // Compared text by text, so a single one left in English fails, with its wording in
            // the message.
            EXPECT_NE(translated[text], english[text]) << language << ": " << english[text];
            EXPECT_FALSE(translated[text].empty()) << language;
        }
    }
    EXPECT_EQ(texts("fr-CA"), texts("fr"));
}

TEST_F(BackendHost, TheContentHostServesThePackAndNothingElse) {
    WriteFile("content/Assets/prod/GameData-1.0.000.zip", "pack");
    // This file exists right beside Assets, so a 404 for it means that the path was refused and
    // not that there was nothing to find.
    WriteFile("content/Other.txt", "private");
    // The query is no part of the file's name.
    EXPECT_EQ(Http("GET", "/Assets/prod/GameData-1.0.000.zip?__cb=1").body, "pack");
    for (const char* path :
         {"/Assets/prod", "/Assets/missing", "/Other.txt", "/Assets/../Other.txt", "/Assets/%2e%2e/Other.txt",
          "/Assets/..%2f..%2fdata/backend.sqlite", "/Assets//etc/passwd"}) {
        EXPECT_EQ(Http("GET", path).status, 404) << path;
    }
}

TEST_F(BackendHost, DevelopmentPromotionsAndThePartnerPageAreServedByTheBackendItself) {
    const Json answer = Discover("&IncludeRC=true&IncludeXPromos=true&IncludeMOTDs=true");
    const std::string promotions = answer["xPromosConfiguration"];
    const std::string messages = answer["motdsConfiguration"];
    const std::string link = answer["remoteConfig"]["freecash_link"]["stringVal"];
    // The texts are joined so that one check covers all three: the {backend} placeholder must have
    // been replaced with the backend's own address.
    EXPECT_THAT(promotions + messages + link, testing::Not(HasSubstr("{backend}")));
    EXPECT_THAT(promotions, HasSubstr(Backend->Url() + "/Promo/lily-post.png"));
    EXPECT_THAT(messages, HasSubstr(Backend->Url() + "/Promo/pond-news.png"));
    EXPECT_TRUE(link.starts_with(Backend->Url() + "/Partner/link-account?utm_source=quillfen&utm_medium=offer"));

    // The signature shows that the image itself is served and not an error page.
    EXPECT_TRUE(Http("GET", "/Promo/lily-post.png").body.starts_with("\x89PNG"));
    EXPECT_EQ(Http("GET", "/Partner/link-account?utm_source=quillfen").status, 200);
    for (const char* path : {"/Promo/../discovery.json", "/Promo/%2e%2e/backend.json", "/Promo/missing.png"}) {
        EXPECT_EQ(Http("GET", path).status, 404) << path;
    }
}

TEST_F(BackendHost, TelemetryAndPushesAreLoggedWithoutTokens) {
    const Guest guest = NewGuest();
    // Without a guest the batch is refused and leaves no line, or Journal below would find two and
    // throw.
    EXPECT_EQ(Code(Post({}, "/Analytics", "StatsBatch")), 1004);
    // What the client sends, and an address in the places where a client could put one.
    const std::string address = "ann@example.org";
    // The address stands in four places: in an object, in an entry of a list, as an entry itself,
    // and at the top. The false PlayerId must give way to the guest's own.
    Ok(Post(guest, "/Analytics", "StatsBatch",
            {{"DAU", {{"Email", address}}},
             {"AdImpressions", {{{"AdType", "rv"}, {"Source", "shop"}, {"Email", address}}, address}},
             {"IAPLogs", {{{"Package", "gems_1"}, {"MSRPPennies", 499}}}},
             {"Email", address},
             {"PlayerId", 1}}));
    Json batch = Journal("analytics");
    // These two differ from run to run, so they are taken out before the comparison of the whole
    // line.
    batch.erase("ReceivedOn");
    batch.erase("LineId");
    // Compares the entire line, so a field let through by mistake fails as surely as a missing
    // one. The list loses its bare address and keeps the object, and the emptied DAU stays as an
    // empty object.
    EXPECT_EQ(batch, (Json{{"AppId", AppId},
                           {"Platform", "Android"},
                           {"AppVersion", "1.0.000"},
                           {"DAU", Json::object()},
                           {"AdImpressions", {{{"AdType", "rv"}, {"Source", "shop"}}}},
                           {"IAPLogs", {{{"Package", "gems_1"}, {"MSRPPennies", 499}}}},
                           {"PlayerId", guest.id}}))
        << "no token, no device id, no address";

    // Removed so that the next line is again the only one, as Journal needs. The backend must be
    // able to begin the file anew while it runs.
    std::filesystem::remove(Folder() / "data/logs/analytics.jsonl");
    const Json impression{{"AdUnit", "unit"}, {"AdNetwork", "net"}, {"Country", "DE"}, {"Revenue", 0.25}};
    Ok(Post(guest, "/Analytics", "AdImpressionMax", impression));
    EXPECT_EQ(Journal("analytics")["Revenue"], 0.25);
    EXPECT_THAT(Journal("analytics").dump(), testing::Not(testing::AnyOf(HasSubstr("Token"), HasSubstr("desk"))));

    Http("POST", "/Trace?Action=Trace", R"({"TraceEntries": [{"Message": "Session Start"}]})");
    EXPECT_EQ(Journal("trace")["TraceEntries"][0]["Message"], "Session Start");

    // The wrong token gets 401 and must leave no line, as the client journal is read as a single
    // value just after.
    EXPECT_EQ(Http("POST", "/inputs/wrong/tag/Runtime3D/", "LEVEL=Error").status, 401);
    Http("POST", "/inputs/development/tag/Runtime3D/", "LEVEL=Error&Message=1+%2B+1%0A%C3%A4");
    // The form is decoded: a plus is a space, %2B a plus, %0A a line break, and %C3%A4 the two
    // UTF-8 bytes of one letter.
    EXPECT_EQ(Journal("client")["Message"], "1 + 1\nä");

    Ok(Social(guest, "Notifications", {{"Register", {{"Token", "push"}}}}));
    Ok(Social(guest, "Notifications", {{"TestNotif", {{"Title", "Hi"}}}}));
    // Of the two commands, the TestNotif alone writes a line; one for the registration would be a
    // second and make Journal throw.
    EXPECT_EQ(Journal("push")["Title"], "Hi");
}

} // namespace
} // namespace glimmer::test
