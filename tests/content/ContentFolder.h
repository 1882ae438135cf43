#pragma once

#include "common/GameFile.h"
#include "content/compiler/ContentIdTable.h"
#include "content/compiler/EntityTemplateCompiler.h"

namespace glimmer::test {

/// A folder of template sources, in which the templates "e_a" to "e_f" have the ids 1 to 6.
class ContentFolder {
public:
    explicit ContentFolder(std::filesystem::path path) : _path(std::move(path)) {
        std::filesystem::create_directories(_path);
    }

    const std::filesystem::path& Path() const { return _path; }

    void Write(const std::string& fileName, std::string_view text) const {
        GameFile::WriteAllText(_path / fileName, text);
    }

    /// Lays the source out with a value to a line, as the compiler needs it.
    void Add(const std::string& name, std::string_view members) const {
        Json source = ParseJson("{" + std::string(members) + "}");
        source[EntityTemplateIdKey] = name;
        Write(name + ".json", source.dump(1));
    }

    std::optional<game::ContentSet> Compile() const {
        const ContentIds ids{{"e_a", 1}, {"e_b", 2}, {"e_c", 3},        {"e_d", 4},
                             {"e_e", 5}, {"e_f", 6}, {"e_twin_of_a", 1}};
        return EntityTemplateCompiler::LoadContentSetFromFolder(_path, ContentIdTable::Mapper(ids)).Result();
    }

private:
    std::filesystem::path _path;
};

} // namespace glimmer::test
