/*
 * Runs the built data program through the shell in a scratch folder and judges it by its exit
 * status, its output and the files it leaves. A test writes its input files first and then runs a
 * command, whose two output streams land in the files "out" and "err" for the checks to read. The
 * next run overwrites both, so they must be read before it.
 */
#include "dictionary/DictionarySupport.h"
#include "engine/core/Paths.h"
#include "support/EngineTest.h"

#include <fstream>
#include <sys/wait.h>

namespace Lexiweft::test {
namespace {

class DictionaryCommand : public glimmer::test::EngineTest {
protected:
    /// Runs the real program's dictionary command in the scratch folder and answers its exit status.
    int Run(const std::string& operands) const { return RunTool("dictionary " + operands); }

    // Paths are streamed in double quotes, so a folder name with a space stays one shell word. The
    // cd lets operands, and with them the error messages, use bare file names.
    int RunTool(const std::string& arguments) const {
        std::ostringstream command;
        command << "cd " << ScratchFolder() << " && " << glimmer::Paths::BuildFolder() / "bin" / "glimmerhop-data"
                << " " << arguments << " >out 2>err";
        // The result is a wait status, not the exit code: on Linux an exit with 1 arrives as 256,
        // and WEXITSTATUS gets the 1 back.
        const int status = std::system(command.str().c_str());
        return WEXITSTATUS(status);
    }

    void Write(const std::string& name, const std::string& bytes) const {
        create_directories((ScratchFolder() / name).parent_path());
        // The temporary stream closes at the end of the statement, so the bytes are in the file
        // before the program starts.
        std::ofstream(ScratchFolder() / name, std::ios::binary) << bytes;
    }

    std::string Read(const std::string& name) const {
        std::ifstream file(ScratchFolder() / name, std::ios::binary);
        return {std::istreambuf_iterator(file), {}};
    }
};

TEST_F(DictionaryCommand, CompilesAListAsItStands) {
    // The byte order mark, the carriage return and the blank line vanish and the second "Zoo"
    // merges with the first, but the space after "cat's" stays. The output follows character
    // codes: Z, c, é.
    Write("words.txt", "\xEF\xBB\xBFété\r\nZoo\n\ncat's \nZoo");

    ASSERT_EQ(Run("build words.txt words.bin"), 0);
    ASSERT_EQ(Run("words words.bin"), 0);
    EXPECT_EQ(Read("out"), "Zoo\ncat's \nété\n");
}

TEST_F(DictionaryCommand, FailsWithOneLineThatNamesTheFile) {
    Write("cycle.bin", Bytes("#0 #2  #1 #0  #1 01  #1 61  #1  01 00 #0"));
    Write("latin1.txt", "\xE9t\xE9\n");
    Write("emoji.txt", "😀\n");
    Write("good.txt", "cat\n");
    // The emoji is valid UTF-8 and fails only when its halves are written, so that message names
    // the output file, which must not be left behind.
    const std::pair<std::string, std::string> cases[] = {
        {"words cycle.bin", "cycle.bin: The word graph has a cycle."},
        {"words missing.bin", "missing.bin: No such file or directory"},
        {"build latin1.txt new.bin", "latin1.txt: The text is not UTF-8."},
        {"build emoji.txt new.bin", "new.bin: Half of a surrogate pair cannot be written."},
        {"build . new.bin", ".: Is a directory"},
        {"build good.txt /dev/full", "/dev/full: No space left on device"},
    };
    for (const auto& [operands, message] : cases) {
        EXPECT_EQ(Run(operands), 1);
        EXPECT_EQ(Read("err"), "glimmerhop-data: " + message + "\n");
        EXPECT_EQ(Read("out"), "");
    }
    EXPECT_FALSE(exists(ScratchFolder() / "new.bin"));
}

TEST_F(DictionaryCommand, PackRefusesContentThatWouldFailInPlayWithTheFileAndTheReason) {
    Write("project/src/content/KnownETs.h", "inline constexpr int GlobalTuningEtid = 92815;\n");
    Write("project/content/ids.txt", "e_a 200001\ne_b 200002\n");
    // The two files hold three faults between them, and one run has to report them all under a
    // single heading.
    Write("project/content/things/e_a.json", R"({"components": {"asset": {"icon": {"path": "Gone"}},
                                                                "leagueBooster": {"tiers": [{"coinCost": -1}]}},
                                                 "entityTemplateId": "e_a"})");
    Write("project/content/things/e_b.json",
          R"({"components": {"feature": {"featureName": {"sheet": "General", "key": "gone"}}},
              "entityTemplateId": "e_b"})");
    Write("project/assets/UI/here.png", "");

    EXPECT_EQ(RunTool("pack project out"), 1);
    EXPECT_THAT(Read("err"),
                testing::AllOf(testing::StartsWith("glimmerhop-data: The content is faulty.\n"),
                               testing::HasSubstr("things/e_a.json: components.asset.icon: missing asset Gone"),
                               testing::HasSubstr("things/e_a.json: components.leagueBooster.tiers[0].coinCost: a "
                                                  "price below zero would pay the player"),
                               testing::HasSubstr("things/e_b.json: components.feature.featureName: "
                                                  "missing text General:gone")));
    EXPECT_FALSE(exists(ScratchFolder() / "out/content"));
}

} // namespace
} // namespace Lexiweft::test
