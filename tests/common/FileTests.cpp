/*
 * Checks file handling, digests and the save cipher by their visible results: what is on disk,
 * which exception comes out, which bytes are returned. The file tests share a fixture whose one
 * path lies in a scratch folder, and each test builds the obstacle it needs there, such as a link,
 * a folder or an open reader, before it calls GameFile. Digest and cipher tests compare with fixed
 * values, so a change of format fails here even if writing and reading back still agree.
 */
#include "common/CryptUtil.h"
#include "common/GameFile.h"
#include "common/HashUtils.h"
#include "common/StringUtils.h"
#include "support/game/GameTest.h"

#include <fstream>

namespace glimmer {
namespace {

namespace fs = std::filesystem;
using GameFile::WriteBehaviour;
using testing::ElementsAre;

class GameFileTest : public test::GameTest {
protected:
    // Gives false both when nothing is thrown and when another error is thrown, so an EXPECT_FALSE
    // on it does not prove that the write succeeded.
    static bool FailsAsDiskFull(const std::function<void()>& write) {
        try {
            write();
        } catch (const std::exception& error) {
            return ExceptionUtils::IsHDFull(error);
        }
        return false;
    }

    const fs::path _file = ScratchFolder() / "save";
};

TEST_F(GameFileTest, AFullDiskIsRecognisedAndLeavesTheOldContents) {
    GameFile::WriteAllText(_file, "old");
    // Writes to /dev/full fail on Linux for lack of space. The link stands where WriteAllText puts
    // its unfinished text, so the failure strikes before "save" itself is touched.
    fs::create_symlink("/dev/full", ScratchFolder() / "save.partial");
    EXPECT_TRUE(FailsAsDiskFull([&] { GameFile::WriteAllText(_file, "new"); }));
    // Here the failure is requested through the argument, so it must come whether or not the link
    // is still there.
    EXPECT_TRUE(FailsAsDiskFull([&] { GameFile::WriteAllText(_file, "new", WriteBehaviour::OutOfDiskSpace); }));
    EXPECT_EQ(GameFile::ReadAllText(_file), "old");
    EXPECT_FALSE(fs::is_symlink(ScratchFolder() / "save.partial"));

    EXPECT_FALSE(FailsAsDiskFull([&] { GameFile::WriteAllText(_file / "below a file", "new"); }));
    // A runtime_error carries no error code, so this one can be recognised only by its message.
    EXPECT_TRUE(ExceptionUtils::IsHDFull(std::runtime_error("error: disk full")));
}

TEST_F(GameFileTest, AMoveReplacesTheTargetWithoutWritingIntoIt) {
    GameFile::WriteAllText(_file, "old");
    // The byte order mark is gone by the time ReadAllText returns the text below.
    GameFile::WriteAllText(ScratchFolder() / "next", "\uFEFFnew");
    // Opened before the move and read after it. It still yields "old" because the move puts
    // another file under the name; copying into the existing file would show this reader the new
    // text.
    std::ifstream reader(_file);
    GameFile::Move(ScratchFolder() / "next", _file);

    EXPECT_EQ(GameFile::ReadAllText(_file), "new");
    EXPECT_EQ(*std::istream_iterator<std::string>(reader), "old");
    EXPECT_THROW(GameFile::ReadAllBytes(ScratchFolder() / "next"), std::system_error);
    EXPECT_THROW(GameFile::Move(ScratchFolder() / "next", _file), std::system_error);
}

TEST_F(GameFileTest, AnEmptyFileCountsAsMissing) {
    EXPECT_FALSE(GameFile::ExistsWithLength(_file));
    GameFile::WriteAllText(_file, "é");
    // Length is in bytes: "é" takes two in UTF-8, and no byte order mark is added.
    EXPECT_EQ(GameFile::FileLength(_file), 2);
    // This behaviour leaves a file of length zero in place of the text, so the path exists while
    // ExistsWithLength denies it.
    GameFile::WriteAllText(_file, "lost", WriteBehaviour::Empty);
    EXPECT_TRUE(fs::exists(_file));
    EXPECT_FALSE(GameFile::ExistsWithLength(_file));
}

TEST_F(GameFileTest, WhatStandsInTheWayOfAFileIsSetAsideAndNeverLost) {
    // A folder with contents occupies the file's own name. The write must rename it whole, with
    // "kept" inside, and then succeed.
    fs::create_directories(_file / "kept");
    GameFile::WriteAllText(_file, "new");
    EXPECT_EQ(GameFile::ReadAllText(_file), "new");
    EXPECT_TRUE(fs::is_directory(ScratchFolder() / "save.unreadable-1/kept"));

    fs::create_directories(_file.string() + ".gone/kept");
    GameFile::Remove(_file.string() + ".gone");
    GameFile::Remove(_file);
    // Removing what is already gone must not throw.
    GameFile::Remove(_file);
    EXPECT_FALSE(fs::exists(_file));
    EXPECT_TRUE(fs::is_directory(ScratchFolder() / "save.gone.unreadable-1/kept"));

    GameFile::WriteAllText(_file, "a file where a folder belongs");
    // The reverse case: a file stands where a folder is needed. It gets number 2, since
    // save.unreadable-1 is taken from the first step.
    GameFile::CreateFolders(_file / "11");
    // The repeated call must leave the folder as it is and not set it aside.
    GameFile::CreateFolders(_file / "11");
    EXPECT_TRUE(fs::is_directory(_file / "11"));
    EXPECT_EQ(GameFile::ReadAllText(ScratchFolder() / "save.unreadable-2"), "a file where a folder belongs");
}

TEST_F(GameFileTest, GathersAFoldersFilesBeforeThoseOfItsFolders) {
    const fs::path root = ScratchFolder() / "tree";
    fs::create_directories(root / "a");
    for (const char* name : {"z.txt", "z.txt.meta", "a/b.txt", "a/b.meta"}) {
        GameFile::WriteAllText(root / name, "");
    }
    // z.txt comes before a/b.txt although "a" sorts first, because a folder's own files precede
    // its subfolders. Names ending in .meta appear only when the second argument is true.
    EXPECT_THAT(FileUtils::GatherFiles(root), ElementsAre(root / "z.txt", root / "a/b.txt"));
    EXPECT_THAT(FileUtils::GatherFiles(root, true),
                ElementsAre(root / "z.txt", root / "z.txt.meta", root / "a/b.meta", root / "a/b.txt"));
    EXPECT_THROW(FileUtils::GatherFiles(root / "missing"), std::system_error);
}

TEST(HashUtilsTest, GivesThePublishedDigests) {
    // The comparison is of text, so letter case counts: MD5 is written in capitals, the SHA
    // digests in small letters.
    EXPECT_EQ(HashUtils::CreateMD5("abc"), "900150983CD24FB0D6963F7D28E17F72");
    EXPECT_EQ(HashUtils::SHA1("abc"), "a9993e364706816aba3e25717850c26c9cd0d89d");
    EXPECT_EQ(HashUtils::SHA256(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(HashUtils::CreateMD5("é😀"), HashUtils::CreateMD5OfBytes("??"));
    EXPECT_NE(HashUtils::CreateMD5OfBytes("é"), HashUtils::CreateMD5OfBytes("?"));
}

class CryptUtilTest : public testing::Test {
protected:
    const CryptUtil _cipher{"0123456789abcdef0123456789abcdef", "thirteen-byte"};
    /// Made with the openssl command from the text {"é":12}.
    const std::string _payload = Base64Decode("CHsp0Xm5LpEKQg/QT+oQ4/sRwjkur3WoOCFe65Phb4U=");
};

TEST_F(CryptUtilTest, KeepsTheFormatOfExistingSaves) {
    // Exact equality requires Encrypt to give the same bytes for the same text on each call.
    EXPECT_EQ(_cipher.Encrypt(R"({"é":12})"), _payload);
    EXPECT_EQ(_cipher.Decrypt(_payload), R"({"é":12})");
    EXPECT_EQ(_cipher.Decrypt(_cipher.Encrypt("\uFEFF😀")), "\uFEFF😀");
    EXPECT_EQ(_cipher.Encrypt(""), "");
}

TEST_F(CryptUtilTest, RefusesDamagedAndForeignPayloads) {
    // The payload decodes to 32 bytes, so these prefixes are nothing, half of it and all but the
    // last byte.
    for (const size_t length : {0, 16, 31}) {
        EXPECT_THROW(_cipher.Decrypt(_payload.substr(0, length)), CryptographicError) << length;
    }
    EXPECT_THROW(CryptUtil("another phrase", "thirteen-byte").Decrypt(_payload), CryptographicError);
}

} // namespace
} // namespace glimmer
