#include "engine/core/Paths.h"

#include <QFile>
#include <QStandardPaths>

#include <map>
#include <mutex>

namespace glimmer::Paths {
namespace {

namespace fs = std::filesystem;

fs::path dataFolder;
fs::path extraAssetFolder;

/// The package does not change while the game runs, so each path is looked for in it once: a layout or a picture is
/// asked for every time a view is made, and a picture under several endings. A test's own folder is not remembered,
/// since the test may still add to it.
class PackagedFiles {
public:
    std::optional<fs::path> Find(std::string_view path) {
        const std::scoped_lock lock(_mutex);
        if (const auto known = _known.find(path); known != _known.end()) {
            return known->second;
        }
        std::optional<fs::path> found = Search(path);
        // Names come from servers too; past this many, they are looked for each time rather than kept.
        if (_known.size() < MostRemembered) {
            _known.emplace(std::string(path), found);
        }
        return found;
    }

private:
    static std::optional<fs::path> Search(std::string_view path) {
        for (const fs::path& folder : {ProjectFolder() / "assets", BuildFolder() / "assets"}) {
            if (std::error_code ignored; fs::is_regular_file(folder / path, ignored)) {
                return folder / path;
            }
        }
        return std::nullopt;
    }

    static constexpr std::size_t MostRemembered = 8192;

    std::mutex _mutex;
    std::map<std::string, std::optional<fs::path>, std::less<>> _known;
};

bool StaysInside(std::string_view path) {
    using namespace std::string_view_literals;
    return !path.empty() && !path.starts_with('/') && path.find("..") == path.npos &&
           path.find_first_of(":\\?#%\0"sv) == path.npos;
}

} // namespace

fs::path DataFolder() {
    if (dataFolder.empty()) {
        const QString shared = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
        dataFolder = fs::path(shared.toStdString()) / "glimmerhop";
    }
    fs::create_directories(dataFolder);
    return dataFolder;
}

void SetDataFolder(fs::path folder) {
    dataFolder = fs::absolute(folder);
}

fs::path ProjectFolder() {
    return GLIMMER_SOURCE_DIR;
}

fs::path BuildFolder() {
    return GLIMMER_BUILD_DIR;
}

std::vector<fs::path> AssetFolders() {
    std::vector<fs::path> folders{ProjectFolder() / "assets", BuildFolder() / "assets"};
    if (!extraAssetFolder.empty()) {
        folders.insert(folders.begin(), extraAssetFolder);
    }
    return folders;
}

void SetExtraAssetFolder(fs::path folder) {
    extraAssetFolder = std::move(folder);
}

std::optional<fs::path> FindAsset(std::string_view path) {
    if (!StaysInside(path)) {
        return std::nullopt;
    }
    if (std::error_code ignored; !extraAssetFolder.empty() && fs::is_regular_file(extraAssetFolder / path, ignored)) {
        return extraAssetFolder / path;
    }
    static PackagedFiles packaged;
    return packaged.Find(path);
}

std::optional<std::string> ReadAsset(std::string_view path) {
    if (const auto found = FindAsset(path)) {
        if (QFile file(*found); file.open(QFile::ReadOnly)) {
            return file.readAll().toStdString();
        }
    }
    return std::nullopt;
}

} // namespace glimmer::Paths
