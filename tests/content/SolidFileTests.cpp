/*
 * Checks a container that packs numbered, tagged entries into one file. A container made with true
 * is filled in memory and then built into a stream or written to a path; one made from a path is
 * for reading. The tests cover the exact bytes, lookup by id and by tag, calls that are refused,
 * and damaged files.
 */
#include "content/delivery/SolidFile.h"

#include "common/GameFile.h"
#include "support/EngineTest.h"

#include <sstream>

namespace glimmer::test {
namespace {

using namespace std::string_literals;
using Kistbale::SolidEntry;
using Kistbale::SolidFile;
using testing::ElementsAre;
using testing::Field;
using testing::HasSubstr;
using testing::ThrowsMessage;

class SolidFileTest : public EngineTest {
protected:
    // Entry 7 is added first and then replaced, which also gives it its tag. The replacement keeps
    // its place, so a search by tag finds 7 before 3: the order is that of adding, not of the ids.
    static SolidFile Sample() {
        SolidFile container(true);
        container.AttachGlobalMeta("index");
        container.AddEntry(7, "to be replaced");
        container.AddEntry(3, "three", {"odd", "small"}, "note");
        container.AddEntry(4, "");
        container.SetEntry(7, "seven", {"odd"});
        return container;
    }

    std::filesystem::path _path = ScratchFolder() / "container.bin";
};

TEST_F(SolidFileTest, WritesTheDocumentedLayout) {
    std::ostringstream empty;
    SolidFile(true).Build(empty);
    EXPECT_EQ(empty.str(), "\1\0\0\0"s + std::string(12, '\0'));

    SolidFile container(true);
    container.AttachGlobalMeta("G");
    container.AddEntry(-2, "xy", {"t"}, "M");
    std::ostringstream bytes;
    const auto report = container.Build(bytes);
    // The s suffix keeps the zero bytes, at the first of which a plain literal would end when made
    // into a string. Numbers are stored lowest byte first, as the id -2 shows.
    EXPECT_EQ(bytes.str(), "\1\0\0\0"
                           "\1\0\0\0G"
                           "\1\0\0\0\1\0\0\0t\1\0\0\0"
                           "\1\0\0\0\xFE\xFF\xFF\xFF\0\0\0\0\0\0\0\0\2\0\0\0\1\0\0\0\1\0\0\0\1\0\0\0M"
                           "xy"s);
    // 55 bytes stand before the contents xy, and the first four are not counted.
    EXPECT_EQ(report.MetaLength, 51);
    EXPECT_EQ(report.NumEntries, 1);
}

TEST_F(SolidFileTest, ReadsBackWhatWasWritten) {
    Sample().Write(_path);
    SolidFile container(_path);

    EXPECT_EQ(container.GlobalMeta(), "index");
    const SolidEntry three = container.Get(3).value();
    EXPECT_EQ(three.Contents, "three");
    EXPECT_EQ(three.MetaData, "note");
    EXPECT_THAT(three.Tags, ElementsAre("odd", "small"));
    EXPECT_EQ(container.Get(4)->Contents, "");
    EXPECT_FALSE(container.Get(5));
    EXPECT_THAT(container.GetByTag("odd"),
                ElementsAre(Field(&SolidEntry::Contents, "seven"), Field(&SolidEntry::Contents, "three")));
    EXPECT_TRUE(container.GetByTag("new").empty());
    EXPECT_THAT(container.Describe(), HasSubstr("Global Meta Data Length 5\nTotal Entries 3\nUnique Tags 3\n"));
}

TEST_F(SolidFileTest, TheVersionIsReadAgainFromTheHeadOfTheFile) {
    SolidFile written = Sample();
    written.SetFileVersion(7);
    written.Write(_path);
    SolidFile container(_path);
    // Reading an entry first moves away from the head of the file, so the version can be right
    // only if the next read goes back there. The 2 is set in memory alone and gives way to the 7
    // that was written.
    container.Get(3);
    container.SetFileVersion(2);

    container.ReadVersionNumber();
    EXPECT_EQ(container.FileVersion(), 7);
    EXPECT_EQ(container.Get(3)->Contents, "three") << "contents are still found after the head was read";
    // A container still being built has no file to read from.
    EXPECT_THROW(SolidFile(true).ReadVersionNumber(), std::logic_error);
}

TEST_F(SolidFileTest, ADisposedContainerHoldsNoEntries) {
    Sample().Write(_path);
    SolidFile container(_path);
    container.Dispose();

    // After Dispose a lookup finds nothing; it does not throw.
    EXPECT_FALSE(container.Get(3));
    EXPECT_TRUE(container.GetByTag("odd").empty());
    EXPECT_THAT(container.Describe(), HasSubstr("Total Entries 0\n"));
}

TEST_F(SolidFileTest, RefusesMisuse) {
    SolidFile building = Sample();
    // AddEntry refuses an id in use, where SetEntry would replace the entry.
    EXPECT_THAT([&] { building.AddEntry(3, "again"); }, ThrowsMessage<std::logic_error>("Entry 3 already exists"s));
    // Nothing has been written to _path yet, so both this call and the constructor below meet a
    // missing file, but they report it with different exception types.
    EXPECT_THROW(building.AddFile(_path, 9), std::logic_error);
    EXPECT_THAT([&] { SolidFile{_path}; }, ThrowsMessage<std::runtime_error>(HasSubstr("did not exist")));

    building.Write(_path);
    SolidFile read(_path);
    EXPECT_THAT([&] { read.SetEntry(9, ""); }, ThrowsMessage<std::logic_error>("File was immutable"s));
    EXPECT_THROW(read.Write(ScratchFolder() / "copy.bin"), std::logic_error);
    // The refusal comes before the target file is created.
    EXPECT_FALSE(std::filesystem::exists(ScratchFolder() / "copy.bin"));
}

TEST_F(SolidFileTest, DamageGivesAnErrorAndNeverACrash) {
    Sample().Write(_path);
    // Must be read before the loop, since readAll overwrites the same file.
    const std::string whole = GameFile::ReadAllBytes(_path);
    const auto readAll = [&](const std::string& bytes) {
        // The temporary stream closes at the end of this statement, so the bytes are on disk
        // before the container opens them.
        std::ofstream(_path, std::ios::binary) << bytes;
        SolidFile container(_path);
        container.GetByTag("odd");
        container.Get(4);
    };

    for (std::size_t at = 0; at < whole.size(); ++at) {
        EXPECT_THROW(readAll(whole.substr(0, at)), std::runtime_error) << "cut at " << at;
        // As the top byte of a four-byte number, 7F makes it huge and FF makes it negative if
        // signed. A length used without a check could then throw std::length_error or
        // std::bad_alloc, which the catch below lets through.
        for (const char wrong : {'\x7F', '\xFF'}) {
            try {
                readAll(std::string(whole).replace(at, 1, 1, wrong));
            } catch (const std::runtime_error&) {
                // Some bytes are content and may be anything. Any other kind of error fails the test.
            }
        }
    }
}

} // namespace
} // namespace glimmer::test
