/*
 * Pins the dictionary files down to the byte and checks what becomes of files that are old, odd,
 * cut short or damaged. Built graphs are saved to strings and then compared or loaded again, while
 * handwritten files start as text that Bytes turns into binary. Bad content has to fail during the
 * load, not at a later lookup. The tests at the end do the same for single payload values, which
 * need a reader and writer from the caller if their type is not built in.
 */
#include "dictionary/DictionarySupport.h"

#include <numeric>

namespace Lexiweft::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::StrEq;
using testing::ThrowsMessage;

// A round trip would still pass if reader and writer changed together. Comparing with fixed bytes
// also catches that, and such a change would leave existing files unreadable.
TEST(DictionaryFile, IsWrittenByteForByte) {
    EXPECT_EQ(YaleBytes(Build({u"a"})), Bytes("00 00 00 00  02 00 00 00  02 00 00 00  01 00 00 00  01 00 00 00 01 "
                                              "01 00 00 00 61  01 00 00 00  00  01 00 00 00 00 00"));
    EXPECT_EQ(YaleBytes(Build({})), Bytes("#0 #2  #1 #0  #0  #0  #0 00"));
    EXPECT_EQ(MatrixBytes(Build({})), Bytes("#0 #1  #1 #0  #0  #0  #0  #0"));
    EXPECT_EQ(MatrixBytes(Build({u"a"})), Bytes("#0 #1  #2 #1  #1 01  #1 61  #0  #1 01 00 #0"));
    EXPECT_EQ(MatrixBytes(Build({u"a", u"ab"})), Bytes("#0 #1  #3 #2  #2 01 01  #2 61 62  #1 01 01 #1  #1 01 00 #0"));
    // Edges added from the last character down still give an ascending table and rows in column order.
    EXPECT_EQ(YaleBytes(Build({u"b", u"a"})), Bytes("#0 #2  #2 #1  #1 01  #2 61 62  #2  00  02 00 #0 01 #0"));
}

// The count 256 no longer fits in one byte, but the highest index is then 255 and still does; one
// more character widens the index too. These characters take 3 bytes each in UTF-8, and an edge
// takes its index plus 4 bytes. The sizes are 29 + 2 + 255 * 8 = 2071, then 29 + 4 + 256 * 8 =
// 2081, then 29 + 4 + 257 * 9 = 2346.
TEST(DictionaryFile, WidensCountsAt256CharactersAndIndicesAt257) {
    for (const auto [charCount, countWidth, indexWidth] : {std::array{255, 1, 1}, {256, 2, 1}, {257, 2, 2}}) {
        Words words;
        for (int i = 0; i < charCount; ++i) {
            words.emplace_back(1, static_cast<char16_t>(u'一' + i));
        }
        const auto dawg = Build(words);

        EXPECT_EQ(std::ssize(YaleBytes(dawg)), 29 + 2 * countWidth + charCount * (3 + indexWidth + 4));
        EXPECT_EQ(WordsOf(Load(YaleBytes(dawg))), words);
        EXPECT_EQ(WordsOf(Load(MatrixBytes(dawg))), words);
    }
}

TEST(DictionaryFile, OldLayoutLoadsAndCanBeSaved) {
    const auto dawg = Load(OldLayoutBytes());
    EXPECT_THAT(WordsOf(dawg), ElementsAre(u"a", u"ab"));
    EXPECT_THAT(WordsOf(Load(YaleBytes(dawg))), ElementsAre(u"a", u"ab"));

    // A negative number of children is read as none, which leaves a root that is itself a word.
    const std::string negativeChildCount = Bytes("#1 #0  00  FF FF 01");
    EXPECT_THAT(WordsOf(Load(negativeChildCount)), ElementsAre(u""));
}

TEST(DictionaryFile, AcceptsWhatOtherWritersMayProduce) {
    const auto rootless = Load(Bytes("#0 #2  #0 #-1  #-5  #0  #0"));
    EXPECT_FALSE(rootless[u"a"]);
    EXPECT_THAT(WordsOf(rootless), IsEmpty());
    // Without a root not even the empty prefix can be followed, so the length is -1 rather than 0.
    EXPECT_EQ(rootless.GetLongestCommonPrefixLength(u"a"), -1);

    // A matrix row may name its characters out of order and is still listed in order. The Yale
    // layout is stricter: the same disorder is among the damage refused below.
    const std::string unsortedRow = Bytes("#0 #1  #2 #1  #1 07  #2 61 62  #0  #1 02 01 #0 00 #0");
    EXPECT_THAT(WordsOf(Load(unsortedRow)), ElementsAre(u"a", u"b"));
}

TEST(DictionaryFile, IsReadToItsLastByteAndNoFurther) {
    for (const std::string& file : {YaleBytes(Build({u"é"})), MatrixBytes(Build({u"é"})), OldLayoutBytes()}) {
        // The extra character proves that loading stops right after the dictionary, so other data
        // may follow it in the same stream.
        std::istringstream stream(file + "!");
        Dawg<bool>::Load(stream);
        EXPECT_EQ(stream.get(), '!');

        for (std::size_t length = 0; length < file.size(); ++length) {
            EXPECT_THROW(Load(file.substr(0, length)), EndOfStreamError) << length;
        }
    }
}

TEST(DictionaryFile, DamageIsRefusedAtLoad) {
    // Each case pairs a file with a part of the expected message. The counts of 2147483647, the
    // largest int32, have to end in a format error as well, not in a failed attempt to reserve
    // that much memory.
    const std::pair<std::string, std::string> cases[] = {
        {"#0 #3", "This file was produced by a more recent version of Lexiweft."},
        {"#0 #0", "more recent version"},
        // Yale
        {"#0 #2  #-1 #-1  #0  #0  #0", "node count is negative"},
        {"#0 #2  #1 #1  #0  #0  #0 00", "node number"},
        {"#0 #2  #2 #1  #1 01  #1 61  #1  00  01 00 #2", "node number"},
        {"#0 #2  #2 #1  #1 01  #1 61  #1  00  01 00 #-1", "node number"},
        {"#0 #2  #2 #1  #1 01  #1 61  #1  00  01 01 #0", "character index"},
        {"#0 #2  #2 #1  #1 01  #1 61  #0  00  01 00 #0", "do not add up"},
        {"#0 #2  #2 #1  #1 01  #1 61  #2147483647  00  01 00 #0", "do not add up"},
        {"#0 #2  #2 #1  #1 01  #1 61  #2  01 00 #1  01 00 #0", "cycle"},
        {"#0 #2  #2 #1  #1 01  #2 61 62  #2  00  02 01 #0 00 #0", "edges of a node"},
        {"#0 #2  #1 #0  #0  #2 62 61  #0 00", "character table"},
        {"#0 #2  #1 #0  #0  #1 F0 9F 98 80  #0 00", "16 bits"},
        {"#0 #2  #2147483647 #0  #0  #0  #0 00", "ends too early"},
        {"#0 #2  #1 #0  #2147483647 01", "ends too early"},
        // Matrix
        {"#0 #1  #2 #1  #1 01  #1 61  #0  #1 01 01 #0", "character index"},
        {"#0 #1  #2 #1  #1 01  #1 61  #0  #1 01 00 #2147483647", "node number"},
        {"#0 #1  #2 #1  #1 01  #1 61  #1 01 00 #1  #1 01 00 #0", "cycle"},
        {"#0 #1  #2 #1  #1 01  #1 61  #-1 00", "ends too early"},
        // Old
        {"#-3 #0", "node number"},
        {"44 41 57 47 #0 61", "ends too early"},
        {"#1 #0  61  01 00 #0 01", "node number"},
        {"#3 #2  61 61 00  00 00 01  00 00 01  02 00 #0 #1 00", "same character"},
    };
    for (const auto& [bytes, message] : cases) {
        EXPECT_THAT([&] { Load(Bytes(bytes)); }, ThrowsMessage<FormatError>(HasSubstr(message))) << bytes;
    }
}

TEST(DictionaryFile, ASmallFileCannotAskForAHugeMatrix) {
    // 20,000 rows by 20,000 characters would make 400 million cells, yet the file stays below
    // 100,000 bytes because an empty row takes just two. The characters run from 97 to 20,096,
    // well below the surrogates, so each can be written on its own.
    constexpr int Size = 20'000;
    std::u16string characters(Size, u' ');
    std::iota(characters.begin(), characters.end(), u'a');
    std::ostringstream table;
    BinaryWriter writer(table);
    BinaryWriterExtensions::WriteArray(writer, characters);
    const std::string file = Bytes("#0 #1  #1 #0  #0") + table.str() + Bytes("#20000") + std::string(2 * Size, '\0');

    EXPECT_THAT([&] { Load(file); }, ThrowsMessage<FormatError>(HasSubstr("too large")));
}

TEST(DictionaryFile, FailuresToSaveAreReported) {
    // A dictionary read from either layout holds no graph to write: the save fails after the first word.
    for (const std::string& file : {YaleBytes(Build({u"a"})), MatrixBytes(Build({u"a"}))}) {
        const auto loaded = Load(file);
        for (const auto save : {&Dawg<bool>::SaveTo, &Dawg<bool>::SaveAsYaleDawg, &Dawg<bool>::SaveAsMatrixDawg}) {
            std::ostringstream written;
            // Default arguments do not apply to a call through a member pointer, so the null
            // writer is passed explicitly.
            EXPECT_THROW((loaded.*save)(written, nullptr), std::bad_cast);
            EXPECT_EQ(written.str(), Bytes("#0"));
        }
    }
    std::ostringstream stream;
    EXPECT_THROW(Build({u"😀"}).SaveTo(stream), std::invalid_argument);

    // A stream in this state swallows writes silently, so the save itself has to notice and throw.
    stream.setstate(std::ios::badbit);
    EXPECT_THROW(Build({u"a"}).SaveTo(stream), std::ios_base::failure);
}

template <typename T>
T Decoded(const std::string& bytes) {
    std::istringstream stream(Bytes(bytes));
    BinaryReader reader(stream);
    return BuiltinTypeIO::GetReader<T>()(reader);
}

// Checks both directions against the same bytes, so a reader and a writer that share a mistake do
// not pass.
template <typename T>
void ExpectEncoding(const T& value, const std::string& bytes) {
    std::ostringstream stream;
    BinaryWriter writer(stream);
    BuiltinTypeIO::GetWriter<T>()(writer, value);
    EXPECT_EQ(stream.str(), Bytes(bytes));
    EXPECT_EQ(Decoded<T>(bytes), value) << bytes;
}

TEST(Payloads, BuiltinTypesKeepTheirEncodings) {
    ExpectEncoding(true, "01");
    ExpectEncoding<std::int8_t>(-2, "FE");
    ExpectEncoding<std::uint8_t>(200, "C8");
    ExpectEncoding<std::int16_t>(-2, "FE FF");
    ExpectEncoding<std::uint16_t>(0x1234, "34 12");
    ExpectEncoding<std::int32_t>(-2, "FE FF FF FF");
    ExpectEncoding<std::uint32_t>(0x80000001, "01 00 00 80");
    ExpectEncoding<std::int64_t>(-2, "FE FF FF FF FF FF FF FF");
    ExpectEncoding<std::uint64_t>(0x0102030405060708, "08 07 06 05 04 03 02 01");
    ExpectEncoding(1.0F, "00 00 80 3F");
    ExpectEncoding(-2.0, "00 00 00 00 00 00 00 C0");
    // The last part is spelled out in bytes, lowest first, because a "#" token goes through
    // std::stoi, for which 0x80020000 is too large.
    ExpectEncoding(Decimal{1, 2, 3, 0x80020000}, "#1 #2 #3 00 00 02 80");
    ExpectEncoding(u'é', "C3 A9");
    ExpectEncoding(u'€', "E2 82 AC");
    ExpectEncoding<std::string>("a😀", "05 61 F0 9F 98 80");

    // The length comes in groups of seven bits, lowest first, and the high bit says that more
    // follow: C8 gives 72, 01 adds 128, together 200.
    std::string longBytes = "C8 01";
    for (int i = 0; i < 200; ++i) {
        longBytes += " 78";
    }
    ExpectEncoding(std::string(200, 'x'), longBytes);
}

TEST(Payloads, MalformedTextIsReplacedOrRefused) {
    EXPECT_EQ(Decoded<char16_t>("C3 61"), u'\uFFFD');
    EXPECT_EQ(Decoded<char16_t>("ED A0 80"), u'\uFFFD');
    // C0 and the stray 80 are replaced one by one, but the unfinished pair E2 82 becomes a single
    // mark, so three marks stand before the "a".
    EXPECT_EQ(Decoded<std::string>("05 C0 80 E2 82 61"), "\uFFFD\uFFFD\uFFFDa");
    EXPECT_THROW(Decoded<std::string>("FF FF FF FF 07 61"), EndOfStreamError);
    // A length may not run on to a sixth byte, even if the value would be zero.
    EXPECT_THROW(Decoded<std::string>("80 80 80 80 80 00"), FormatError);
}

TEST(Payloads, OtherTypesNeedTheirOwnReaderAndWriter) {
    enum class Rarity : std::uint8_t { None, Rare };
    DawgBuilder<Rarity> builder;
    // The payload must differ from None, the default value, or the word would count as absent.
    builder.Insert(u"qi", Rarity::Rare);
    const auto dawg = builder.BuildDawg();
    const auto refuses = ThrowsMessage<std::invalid_argument>(StrEq("T is not a built-in type."));

    std::stringstream stream;
    EXPECT_THAT([&] { dawg.SaveTo(stream); }, refuses);
    dawg.SaveTo(stream, [](BinaryWriter& writer, Rarity rarity) { writer.Write(static_cast<std::uint8_t>(rarity)); });
    EXPECT_THAT([&] { Dawg<Rarity>::Load(stream); }, refuses);

    // Neither refusal touched the stream.
    const auto loaded =
        Dawg<Rarity>::Load(stream, [](BinaryReader& from) { return Rarity{from.Read<std::uint8_t>()}; });
    EXPECT_EQ(loaded[u"qi"], Rarity::Rare);
}

} // namespace
} // namespace Lexiweft::test
