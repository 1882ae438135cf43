#pragma once

#include "schema/templates.pb.h"

#include <string_view>
#include <vector>

namespace game {
class EntityInstance;
}

namespace glimmer {

/// Looks templates up. They are shared, and stay where they are for as long as the content library lives.
class IEntityTemplateProvider {
public:
    virtual ~IEntityTemplateProvider() = default;

    /// Null, with an error logged, for an unknown id.
    virtual const game::EntityTemplate* GetEntityTemplateById(int id) const = 0;
    /// Null for an unknown name.
    virtual const game::EntityTemplate* GetEntityTemplateByNameThisIsExpensive(std::string_view name) const = 0;
    virtual bool EntityTemplateExists(std::string_view name) const = 0;
    virtual std::vector<const game::EntityTemplate*> GetEntityTemplatesByTag(game::EntityTag::Enum tag,
                                                                             bool includeAbstract = false) const = 0;
    virtual game::EntityInstance CreateEntityInstance(int entityTemplateId) = 0;
};

} // namespace glimmer
