#pragma once

#include "common/ApplicationVersion.h"
#include "content/IEntityTemplateProvider.h"
#include "engine/core/Object.h"
#include "engine/core/Task.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

namespace game {
class Player;
}

namespace glimmer {

namespace Kistbale {
class SolidFile;
}

/// The content library: brings the game-data pack to the device and answers lookups by id, name and tag.
/// Only the index is read at start-up; a template is parsed when it is first asked for, and kept.
class EntityTemplateManager final : public Object, public IEntityTemplateProvider {
public:
    /// The pack's name in the content manifest.
    static constexpr std::string_view ManifestAssetName = "Data/GameData.bin";

    /// What the editor path needs of its surroundings.
    struct EditorOptions {
        std::filesystem::path DataFolder; ///< The project's content folder, when empty.
        /// Completes once the notice is on screen. Both are left empty where there is no loading screen.
        std::function<Task<void>(std::string title, std::string text)> ShowLongOperation;
        std::function<void()> HideLongOperation;
    };

    /// The notice of the game's main object, filled while its loading screen exists. The editor path takes it when
    /// its options bring none.
    struct LongOperationNotice {
        std::function<Task<void>(std::string title, std::string text)> Show;
        std::function<void()> Hide;
    };
    static inline LongOperationNotice MainObjectNotice;

    EntityTemplateManager();
    ~EntityTemplateManager() override;

    /// False when the pack could not be fetched. A pack that will not open is fetched again at once; one that still
    /// will not open raises an error, and is fetched anew next time.
    Task<bool> Init(std::filesystem::path persistentDataPath);
    Task<bool> InitLazily(bool force);
    /// Serves the templates of a pack that is already on the device.
    void OpenPack(const std::filesystem::path& packPath);
    /// Serves the templates of a compiled library, before any that a pack holds under the same ids.
    void UseContentSet(game::ContentSet set);

    bool InitFromContentLibrary(game::ContentSet set);
    /// For content authors: compiles the data folder, unless the cached library is as new as every file in it.
    Task<bool> LoadFromCachedEditorContent(EditorOptions options);
    void SetIgnoreEditorCache(bool ignore) { _ignoreEditorCache = ignore; }

    const game::EntityTemplate* GetEntityTemplateById(int id) const override;
    const game::EntityTemplate* GetEntityTemplateByNameThisIsExpensive(std::string_view name) const override;
    bool EntityTemplateExists(std::string_view name) const override;
    std::vector<const game::EntityTemplate*> GetEntityTemplatesByTag(game::EntityTag::Enum tag,
                                                                     bool includeAbstract = false) const override;
    /// Parses the pack's entry, past the cache.
    std::optional<game::EntityTemplate> LoadEntityTemplateFromDisk(int id) const;

    /// `NULL_ETID` for an unknown name.
    int GetEntityTemplateId(std::string_view name) const;
    std::string GetEntityTemplateName(int id) const;
    std::string GetEntityTemplateName(const game::EntityTemplate* entityTemplate) const;

    /// Not supported: an instance takes its id from a player.
    game::EntityInstance CreateEntityInstance(int entityTemplateId) override;
    static game::EntityInstance CreateEntityInstance(const game::EntityTemplate& entityTemplate, game::Player& player);
    static void AssertPersistentDataBags(game::EntityInstance& instance, const game::EntityTemplate& entityTemplate);

    /// Null until the library is loaded.
    const game::EntityTemplateIndex* Index() const { return _index ? &*_index : nullptr; }
    /// The version that was on the device before this start.
    const std::optional<game::ApplicationVersion>& LoadedVersion() const { return _loadedVersion; }
    const game::ApplicationVersion& RequiredVersion() const { return _requiredVersion; }
    std::string DataVersionString() const;

    static std::string GenerateUrlPathFromVersion(const game::ApplicationVersion& version);
    std::filesystem::path GameDataVersionFilePath() const;
    std::filesystem::path GameZipFilePath() const;

private:
    void SetIndex(game::EntityTemplateIndex index);
    bool RequireIndex(std::string_view caller) const;

    std::filesystem::path _binPath;
    std::unique_ptr<Kistbale::SolidFile> _parsedSolidFile;
    std::optional<game::EntityTemplateIndex> _index;
    std::map<std::string, int, std::less<>> _idByName;
    mutable std::unordered_map<int, game::EntityTemplate> _loadedEntityTemplates;
    std::optional<game::ApplicationVersion> _loadedVersion;
    game::ApplicationVersion _requiredVersion;
    bool _ignoreEditorCache = false;
};

} // namespace glimmer
