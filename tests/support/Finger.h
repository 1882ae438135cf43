#pragma once

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

#include <filesystem>
#include <functional>
#include <span>

// Acts as a player does: by pointer events at an element's place, so a covered or off-screen element cannot be hit.
//
// A path is names from the outside in, with any levels left out: "AlertDialog/okButton". A name is an element's id,
// the name of a layout's root or the class of a script. Of several matches the one drawn last counts.

namespace glimmer::test {

/// The elements that are showing, in drawing order.
std::vector<Ref<GameObject>> FindAll(std::string_view path, const GameObject& within = Scene::Root());
/// What `FindAll` finds for each of the paths, in one walk through the scene.
std::vector<std::vector<Ref<GameObject>>> FindEach(std::span<const std::string_view> paths,
                                                   const GameObject& within = Scene::Root());
Ref<GameObject> Find(std::string_view path, const GameObject& within = Scene::Root());
bool IsShowing(std::string_view path);

/// Runs frames until the element shows; throws if it never does.
GameObject& WaitFor(std::string_view path);

/// Visits the object and every one below it that is active in the hierarchy, parents first: a hidden object's
/// descendants are hidden too, and are not walked.
void ForEachActive(const GameObject& within, const std::function<void(const GameObject&)>& visit);

/// The script of this class that is showing on top, if any.
template <class T>
Ref<T> FindView() {
    Ref<T> top;
    ForEachActive(Scene::Root(), [&](const GameObject& object) {
        for (const Ref<T>& view : object.GetComponents<T>()) {
            if (view->ActiveInHierarchy()) {
                top = view;
            }
        }
    });
    return top;
}

/// The texts of the labels that are showing, one a line.
std::string VisibleText(const GameObject& within = Scene::Root());

/// Whether a touch on its middle would reach it.
bool CanTouch(const GameObject& element);

/// Waits until the element can be touched, then taps it; throws if it never can.
void TapOn(std::string_view path);
void TapOn(GameObject& element);
void TapAt(Vector2 position);
/// Taps as a finger does, and lets no frame begin after it: what the tap sends is still on its way.
void TapWithoutAFrame(GameObject& element);
/// Two taps at its middle a few frames apart, the second wherever the first has led.
void DoubleTapOn(std::string_view path);
void DoubleTapOn(GameObject& element);

/// Presses, moves through the world positions over a few frames each, and lets go unless told to hold on.
void Drag(const std::vector<Vector2>& way, bool release = true);

void PressBack();

/// Taps a text field and types into it.
void TypeInto(std::string_view path, std::string_view text);

void SavePicture(const std::filesystem::path& file);

} // namespace glimmer::test
