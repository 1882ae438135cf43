/*
 * Turns preprocessed templates into one protobuf content set. Load checks that ids are unique and
 * parents exist, merges parents into children, parses the merged JSON and then links related
 * templates, giving up at the first step that fails. GenerateIndex adds the lookup tables and the
 * content hash; it needs a Load that succeeded, because it looks up every known id in the record.
 * Parsing fills the record and the library order together, and the later steps walk that order.
 */
#include "content/compiler/ContentSet.h"

#include "common/HashUtils.h"
#include "common/ProtoJson.h"
#include "common/Timestamps.h"
#include "content/EntityTemplate.h"
#include "engine/core/Logger.h"

#include <algorithm>
#include <deque>
#include <ranges>
#include <unordered_map>

namespace glimmer {
namespace {

constexpr Logger Log{"ContentSet"};

// Counts single templates taken from the queue, not rounds through it, so a large library with
// long inheritance chains uses up more of it.
constexpr int MaxFlatteningPasses = 1'000'000;

using Source = EntityTemplatePreprocessor::ProcessedEntityTemplate;
using Templates = std::vector<game::EntityTemplate*>;

// No key means a root template, which completes at once. With the key present there is a parent to
// wait for, even when the value falls back to NULL_ETID.
std::optional<int> ParentId(const Source& source) {
    if (!source.Data.contains(EntityTemplateInheritsKey)) {
        return std::nullopt;
    }
    return SafeGetInt(source.Data, EntityTemplateInheritsKey, NULL_ETID);
}

struct Waiting {
    Source* Child;
    std::optional<int> Parent;
};

void ReportInheritanceCycle(const std::deque<Waiting>& queue) {
    Log.Error("Failed to parse content library after {} iterations, suspect an inheritance cycle", MaxFlatteningPasses);
    for (const Waiting& waiting : queue) {
        Log.Error("{} is still waiting for its parent", waiting.Child->FileName);
    }
}

/// Merges every parent into its children. Gives the templates in the order in which they were completed.
std::optional<std::vector<Source*>> Flatten(std::vector<Source>& sources) {
    // The queue and the result point into `sources`, so that vector must not grow or move while
    // they are in use.
    std::deque<Waiting> queue;
    for (Source& source : sources) {
        queue.push_back({&source, ParentId(source)});
    }
    std::unordered_map<int, const Source*> completed;
    std::vector<Source*> order;
    for (int pass = 1; !queue.empty(); ++pass) {
        if (pass == MaxFlatteningPasses) {
            ReportInheritanceCycle(queue);
            return std::nullopt;
        }
        const Waiting next = queue.front();
        queue.pop_front();
        if (next.Parent) {
            const auto parent = completed.find(*next.Parent);
            if (parent == completed.end()) {
                // A child goes to the back until its parent is complete. With C inheriting from B,
                // B from A, and the queue C, B, A, the passes are: C waits, B waits, A completes,
                // C waits, B completes, C completes. That is six passes for three templates, and
                // the order becomes A, B, C.
                queue.push_back(next);
                continue;
            }
            // The parent has already taken in its own ancestors, so this one merge brings the
            // whole chain.
            ContentSet::Merge(next.Child->Data, parent->second->Data);
        }
        completed[next.Child->EntityTemplateId] = next.Child;
        order.push_back(next.Child);
    }
    Log.Info("Finished flattening entity templates, content library contains {}", order.size());
    return order;
}

game::DerivedComponent& Derived(game::EntityTemplate& entityTemplate) {
    return *entityTemplate.mutable_components()->mutable_derived();
}

/// The names of a shop's shelves as its source lists them.
void KeepShelfOrder(const Json& data, game::DerivedComponent& derived) {
    // Reads the merged JSON, so inherited shelves are listed too. If a step of the path is missing
    // or is no object, the order stays empty.
    const Json* shelves = &data;
    for (const char* key : {"components", "shop", "shelves"}) {
        const auto found = shelves->find(key);
        if (found == shelves->end() || !found->is_object()) {
            return;
        }
        shelves = &*found;
    }
    for (const auto& [name, shelf] : shelves->items()) {
        derived.add_shop_shelf_order(name);
    }
}

Templates WithComponent(Templates templates, bool (game::ComponentSet::*has)() const) {
    std::erase_if(templates, [has](const auto* candidate) { return !(candidate->components().*has)(); });
    return templates;
}

void DoResourceDerivations(game::EntityTemplate& entityTemplate) {
    const bool hasInitialValues = !entityTemplate.components().resource().initial_values().empty();
    // The check keeps the tag from being added twice, which would list the template twice under
    // that tag in the index.
    if (hasInitialValues && !HasTag(entityTemplate, game::EntityTag::ResourceWithIV)) {
        entityTemplate.add_tags(game::EntityTag::ResourceWithIV);
    }
}

void DoTagDerivations(game::EntityTemplate& entityTemplate) {
    Derived(entityTemplate).set_is_abstract(HasTag(entityTemplate, game::EntityTag::Abstract));
}

// Chains the levels by level_id, but the links hold template ids. If template 70 has level_id 2
// and template 80 has level_id 1, the order is 80, 70: 80 gets 70 as its next and 70 gets 80 as
// its previous. The first level gets no previous and the last no next.
void DoWordLevelDerivations(Templates levels, const Templates& stages) {
    std::unordered_map<int, int> stageOfLevel;
    for (const game::EntityTemplate* stage : stages) {
        for (const int levelId : stage->components().word_stage().word_levels()) {
            // When several stages list the same level, the first stage in library order keeps it.
            stageOfLevel.try_emplace(levelId, stage->entity_template_id());
        }
    }
    std::ranges::stable_sort(levels, {},
                             [](const auto* level) { return level->components().word_level_reference().level_id(); });
    for (std::size_t i = 0; i < levels.size(); ++i) {
        // A level that no stage lists gets 0 here, the map's default.
        Derived(*levels[i]).set_word_level_stage_parent(stageOfLevel[levels[i]->entity_template_id()]);
        if (i > 0) {
            Derived(*levels[i]).set_prev_word_level_id(levels[i - 1]->entity_template_id());
            Derived(*levels[i - 1]).set_next_word_level_id(levels[i]->entity_template_id());
        }
    }
}

void DoWordStageDerivations(Templates stages) {
    std::ranges::stable_sort(stages, {}, [](const auto* stage) { return stage->components().word_stage().stage_id(); });
    // Starts at 1 because each step links a pair; with no stage or a single one there is nothing
    // to link.
    for (std::size_t i = 1; i < stages.size(); ++i) {
        Derived(*stages[i]).set_prev_stage_id(stages[i - 1]->entity_template_id());
        Derived(*stages[i - 1]).set_next_word_stage_id(stages[i]->entity_template_id());
    }
}

} // namespace

bool ContentSet::Load(EntityTemplatePreprocessor::ProcessedEntityTemplateSet set) {
    std::vector<Source>& sources = set.ProcessedEntityTemplates;
    if (!TakeIn(sources) || !CheckParentsExist(sources)) {
        return false;
    }
    // The result points into `set`, which this method owns until it returns.
    const auto flattened = Flatten(sources);
    if (!flattened || !std::ranges::all_of(*flattened, [this](const Source* source) { return Parse(*source); })) {
        return false;
    }
    DoDerivations();
    Log.Info("Finished parsing entity templates, final library contains {}", _libraryOrder.size());
    return true;
}

// Must run before CheckParentsExist, which looks parents up in the names gathered here.
bool ContentSet::TakeIn(const std::vector<Source>& sources) {
    for (const Source& source : sources) {
        if (!_idToName.try_emplace(source.EntityTemplateId, source.EntityTemplateName).second) {
            Log.Error("Duplicate entity template {} found another definition at {}", source.EntityTemplateId,
                      source.FileName);
            return false;
        }
    }
    return true;
}

// Without this check a child of an unknown parent would circle in Flatten until the pass limit and
// be reported as an inheritance cycle.
bool ContentSet::CheckParentsExist(const std::vector<Source>& sources) const {
    for (const Source& source : sources) {
        const std::optional<int> parent = ParentId(source);
        if (parent && !_idToName.contains(*parent)) {
            Log.Error("{} wanted to inherit from {} but it was not in our content set {}", source.FileName, *parent,
                      source.MappedText);
            return false;
        }
    }
    return true;
}

bool ContentSet::Parse(const Source& source) {
    const std::string text = source.Data.dump();
    try {
        auto entityTemplate = ParseProtoJson<game::EntityTemplate>(text);
        if (!entityTemplate.has_components()) {
            throw std::runtime_error("the template has no components");
        }
        // Drops derived values that came in with the JSON, so that what stands there is computed
        // here. It has to come before the checksum and the shelf order are set.
        Derived(entityTemplate).Clear();
        Derived(entityTemplate).set_content_md5(source.FileCheckSum);
        KeepShelfOrder(source.Data, Derived(entityTemplate));
        (*_record.mutable_entity_templates())[source.EntityTemplateId] = std::move(entityTemplate);
    } catch (const std::exception& error) {
        Log.Error("Caught exception parsing entity template into protobuf {} {} -- {} -- {}", source.EntityTemplateName,
                  source.FileName, error.what(), text);
        return false;
    }
    // Reached only after the template is in the record, so DoDerivations can look up each id of
    // this list without a miss.
    _libraryOrder.push_back(source.EntityTemplateId);
    return true;
}

void ContentSet::DoDerivations() {
    Templates all;
    for (const int id : _libraryOrder) {
        game::EntityTemplate& entityTemplate = _record.mutable_entity_templates()->at(id);
        DoResourceDerivations(entityTemplate);
        DoTagDerivations(entityTemplate);
        all.push_back(&entityTemplate);
    }
    const Templates stages = WithComponent(all, &game::ComponentSet::has_word_stage);
    DoWordLevelDerivations(WithComponent(all, &game::ComponentSet::has_word_level_reference), stages);
    DoWordStageDerivations(stages);
}

void ContentSet::GenerateIndex() {
    game::EntityTemplateIndex index;
    *index.mutable_built_on() = ToTimestamp(DateTime::UtcNow());
    for (const int id : _libraryOrder) {
        for (const int tag : _record.entity_templates().at(id).tags()) {
            const std::string key = TagKeyName(static_cast<game::EntityTag::Enum>(tag));
            (*index.mutable_entity_template_by_tag())[key].add_entity_template_ids(id);
        }
    }

    // Walks the ids in ascending order, so the hash does not depend on the order in which
    // templates were read or completed. The checksums are cleared from the record as they are
    // used, which is why this can run only once for a loaded set.
    std::string checksums;
    for (const auto& [id, name] : _idToName) {
        (*index.mutable_entity_id_to_name())[id] = name;
        game::DerivedComponent& derived = Derived(_record.mutable_entity_templates()->at(id));
        checksums += derived.content_md5();
        derived.clear_content_md5();
    }
    index.set_content_hash(HashUtils::CreateMD5(checksums));
    index.set_entity_template_count(static_cast<int>(_libraryOrder.size()));
    *_record.mutable_index() = std::move(index);
}

// With {"a":{"x":1}} as the child and {"a":{"x":2,"y":3},"b":4} as the parent, the child becomes
// {"a":{"x":1,"y":3},"b":4}. A key that the child sets to null counts as its own and keeps the
// parent's value out.
void ContentSet::Merge(Json& child, const Json& parent) {
    for (const auto& [key, inherited] : parent.items()) {
        const auto own = child.find(key);
        if (own == child.end()) {
            child[key] = inherited;
        } else if (own->is_object() && inherited.is_object()) {
            Merge(*own, inherited);
        }
    }
}

} // namespace glimmer
