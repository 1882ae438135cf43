/*
 * Turns a test's JSON texts into a compiled content set that leans on a loaded library, and hands
 * that set to the library. The texts are first entered in a copy of the library's index, then
 * resolved to ids, flattened onto their parents and their earlier selves, compiled as one small
 * set, and given back their links and tags. The index copy and the map of flattened records carry
 * the state from step to step, so the steps have to run in that order. Each change of a library
 * uses an overlay of its own.
 */
#include "support/game/TestContent.h"

#include "common/Containers.h"
#include "common/ProtoJson.h"
#include "content/EntityTemplate.h"
#include "content/compiler/ContentPack.h"
#include "content/compiler/ContentSet.h"
#include "engine/core/Paths.h"

namespace glimmer::test::TestContent {
namespace {

using google::protobuf::Descriptor;
using google::protobuf::FieldDescriptor;

// A new name gets this number plus the count of names known so far. With 2,000 names the first
// gets 10,002,000 and the next 10,002,001, as each entry makes the map grow.
constexpr int FirstTestId = 10'000'000;
constexpr const char* NameKey = "name";

/// Compiles templates that lean on those of a loaded library.
class Overlay {
public:
    explicit Overlay(const EntityTemplateManager& library) : _library(library), _index(*library.Index()) {}

    // Registers every text before it resolves the first, so a template may refer to one that
    // stands later in the list. A new parent must still stand before its child, because DataOf
    // knows only the records that are already flattened.
    game::ContentSet Compile(const std::vector<std::string>& texts) {
        std::vector<Json> sources;
        for (const std::string& text : texts) {
            Register(sources.emplace_back(ParseJson(text)));
        }
        EntityTemplatePreprocessor::ProcessedEntityTemplateSet processed;
        for (const Json& source : sources) {
            const Json data = Flatten(Resolve(source, *game::EntityTemplate::descriptor()));
            const int id = data.at(EntityTemplateIdKey);
            processed.ProcessedEntityTemplates.push_back(
                {.EntityTemplateId = id, .EntityTemplateName = _index.entity_id_to_name().at(id), .Data = data});
            // Kept for later templates that inherit from this one, and for KeepLinks after the
            // compilation.
            _flattened[id] = data;
        }
        ContentSet set;
        if (!set.Load(std::move(processed))) {
            throw std::invalid_argument("The test's templates do not compile; see the log");
        }
        return Indexed(set.Record());
    }

private:
    /// Gives a new template its id or its name.
    void Register(Json& source) {
        const Json& key = source.at(EntityTemplateIdKey);
        auto& names = *_index.mutable_entity_id_to_name();
        if (key.is_number()) {
            // An insert leaves a name that is already there, so changing a loaded template by
            // number does not rename it. A new 900 without a name becomes "e_test_900".
            names.insert({key.get<int>(), source.value(NameKey, "e_test_" + key.dump())});
        } else if (!FindId(key)) {
            const int id = FirstTestId + static_cast<int>(names.size());
            names[id] = key;
        }
        // The name has gone into the index by now and must not be resolved as part of the
        // template.
        source.erase(NameKey);
    }

    std::optional<int> FindId(const std::string& wanted) const {
        for (const auto& [id, name] : _index.entity_id_to_name()) {
            if (name == wanted) {
                return id;
            }
        }
        return std::nullopt;
    }

    /// The same record with its keys in camel case and ids in place of names.
    Json Resolve(const Json& record, const Descriptor& type) const {
        // A key that the message type does not know is copied as written, and nothing inside its
        // value is resolved.
        Json resolved = Json::object();
        for (const auto& [key, value] : record.items()) {
            const FieldDescriptor* field = type.FindFieldByName(key);
            field = field ? field : type.FindFieldByCamelcaseName(key);
            resolved[field ? field->json_name() : key] = field ? ResolveField(value, *field) : value;
        }
        return resolved;
    }

    // A null for a list is not structured and passes through as a single value, so that the merge
    // still sees it. Of a map only the values are resolved, never the keys.
    Json ResolveField(Json value, const FieldDescriptor& field) const {
        if (!field.is_repeated() || !value.is_structured()) {
            return ResolveValue(value, field);
        }
        for (Json& element : value) {
            element = ResolveValue(element, field.is_map() ? *field.message_type()->map_value() : field);
        }
        return value;
    }

    Json ResolveValue(const Json& value, const FieldDescriptor& field) const {
        if (field.message_type() && value.is_object()) {
            return Resolve(value, *field.message_type());
        }
        // Only int32 fields take names, so the names of enum values and plain strings stay as they
        // are. A number in quotes counts as a name here and throws if no template is called that.
        if (field.cpp_type() == FieldDescriptor::CPPTYPE_INT32 && value.is_string()) {
            const std::optional<int> id = FindId(value);
            return id ? *id : throw std::invalid_argument("No template is named " + value.dump());
        }
        return value;
    }

    // Each merge lays the record over the one given second: first over the parent, then over what
    // the template was before. The last merge makes sure that there are components, even if empty.
    Json Flatten(Json data) const {
        if (data.contains(EntityTemplateInheritsKey)) {
            Json parent = DataOf(data[EntityTemplateInheritsKey]);
            // The parent's derived links are its own and must not pass to the child. For a parent
            // without data, at() throws.
            parent.at("components").erase("derived");
            ContentSet::Merge(data, parent);
        }
        ContentSet::Merge(data, DataOf(data[EntityTemplateIdKey]));
        ContentSet::Merge(data, {{"components", Json::object()}});
        data.erase(EntityTemplateInheritsKey);
        return data;
    }

    Json DataOf(int id) const {
        if (_flattened.contains(id)) {
            return _flattened.at(id);
        }
        // Asks the library's own index, since _index already lists the new templates, which the
        // library cannot deliver.
        const bool isLoaded = _library.Index()->entity_id_to_name().contains(id);
        return isLoaded ? ParseJson(ToProtoJson(*_library.GetEntityTemplateById(id))) : Json::object();
    }

    game::ContentSet Indexed(game::ContentSet set) {
        // Ascending ids make the tag lists grow in the same order on every run, which a protobuf
        // map's own order does not promise.
        for (const int id : SortedKeys(set.entity_templates())) {
            game::EntityTemplate& compiled = set.mutable_entity_templates()->at(id);
            KeepLinks(compiled);
            Retag(compiled);
        }
        _index.set_entity_template_count(static_cast<int>(_index.entity_id_to_name().size()));
        *set.mutable_index() = _index;
        return set;
    }

    /// The compiler sees only the test's templates, so links from the whole library, or written by hand, are put back.
    void KeepLinks(game::EntityTemplate& changed) const {
        const Json& source = _flattened.at(changed.entity_template_id());
        auto derived = ParseProtoJson<game::EntityTemplate>(source.dump()).components().derived();
        // MergeFrom would overwrite the compiled flag with one that is set in the source, so it is
        // cleared first.
        derived.clear_is_abstract();
        changed.mutable_components()->mutable_derived()->MergeFrom(derived);
    }

    void Retag(const game::EntityTemplate& changed) {
        const int id = changed.entity_template_id();
        for (int number = game::EntityTag::Enum_MIN; number <= game::EntityTag::Enum_MAX; ++number) {
            // The numbers of a proto enum may have gaps.
            if (!game::EntityTag::Enum_IsValid(number)) {
                continue;
            }
            const auto tag = static_cast<game::EntityTag::Enum>(number);
            // For a tag without an entry, the index operator makes an empty one.
            auto& ids = *(*_index.mutable_entity_template_by_tag())[TagKeyName(tag)].mutable_entity_template_ids();
            if (!HasTag(changed, tag)) {
                ids.erase(std::remove(ids.begin(), ids.end(), id), ids.end());
            } else if (!Contains(ids, id)) {
                ids.Add(id);
            }
        }
    }

    const EntityTemplateManager& _library;
    game::EntityTemplateIndex _index;
    std::map<int, Json> _flattened;
};

} // namespace

std::shared_ptr<EntityTemplateManager> Real() {
    auto library = std::make_shared<EntityTemplateManager>();
    library->OpenPack(ContentPack::FindGameData(Paths::BuildFolder() / "content"));
    return library;
}

std::shared_ptr<EntityTemplateManager> With(const std::vector<std::string>& templates) {
    auto library = Real();
    Apply(*library, templates);
    return library;
}

void Apply(EntityTemplateManager& library, const std::vector<std::string>& templates) {
    // Compile returns before the library is touched, so a text that throws leaves its content as
    // it was.
    library.UseContentSet(Overlay(library).Compile(templates));
}

} // namespace glimmer::test::TestContent
