/*
 * Reads the id tables of the content folder into one map from name to id. `Load` passes every
 * table to a single `TableReader`, whose maps span all files, so a clash between two folders is
 * found like one within a file. The first bad line ends the whole load with an exception.
 */
#include "content/compiler/ContentIdTable.h"

#include "common/GameFile.h"
#include "common/Parse.h"

#include <fmt/format.h>

#include <regex>
#include <sstream>

namespace glimmer::ContentIdTable {
namespace {

constexpr std::string_view TableFileName = "ids.txt";

class TableReader {
public:
    explicit TableReader(const ContentIds& knownIds) : _knownIds(knownIds) {}

    void ReadFile(const std::filesystem::path& path) {
        std::istringstream lines(GameFile::ReadAllText(path));
        int number = 0;
        for (std::string line; std::getline(lines, line);) {
            // Set before the line is read, since `Refuse` puts it in front of its message.
            _place = fmt::format("{}:{}", path.string(), ++number);
            // Without a `#`, `find` gives `npos` and `substr` keeps the whole line.
            ReadLine(line.substr(0, line.find('#')));
        }
    }

    const ContentIds& Ids() const { return _ids; }

private:
    void ReadLine(const std::string& line) {
        std::istringstream words(line);
        std::string name, idText, surplus;
        // Words that are missing stay empty, so a blank line or a pure comment shows as an empty
        // name, and a third word shows as surplus.
        words >> name >> idText >> surplus;
        if (name.empty()) {
            return;
        }
        if (!name.starts_with("e_") || idText.empty() || !surplus.empty()) {
            Refuse("expected a name that begins with e_, and its id");
        }
        const int id = ResolveId(idText);
        if (!_ids.try_emplace(name, id).second) {
            Refuse(name + " already has an id");
        }
        // Two names that give the same constant also collide here, because the resolved number is
        // compared.
        if (const auto [taken, isFree] = _placeById.try_emplace(id, _place); !isFree) {
            Refuse(fmt::format("the id {} is already taken at {}", id, taken->second));
        }
    }

    int ResolveId(const std::string& text) const {
        // Constants are looked up first and skip the range check. A plain number must reach the
        // limit: 200000 passes, 199999 is refused.
        if (const auto known = _knownIds.find(text); known != _knownIds.end()) {
            return known->second;
        }
        const std::optional<int> id = TryParseInt(text);
        if (!id || *id < FirstFreeId) {
            Refuse(fmt::format("{} is neither a constant of KnownETs nor a number from {} up", text, FirstFreeId));
        }
        return *id;
    }

    [[noreturn]] void Refuse(const std::string& reason) const { throw std::runtime_error(_place + ": " + reason); }

    // Held by reference, so the known ids must outlive the reader.
    const ContentIds& _knownIds;
    ContentIds _ids;
    std::map<int, std::string> _placeById;
    std::string _place;
};

} // namespace

ContentIds ParseKnownIds(const std::string& header) {
    // Only this exact spacing and plain decimal digits match: `constexpr int A = 12;` gives A the
    // id 12, while a value of -1 is passed over.
    static const std::regex constant(R"(constexpr int (\w+) = (\d+);)");
    ContentIds ids;
    for (std::sregex_iterator match(header.begin(), header.end(), constant), end; match != end; ++match) {
        ids[match->str(1)] = std::stoi(match->str(2));
    }
    return ids;
}

ContentIds Load(const std::filesystem::path& contentFolder, const ContentIds& knownIds) {
    TableReader reader(knownIds);
    for (const std::filesystem::path& file : FileUtils::GatherFiles(contentFolder)) {
        if (file.filename() == TableFileName) {
            reader.ReadFile(file);
        }
    }
    return reader.Ids();
}

ContentIdMapper Mapper(ContentIds table) {
    // The names asked for are ignored; the answer is the whole table, which the lambda owns.
    return [table = std::move(table)](const std::vector<std::string>&) { return CompletedTask(table); };
}

} // namespace glimmer::ContentIdTable
