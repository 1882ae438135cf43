/*
 * Drives the clips that a layout declares for an item, reading their properties and invoking their
 * start and stop by name. Every start goes through Play, which first stops all clips, so one runs
 * at a time. Play notes the clip's follower in _next, and Update starts that follower once nothing
 * runs.
 */
#include "engine/animation/Animator.h"

#include "engine/internal/Convert.h"
#include "engine/internal/Lifecycle.h"
#include "engine/scene/Prefab.h"

#include <QQmlListReference>

namespace glimmer {
namespace {

QList<QObject*> ClipsOf(const Animator& animator) {
    const QPointer<ScriptItem>& script = animator.Script().Declaration;
    return script ? script->Parts : QList<QObject*>();
}

/// Null only when the animator is destroyed.
QObject* RequireClip(const Animator& animator, const std::string& name) {
    for (QObject* clip : ClipsOf(animator)) {
        if (name.empty() || clip->property("name") == ToQt(name)) {
            return clip;
        }
    }
    if (animator.IsDestroyed()) {
        return nullptr;
    }
    throw LayoutError(fmt::format("There is no clip '{}' in {}", name, animator.Path()));
}

// A group adds up its steps, or takes the longest if it is parallel, and a step counts as often as
// it loops: 200 ms looped three times and then 100 ms give 700, side by side 600. An endless step
// counts as one pass.
int PassMilliseconds(QObject& animation) {
    const QQmlListReference steps(&animation, "animations");
    if (!steps.isValid()) {
        return animation.property("duration").toInt();
    }
    int total = 0;
    for (qsizetype index = 0; index < steps.count(); ++index) {
        QObject& step = *steps.at(index);
        const int length = PassMilliseconds(step) * std::max(step.property("loops").toInt(), 1);
        total = animation.inherits("QQuickParallelAnimation") ? std::max(total, length) : total + length;
    }
    return total;
}

} // namespace

void Animator::Play(const std::string& state) {
    if (QObject* const clip = RequireClip(*this, state)) {
        // Must come before _next is set, as Stop clears it. An unknown name has thrown by now,
        // which leaves the running clip alone.
        Stop();
        _state = FromVariant<std::string>(clip->property("name"));
        _next = FromVariant<std::string>(clip->property("next"));
        QMetaObject::invokeMethod(clip, "start");
    }
}

void Animator::Stop() {
    _next.clear();
    for (QObject* clip : ClipsOf(*this)) {
        QMetaObject::invokeMethod(clip, "stop");
    }
}

void Animator::Rebind() {
    Play(Setting<std::string>("initial"));
}

bool Animator::HasState(const std::string& state) const {
    return std::ranges::any_of(ClipsOf(*this), [&](QObject* clip) { return clip->property("name") == ToQt(state); });
}

bool Animator::IsPlaying() const {
    return std::ranges::any_of(ClipsOf(*this), [](QObject* clip) { return clip->property("running").toBool(); });
}

float Animator::Length(const std::string& state) const {
    QObject* const clip = RequireClip(*this, state);
    return clip ? static_cast<float>(PassMilliseconds(*clip)) / 1000 : 0;
}

void Animator::OnEnable() {
    if (const auto initial = Setting<std::string>("initial"); !initial.empty() && !IsPlaying()) {
        Play(initial);
    }
}

void Animator::Update() {
    if (!_next.empty() && !IsPlaying()) {
        // Emptied before the call, so a follower with an unknown name throws once and not at each
        // update.
        Play(std::exchange(_next, {}));
    }
}

} // namespace glimmer
