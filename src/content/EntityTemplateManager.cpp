/*
 * Fetches the game-data pack through the manifest, checks it and serves its templates. `Init` sets
 * the folder and runs the download; `OpenPack` then reads the index and keeps the pack open for
 * later lookups. Lookups by name or tag go through the index to an id, and every id ends in
 * `GetEntityTemplateById`, which asks the cache first and the pack second. A compiled content set
 * fills the same cache and index without needing a pack. The creation of instances is static and
 * touches only the player and the new instance.
 */
#include "content/EntityTemplateManager.h"

#include "base/Environment.h"
#include "common/Containers.h"
#include "common/GameFile.h"
#include "common/ProtoJson.h"
#include "common/Timestamps.h"
#include "content/EntityTemplate.h"
#include "content/delivery/ContentHost.h"
#include "content/delivery/ManifestManager.h"
#include "content/delivery/SolidFile.h"
#include "engine/core/Logger.h"
#include "schema/player.pb.h"

namespace glimmer {
namespace {

constexpr Logger Log{"EntityTemplateManager"};

/// Throws unless every entry of the pack holds the template of its id. The pack is small, and a template that proved
/// unreadable in the middle of play could no longer be fetched again.
void RequireReadableEntries(const Kistbale::SolidFile& pack) {
    for (const Kistbale::SolidEntryMeta& meta : pack.Entries()) {
        // The parse itself is the test of readability; its result is dropped after the id is
        // compared.
        if (ParseProtoBytes<game::EntityTemplate>(pack.GetFromMeta(meta).Contents).entity_template_id() != meta.Id) {
            throw std::runtime_error(fmt::format("Entry {} holds another template", meta.Id));
        }
    }
}

} // namespace

// Constructor and destructor are defined here because the header only declares `SolidFile`, and a
// `unique_ptr` needs the complete type to delete it.
EntityTemplateManager::EntityTemplateManager() = default;
EntityTemplateManager::~EntityTemplateManager() = default;

Task<bool> EntityTemplateManager::Init(std::filesystem::path persistentDataPath) {
    _binPath = std::move(persistentDataPath);
    return InitLazily(false);
}

Task<bool> EntityTemplateManager::InitLazily(bool force) {
    Log.Info("Initializing ET repo with lazy ETs at path {}", _binPath.string());
    // A pack that the device damaged is fetched once more; one that arrives damaged is the server's fault.
    constexpr int Attempts = 2;
    for (int attempt = 1;; ++attempt) {
        // The first attempt respects `force`; the second always forces, since the copy on the
        // device has just failed to open.
        const LoadManifestFileResult result = co_await ManifestManager::LoadFileDefinedInManifest(
            std::string(ManifestAssetName), GameDataVersionFilePath(), GameZipFilePath(), GenerateUrlPathFromVersion,
            force || attempt > 1);
        // Both versions are stored before success is checked, so they can be read after a failed
        // load as well.
        _loadedVersion = result.LoadedVersion;
        _requiredVersion = result.RequiredVersion;
        if (!result.Succeeded) {
            Log.Error("Failed to load game data zip file");
            co_return false;
        }
        try {
            OpenPack(GameZipFilePath());
            co_return true;
        } catch (const std::exception& error) {
            // A damaged pack that kept its version file would fail every start from now on.
            GameFile::Remove(GameDataVersionFilePath());
            // Fetching again cannot help a full disk, so that error leaves at once, like the error
            // of the last attempt. Either way the version file is already gone.
            if (attempt == Attempts || ExceptionUtils::IsHDFull(error)) {
                throw;
            }
            Log.Warn("The game data on the device is damaged, fetching it again: {}", error.what());
        }
    }
}

void EntityTemplateManager::OpenPack(const std::filesystem::path& packPath) {
    Log.Info("Begin parse solid from {}", packPath.string());
    // The pack and its index stay in locals until every check has passed. A pack that is refused
    // therefore leaves the previous index and pack in service.
    auto pack = std::make_unique<Kistbale::SolidFile>(packPath);
    Log.Info("Finished solid parse, begin index parse");
    if (!pack->GlobalMeta()) {
        throw std::runtime_error(packPath.string() + " has no template index");
    }
    game::EntityTemplateIndex index = ParseProtoBytes<game::EntityTemplateIndex>(*pack->GlobalMeta());
    RequireReadableEntries(*pack);
    SetIndex(std::move(index));
    _parsedSolidFile = std::move(pack);
    Log.Info("Finished index parse - found {} entity templates", _index->entity_template_count());
}

// Replaces cached templates in place, so a pointer handed out earlier stays valid but shows the
// new content. An open pack is kept and still answers for ids that the set lacks, although the
// index is now the set's.
void EntityTemplateManager::UseContentSet(game::ContentSet set) {
    for (auto& [id, entityTemplate] : *set.mutable_entity_templates()) {
        _loadedEntityTemplates[id] = std::move(entityTemplate);
    }
    SetIndex(std::move(*set.mutable_index()));
}

void EntityTemplateManager::SetIndex(game::EntityTemplateIndex index) {
    _idByName.clear();
    // Protobuf maps have no fixed iteration order, so the keys are sorted to make the result
    // repeatable when two ids share a name. The last one visited wins: if 7 comes before 9 and
    // both have the same name, the name leads to 9.
    for (const int id : SortedKeys(index.entity_id_to_name())) {
        _idByName[index.entity_id_to_name().at(id)] = id;
    }
    _index = std::move(index);
}

// `caller` is used only for the log line, which tells which lookup came too early.
bool EntityTemplateManager::RequireIndex(std::string_view caller) const {
    if (!_index) {
        Log.Error("Called {} when index was unset (maybe during a restart)", caller);
    }
    return _index.has_value();
}

// Fills the mutable cache from a const method. An `unordered_map` does not move its elements when
// it grows, and nothing here erases them, so the returned pointer outlives later lookups.
const game::EntityTemplate* EntityTemplateManager::GetEntityTemplateById(int id) const {
    if (const game::EntityTemplate* cached = FindOrNull(_loadedEntityTemplates, id)) {
        return cached;
    }
    if (std::optional<game::EntityTemplate> loaded = LoadEntityTemplateFromDisk(id)) {
        // `OpenPack` has checked that an entry's own id is the id it is listed under. If they
        // differed, the template would be cached under another key and parsed again on each
        // request.
        const int ownId = loaded->entity_template_id();
        return &_loadedEntityTemplates.try_emplace(ownId, std::move(*loaded)).first->second;
    }
    Log.Error("Failed to find entity template by id {}", id);
    return nullptr;
}

std::optional<game::EntityTemplate> EntityTemplateManager::LoadEntityTemplateFromDisk(int id) const {
    // No pack is a normal state when the templates came from a content set, so nothing is logged
    // here.
    if (!_parsedSolidFile) {
        return std::nullopt;
    }
    const std::optional<Kistbale::SolidEntry> entry = _parsedSolidFile->Get(id);
    if (!entry) {
        Log.Error("Failed to find entity template by id {}", id);
        return std::nullopt;
    }
    return ParseProtoBytes<game::EntityTemplate>(entry->Contents);
}

const game::EntityTemplate* EntityTemplateManager::GetEntityTemplateByNameThisIsExpensive(std::string_view name) const {
    if (!RequireIndex("GetEntityTemplateByNameThisIsExpensive")) {
        return nullptr;
    }
    const int id = GetEntityTemplateId(name);
    // `NULL_ETID` is -1 and fails this test, as would an id of 0.
    return id > 0 ? GetEntityTemplateById(id) : nullptr;
}

// Asks the index only. The template is not loaded, so this is cheap even for one that was never
// used.
bool EntityTemplateManager::EntityTemplateExists(std::string_view name) const {
    return RequireIndex("EntityTemplateExists") && GetEntityTemplateId(name) > 0;
}

std::vector<const game::EntityTemplate*> EntityTemplateManager::GetEntityTemplatesByTag(game::EntityTag::Enum tag,
                                                                                        bool includeAbstract) const {
    if (!_index) {
        Log.Error("No index was set in entity template manager");
        return {};
    }
    const game::EntityTemplateSet* tagged = FindOrNull(_index->entity_template_by_tag(), TagKeyName(tag));
    if (!tagged) {
        Log.Warn("No matches for tag {} was null in entity template manager", TagKeyName(tag));
        return {};
    }
    std::vector<const game::EntityTemplate*> templates;
    for (const int id : tagged->entity_template_ids()) {
        // Whether a template is abstract is known only from its content, so the first call for a
        // tag parses all its templates that are not yet cached. Ids that lead to no template are
        // left out of the result.
        const game::EntityTemplate* found = GetEntityTemplateById(id);
        if (found && (includeAbstract || !Abstract(*found))) {
            templates.push_back(found);
        }
    }
    return templates;
}

int EntityTemplateManager::GetEntityTemplateId(std::string_view name) const {
    return ValueOr(_idByName, name, NULL_ETID);
}

std::string EntityTemplateManager::GetEntityTemplateName(int id) const {
    // The two fallbacks differ so that a missing index can be told from an unknown id. Neither is
    // the name of a template.
    return RequireIndex("GetEntityTemplateName") ? ValueOr(_index->entity_id_to_name(), id, "unknown") : "INDEX_UNSET";
}

std::string EntityTemplateManager::GetEntityTemplateName(const game::EntityTemplate* entityTemplate) const {
    if (!entityTemplate) {
        Log.Error("Called GetEntityTemplateName with null et, returning NULL_ET, {}",
                  _index ? "index was set" : "index was null");
        return "NULL_ET";
    }
    return GetEntityTemplateName(entityTemplate->entity_template_id());
}

game::EntityInstance EntityTemplateManager::CreateEntityInstance(int) {
    throw std::logic_error("Not implemented: only a player creates an instance from an id");
}

game::EntityInstance EntityTemplateManager::CreateEntityInstance(const game::EntityTemplate& entityTemplate,
                                                                 game::Player& player) {
    // The counter advances before it is used: a player whose last id is 41 gets instance 42 and
    // keeps 42 as the last id.
    player.set_last_entity_id(player.last_entity_id() + 1);
    game::EntityInstance instance;
    *instance.mutable_created_on() = ToTimestamp(DateTime::UtcNow());
    instance.set_instance_id(player.last_entity_id());
    instance.set_entity_template_id(entityTemplate.entity_template_id());
    AssertPersistentDataBags(instance, entityTemplate);
    return instance;
}

void EntityTemplateManager::AssertPersistentDataBags(game::EntityInstance& instance,
                                                     const game::EntityTemplate& entityTemplate) {
    game::EntityInstancePersistenceSet& bags = *instance.mutable_persistent_data();
    if (entityTemplate.components().has_word_stage()) {
        // The call is made for its side effect: `mutable_word_stage` creates the empty message if
        // it is absent and leaves an existing one as it is, so repeating it loses no data.
        bags.mutable_word_stage();
    }
}

std::string EntityTemplateManager::DataVersionString() const {
    // No version is set when templates come from a content set or from `OpenPack` without a
    // preceding download.
    return _loadedVersion ? ToVersionString(*_loadedVersion) : "Local";
}

std::string EntityTemplateManager::GenerateUrlPathFromVersion(const game::ApplicationVersion& version) {
    // `Environment::Current` must be set before the manifest is loaded, as this function is passed
    // to the loader to build the address.
    const Environment& environment = *Environment::Current;
    return environment.AssetPath() + ContentHost::GameDataFileName(environment.Platform, version);
}

// Until `Init` has set `_binPath`, this and the pack's path are relative to the working directory.
std::filesystem::path EntityTemplateManager::GameDataVersionFilePath() const {
    return _binPath / "GameDataVersion.txt";
}

std::filesystem::path EntityTemplateManager::GameZipFilePath() const {
    return _binPath / "GameData.zip";
}

} // namespace glimmer
