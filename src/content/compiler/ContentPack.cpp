/*
 * Writes a folder that can be served as a content host: game data, texts, a manifest that lists
 * them and a file naming the manifest's version. Versions are derived from hashes of the bytes, so
 * unchanged content keeps its version from build to build. `Write` adds all assets before
 * `Finish`, which hashes the manifest, publishes its version and only then clears out what this
 * run did not write.
 */
#include "content/compiler/ContentPack.h"

#include "base/Environment.h"
#include "common/Containers.h"
#include "common/GameFile.h"
#include "common/HashUtils.h"
#include "common/LocaleUtils.h"
#include "common/ProtoJson.h"
#include "content/EntityTemplateManager.h"
#include "content/delivery/ContentHost.h"
#include "content/delivery/SolidFile.h"
#include "schema/manifest.pb.h"

#include <fmt/format.h>

#include <set>
#include <sstream>

namespace glimmer::ContentPack {
namespace {

// Two groups of five hexadecimal digits become the minor numbers: a digest that starts with
// 0001a000ff gives 26 and 255, hence 1.26.255. Five digits reach at most 1048575, which fits an
// int. A later build may well get a lower number, so versions tell contents apart but not their
// age.
game::ApplicationVersion VersionOf(std::string_view bytes) {
    constexpr std::size_t DigitsPerNumber = 5;
    constexpr int Hexadecimal = 16;
    const std::string digest = HashUtils::SHA256(bytes);
    const auto number = [&](std::size_t i) {
        return std::stoi(digest.substr(i * DigitsPerNumber, DigitsPerNumber), nullptr, Hexadecimal);
    };
    return ApplicationVersion::Parse(fmt::format("1.{}.{}", number(0), number(1)));
}

std::string BuildContainer(const game::ContentSet& content, const game::EntityTemplateIndex& index) {
    Kistbale::SolidFile container(true);
    container.AttachGlobalMeta(ToDeterministicBytes(index));
    // Sorted ids and deterministic serialization make equal content yield equal bytes. With the
    // free order of protobuf maps, the version would change without any change of content.
    for (const int id : SortedKeys(content.entity_templates())) {
        container.AddEntry(id, ToDeterministicBytes(content.entity_templates().at(id)));
    }
    std::ostringstream bytes;
    container.Build(bytes);
    return std::move(bytes).str();
}

/// The time of the build is no change of the content.
game::ApplicationVersion GameDataVersion(const game::ContentSet& content) {
    game::EntityTemplateIndex timeless = content.index();
    timeless.clear_built_on();
    return VersionOf(BuildContainer(content, timeless));
}

class PackWriter {
public:
    PackWriter(std::string environment, std::filesystem::path folder)
        : _environment(std::move(environment)),
          _folder(std::move(folder)),
          _assets(_folder / "Assets" / _environment / _platform) {}

    void AddGameData(const game::ContentSet& content) {
        // The container is built twice: once without the build time for the version, and once with
        // the full index for the file. Rebuilding the same content thus writes to the same file
        // name.
        const game::ApplicationVersion version = GameDataVersion(content);
        AddAsset(std::string(EntityTemplateManager::ManifestAssetName), version,
                 ContentHost::GameDataFileName(_platform, version), BuildContainer(content, content.index()));
    }

    void AddTexts(const game::LocalizationSet& texts) {
        const std::string bytes = ToDeterministicBytes(texts);
        const game::ApplicationVersion version = VersionOf(bytes);
        const std::string fileName = LocaleUtils::GetManifestFileName(texts.locale(), ToVersionString(version));
        AddAsset("CompiledLocalization/" + LocaleUtils::GetManifestKey(texts.locale()), version,
                 "Localization/CompiledLocalization/" + fileName, bytes);
    }

    /// The old pack goes only once the new one is whole, as a server may be reading the folder.
    game::ApplicationVersion Finish() {
        // The hash is taken while the manifest's version is still empty, because a version cannot
        // cover itself. Assets added after this point would be missing from it.
        const game::ApplicationVersion version = VersionOf(ToDeterministicBytes(_manifest));
        _manifest.set_version(ToVersionString(version));
        WriteFile(_folder / ContentHost::ManifestPath(_environment, _platform, version),
                  ToDeterministicBytes(_manifest));
        // Written after the manifest, so a reader who finds the new version here also finds the
        // manifest it names.
        WriteFile(_folder / VersionFileName, ToVersionString(version));
        RemoveOtherFiles(_folder / "Manifests");
        // Everything under the folder that this writer did not write goes, including assets of
        // other environments or platforms. Each of those therefore needs a folder of its own.
        RemoveOtherFiles(_folder / "Assets");
        return version;
    }

private:
    void AddAsset(const std::string& name, const game::ApplicationVersion& version, const std::string& path,
                  std::string_view bytes) {
        WriteFile(_assets / path, bytes);
        // `operator[]` creates the entry, and adding the same name again overwrites its version
        // and size.
        game::AssetManifestDetails& details = (*_manifest.mutable_contents())[name];
        details.set_version(ToVersionString(version));
        details.set_bytes(bytes.size());
    }

    void WriteFile(const std::filesystem::path& path, std::string_view bytes) {
        std::filesystem::create_directories(path.parent_path());
        GameFile::WriteAllBytes(path, bytes);
        _written.insert(path);
    }

    void RemoveOtherFiles(const std::filesystem::path& folder) const {
        for (const std::filesystem::path& file : FileUtils::GatherFiles(folder)) {
            // Paths compare by their spelling, not by the file they lead to. The written and the
            // gathered paths must both be built from `_folder`, or new files would count as old
            // ones.
            if (!_written.contains(file)) {
                std::filesystem::remove(file);
            }
        }
    }

    // Members are initialized in the order of declaration, and `_assets` is built from the three
    // above it, so it must stay below them.
    std::string _platform{Environment::GetNonEditorPlatform()};
    std::string _environment;
    std::filesystem::path _folder;
    std::filesystem::path _assets;
    game::AssetManifest _manifest;
    std::set<std::filesystem::path> _written;
};

} // namespace

game::ApplicationVersion Write(const game::ContentSet& content, const std::vector<game::LocalizationSet>& texts,
                               const std::string& environment, const std::filesystem::path& folder) {
    PackWriter writer(environment, folder);
    writer.AddGameData(content);
    for (const game::LocalizationSet& set : texts) {
        writer.AddTexts(set);
    }
    return writer.Finish();
}

std::filesystem::path FindGameData(const std::filesystem::path& folder) {
    for (const std::filesystem::path& file : FileUtils::GatherFiles(folder / "Assets")) {
        // The prefix has to agree with the names from `ContentHost::GameDataFileName`. The first
        // match is returned; after `Write` only the pack of that run is left.
        if (file.filename().string().starts_with("GameData-")) {
            return file;
        }
    }
    throw std::runtime_error("There is no game data in " + folder.string());
}

} // namespace glimmer::ContentPack
