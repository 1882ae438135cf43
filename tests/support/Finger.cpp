/*
 * Finds elements on the screen by path and plays touches, drags, keys and text through the window,
 * as a player's input arrives. Lookups share one walk down the tree, which passes over whatever is
 * inactive or fully transparent. Taps on an element first run frames until its centre can be
 * touched, and throw with the screen's text when that takes too long. Most inputs then run frames
 * before they return, so that the game has reacted by the time the caller looks.
 */
#include "support/Finger.h"

#include "engine/scene/Window.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/Texture.h"
#include "support/Stepping.h"

#include <fmt/core.h>

#include <algorithm>
#include <fstream>

namespace glimmer::test {
namespace {

constexpr int FramesPerLeg = 8;
constexpr Seconds Patience = 30s;

/// Of one path, the part that is still to be matched below an element.
struct Search {
    // The path's index in the caller's list, which is also the index of its matches in `found`.
    std::size_t Path;
    std::string_view Rest;
};

/// The child's names are read once for all the searches, as reading a script's class costs more than comparing it.
void Collect(const GameObject& parent, std::span<const Search> searches,
             std::vector<std::vector<Ref<GameObject>>>& found) {
    std::vector<Search> below;
    for (const Ref<GameObject>& child : parent.Children()) {
        // Skips the whole subtree, so nothing below a hidden element is found. The element where
        // the search begins is not checked itself.
        if (!child->ActiveSelf() || child->Alpha() == 0) {
            continue;
        }
        const std::string name = child->Name();
        const std::vector<Ref<Behaviour>> scripts = child->GetComponents<Behaviour>();
        const auto isCalled = [&](std::string_view wanted) {
            return name == wanted || std::ranges::any_of(scripts, [&](const Ref<Behaviour>& script) {
                       return script->ClassName() == wanted;
                   });
        };
        below.clear();
        for (const Search& search : searches) {
            const std::size_t slash = search.Rest.find('/');
            const bool matches = isCalled(search.Rest.substr(0, slash));
            if (matches && slash == std::string_view::npos) {
                found[search.Path].push_back(child);
            }
            // Every search goes on below, matched or not, so the names in a path may lie any
            // number of levels apart. For "Shop/Buy", a child called Shop passes on "Buy", and any
            // other child passes on "Shop/Buy" unchanged. As each search passes on exactly one, an
            // element is found at most once per path.
            below.push_back({search.Path,
                             matches && slash != std::string_view::npos ? search.Rest.substr(slash + 1) : search.Rest});
        }
        Collect(*child, below, found);
    }
}

[[noreturn]] void GiveUp(std::string_view problem) {
    throw std::runtime_error(fmt::format("{}. The screen reads:\n{}", problem, VisibleText()));
}

// When the touch lands on the element itself or on something inside it, the cause is that the
// element is not interactable.
std::string WhyUntouchable(const GameObject& element) {
    const Ref<GameObject> hit = Input::ObjectAt(element.WorldRect().Center());
    return fmt::format("{} cannot be touched: the touch lands on {}", element.Path(), hit ? hit->Path() : "nothing");
}

} // namespace

std::vector<Ref<GameObject>> FindAll(std::string_view path, const GameObject& within) {
    return std::move(FindEach(std::span(&path, 1), within).front());
}

std::vector<std::vector<Ref<GameObject>>> FindEach(std::span<const std::string_view> paths, const GameObject& within) {
    std::vector<Search> searches;
    for (std::size_t path = 0; path < paths.size(); ++path) {
        searches.push_back({path, paths[path]});
    }
    std::vector<std::vector<Ref<GameObject>>> found(paths.size());
    Collect(within, searches, found);
    return found;
}

// Visits `within` even if it is inactive and, unlike the search by path, goes into transparent
// elements too.
void ForEachActive(const GameObject& within, const std::function<void(const GameObject&)>& visit) {
    visit(within);
    for (const Ref<GameObject>& child : within.Children()) {
        if (child->ActiveSelf()) {
            ForEachActive(*child, visit);
        }
    }
}

Ref<GameObject> Find(std::string_view path, const GameObject& within) {
    const auto all = FindAll(path, within);
    // Matches come parents first and siblings in order, so of two siblings that match, the later
    // one is returned.
    return all.empty() ? nullptr : all.back();
}

bool IsShowing(std::string_view path) {
    return static_cast<bool>(Find(path));
}

GameObject& WaitFor(std::string_view path) {
    if (!RunUntil([&] { return IsShowing(path); }, Patience)) {
        GiveUp(fmt::format("{} never showed", path));
    }
    return *Find(path);
}

std::string VisibleText(const GameObject& within) {
    std::string text;
    for (const Ref<TextLabel>& label : within.GetComponentsInChildren<TextLabel>()) {
        if (label->ActiveInHierarchy() && !label->Text().empty()) {
            text += label->Text() + '\n';
        }
    }
    return text;
}

bool CanTouch(const GameObject& element) {
    const Ref<GameObject> hit = Input::ObjectAt(element.WorldRect().Center());
    // A touch on something inside the element counts as well, such as a button's caption. Only the
    // centre is tried: whatever covers it makes the element untouchable, even if its edges are
    // free.
    return hit && hit->IsChildOf(element) && element.GameObject::Interactable();
}

void TapOn(std::string_view path) {
    const auto ready = [&] {
        const Ref<GameObject> element = Find(path);
        return element && CanTouch(*element);
    };
    if (!RunUntil(ready, Patience)) {
        GiveUp(IsShowing(path) ? WhyUntouchable(*Find(path)) : fmt::format("{} never showed", path));
    }
    TapOn(*Find(path));
}

void TapOn(GameObject& element) {
    // Holds on to the element while frames run, as the game may remove it from the scene
    // meanwhile.
    const Ref<GameObject> target = &element;
    if (!RunUntil([&] { return CanTouch(*target); }, Patience)) {
        GiveUp(WhyUntouchable(element));
    }
    TapAt(element.WorldRect().Center());
}

// Leaves the next frame to the caller, who can thus send more input before the game has reacted to
// this tap.
void TapWithoutAFrame(GameObject& element) {
    const Ref<GameObject> target = &element;
    if (!RunUntil([&] { return CanTouch(*target); }, Patience)) {
        GiveUp(WhyUntouchable(element));
    }
    const Vector2 middle = element.WorldRect().Center();
    Window::SendPointer(Window::PointerAction::Press, middle);
    Window::SendPointer(Window::PointerAction::Release, middle);
}

void DoubleTapOn(std::string_view path) {
    DoubleTapOn(WaitFor(path));
}

void DoubleTapOn(GameObject& element) {
    const Ref<GameObject> target = &element;
    if (!RunUntil([&] { return CanTouch(*target); }, Patience)) {
        GiveUp(WhyUntouchable(element));
    }
    // Worked out once, so the second tap lands on the same spot even if the first one moved or
    // closed the element.
    const Vector2 middle = element.WorldRect().Center();
    TapAt(middle);
    TapAt(middle);
}

void TapAt(Vector2 position) {
    {
        // The braces end this before the frames run, so that it covers the sending alone.
        const CountedAsFrameWork input;
        Window::SendPointer(Window::PointerAction::Press, position);
        Window::SendPointer(Window::PointerAction::Release, position);
    }
    RunFrames();
}

// Without `release` the pointer stays down, and the next call carries the same drag on with a move
// in place of a second press. An empty way throws; a single point with `release` is a plain tap.
void Drag(const std::vector<Vector2>& way, bool release) {
    {
        const CountedAsFrameWork input;
        Window::SendPointer(Input::IsPointerDown() ? Window::PointerAction::Move : Window::PointerAction::Press,
                            way.at(0));
    }
    for (std::size_t leg = 1; leg < way.size(); ++leg) {
        for (int frame = 1; frame <= FramesPerLeg; ++frame) {
            // Counts from 1, as the leg's start has already been sent, and ends at exactly 1. A
            // leg from 0 to 80 moves to 10, 20 and so on up to 80.
            const float progress = static_cast<float>(frame) / FramesPerLeg;
            {
                const CountedAsFrameWork input;
                Window::SendPointer(Window::PointerAction::Move, Lerp(way[leg - 1], way[leg], progress));
            }
            RunFrames();
        }
    }
    if (release) {
        {
            const CountedAsFrameWork input;
            Window::SendPointer(Window::PointerAction::Release, way.back());
        }
        RunFrames();
    }
}

void PressBack() {
    {
        const CountedAsFrameWork input;
        Window::SendKey(Window::Key::Escape);
    }
    RunFrames();
}

void TypeInto(std::string_view path, std::string_view text) {
    // The text goes to the window and names no element, so the tap has to come first to choose
    // where it lands.
    TapOn(path);
    {
        const CountedAsFrameWork input;
        Window::SendText(text);
    }
    RunFrames();
}

void SavePicture(const std::filesystem::path& file) {
    // A bare file name has no parent folder until it is made absolute.
    std::filesystem::create_directories(std::filesystem::absolute(file).parent_path());
    // Drawn at twice the size, because the software renderer does not smooth the edges of what it scales down.
    const int width = static_cast<int>(Window::Size().X);
    // Both sizes are read before the window grows, as they serve to scale the picture down and to
    // restore the window.
    const int height = static_cast<int>(Window::Size().Y);
    Window::Resize(2 * width, 2 * height);
    std::ofstream(file, std::ios::binary) << Window::Grab().Resized(width, height).EncodePng();
    Window::Resize(width, height);
}

} // namespace glimmer::test
