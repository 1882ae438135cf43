/*
 * Reads and writes word lists and dictionaries. The four functions that take a path from outside
 * run their work inside one wrapper that puts the path before the message, so the helpers for
 * opening, writing and decoding can throw bare errors.
 */
#include "wordlists/WordFiles.h"

#include "dictionary/DawgExtensions.h"
#include "dictionary/io/Utf8.h"

#include <cerrno>
#include <fstream>
#include <sstream>
#include <system_error>

namespace glimmer::wordlists {
namespace {

namespace fs = std::filesystem;
namespace Utf8 = Lexiweft::Utf8;

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

// Whatever standard exception comes in, a `std::runtime_error` goes out, so callers can't tell
// failures apart by type.
auto NamingFile(const fs::path& path, const auto& operation) {
    try {
        return operation();
    } catch (const std::exception& error) {
        throw std::runtime_error(path.string() + ": " + error.what());
    }
}

std::ifstream Open(const fs::path& path) {
    // On Linux a directory can be opened as a stream and fails only when read, which would pass
    // for an empty file.
    if (fs::is_directory(path)) {
        throw std::system_error(std::make_error_code(std::errc::is_a_directory));
    }
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        throw std::system_error(errno, std::generic_category());
    }
    return file;
}

void Write(const fs::path& path, std::string_view bytes) {
    std::ofstream file(path, std::ios::binary);
    // A failed open also ends up here, since writing to a failed stream fails. Without the flush,
    // a full disk might show only in the destructor, which reports nothing.
    if (!file.write(bytes.data(), std::ssize(bytes)).flush()) {
        throw std::system_error(errno, std::generic_category());
    }
}

Word DecodeText(std::string_view bytes) {
    if (bytes.starts_with(ByteOrderMark)) {
        bytes.remove_prefix(ByteOrderMark.size());
    }
    Word text = Utf8::Decode(bytes);
    // The file may itself contain a replacement character, so finding one proves nothing. Only if
    // encoding the text again gives different bytes did decoding lose something.
    if (text.find(Utf8::ReplacementCharacter) != Word::npos && Utf8::Encode(text) != bytes) {
        throw std::runtime_error("The text is not UTF-8.");
    }
    return text;
}

} // namespace

Words ReadLines(const fs::path& path) {
    return NamingFile(path, [&] {
        std::ifstream file = Open(path);
        const Word text = DecodeText(std::string(std::istreambuf_iterator(file), {}));
        // The pieces are views into `text`, so they are copied into words before it goes away.
        // "\r\n" counts as one break because empty pieces are dropped.
        const auto lines = Split(text, u"\r\n");
        return Words(lines.begin(), lines.end());
    });
}

void WriteLines(const fs::path& path, std::span<const Word> lines) {
    NamingFile(path, [&] {
        std::string bytes;
        for (const Word& line : lines) {
            bytes += Utf8::Encode(line) + '\n';
        }
        Write(path, bytes);
    });
}

Lexiweft::Dawg<bool> ReadDictionary(const fs::path& path) {
    return NamingFile(path, [&] {
        std::ifstream file = Open(path);
        return Lexiweft::Dawg<bool>::Load(file);
    });
}

void WriteDictionary(const fs::path& path, std::span<const Word> words) {
    NamingFile(path, [&] {
        // In memory first, so that a word which cannot be stored leaves no half of a file behind.
        std::ostringstream bytes;
        Lexiweft::DawgExtensions::ToDawg(words, std::identity{}, [](const Word&) { return true; }).SaveTo(bytes);
        Write(path, bytes.view());
    });
}

std::vector<WordView> Split(WordView text, WordView separators) {
    std::vector<WordView> pieces;
    for (std::size_t start = text.find_first_not_of(separators); start != WordView::npos;) {
        const std::size_t end = text.find_first_of(separators, start);
        // For the last piece `end` is `npos`; `substr` then stops at the end of the text and the
        // next search ends the loop. " ab  c" gives "ab" from 1 to 3, then "c" from 5.
        pieces.push_back(text.substr(start, end - start));
        start = text.find_first_not_of(separators, end);
    }
    return pieces;
}

} // namespace glimmer::wordlists
