#include "engine/core/Paths.h"

#include <QFile>
#include <QStandardPaths>

namespace glimmer::Paths {
namespace {

namespace fs = std::filesystem;

fs::path dataFolder;
fs::path extraAssetFolder;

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
    if (StaysInside(path)) {
        for (const fs::path& folder : AssetFolders()) {
            if (std::error_code ignored; fs::is_regular_file(folder / path, ignored)) {
                return folder / path;
            }
        }
    }
    return std::nullopt;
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
