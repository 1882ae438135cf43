/*
 * Gives a script its per-script state, its settings from the layout and its delayed removal. The
 * state lives in `ScriptState`, which `Lifecycle` and the bindings share, and the settings are
 * read afresh from the layout's declaration at each call.
 */
#include "engine/scene/Behaviour.h"

#include "engine/internal/Convert.h"
#include "engine/internal/ItemNode.h"
#include "engine/internal/Lifecycle.h"

#include <QJSValue>

namespace glimmer {
namespace {

QVariant Declared(const ScriptState& script, const char* name) {
    // Without a declaration the value is invalid, which leads to the fallback. Script values come
    // wrapped in a QJSValue and are unwrapped, so that an array can be read as a list.
    const QVariant value = script.Declaration ? script.Declaration->property(name) : QVariant();
    return value.metaType() == QMetaType::fromType<QJSValue>() ? value.value<QJSValue>().toVariant() : value;
}

} // namespace

Behaviour::Behaviour() : _script(std::make_unique<ScriptState>()) {}

Behaviour::~Behaviour() = default;

const std::string& Behaviour::ClassName() const {
    return _script->ClassName;
}

bool Behaviour::Enabled() const {
    return _script->Enabled;
}

void Behaviour::SetEnabled(bool enabled) {
    _script->Enabled = enabled;
    Lifecycle::Settle(*this);
}

// Reached only where a class has no override, or calls this one: the first call clears the flag.
void Behaviour::Update() {
    _script->HasUpdate = false;
}

void Behaviour::LateUpdate() {
    _script->HasLateUpdate = false;
}

void Behaviour::DestroyComponent() {
    // The shared reference keeps the script alive until then. Something else may have destroyed it
    // meanwhile, hence the check.
    Lifecycle::DestroyLater([self = Share(this)] {
        if (!self->IsDestroyed()) {
            Lifecycle::End(*self);
            self->Node().Remove(*self);
            Lifecycle::Bury({self});
        }
    });
}

template <class T>
T Behaviour::Setting(const char* name, T fallback) const {
    const QVariant value = Declared(*_script, name);
    return value.isValid() ? FromVariant<T>(value) : fallback;
}

template <class T>
std::vector<T> Behaviour::Settings(const char* name) const {
    std::vector<T> values;
    std::ranges::transform(Declared(*_script, name).value<QVariantList>(), std::back_inserter(values), FromVariant<T>);
    return values;
}

// The template bodies are in this file, so a further type needs its own line here to link.
template bool Behaviour::Setting(const char*, bool) const;
template int Behaviour::Setting(const char*, int) const;
template float Behaviour::Setting(const char*, float) const;
template double Behaviour::Setting(const char*, double) const;
template std::string Behaviour::Setting(const char*, std::string) const;
template Color Behaviour::Setting(const char*, Color) const;
template std::vector<double> Behaviour::Settings(const char*) const;
template std::vector<std::string> Behaviour::Settings(const char*) const;

} // namespace glimmer
