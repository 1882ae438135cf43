#include "Figure.h"

#include "engine/core/Paths.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Scene.h"
#include "engine/ui/TextLabel.h"
#include "support/Sandbox.h"
#include "support/Stepping.h"

#include <fmt/format.h>

#include <array>
#include <fstream>

namespace glimmer::bench {
namespace {

constexpr int Samples = 15;
constexpr int Rounds = 20;

/// Paragraphs of the shop, the tasks and the achievements, in each language.
constexpr std::array Paragraphs = {
    "Keine Werbung und jeden Tag eine goldene Truhe",
    "Ab jetzt füllt jede Partie, jedes Wort und jedes Rätsel deine Erfolge.",
    "Ziel erreicht? Hol die Belohnung und nimm das nächste ins Visier.",
    "Sans pub, et un coffre d'or chaque jour",
    "Tâche accomplie\u00A0! Ta récompense t'attend dans Trophées.",
    "Désormais, chaque partie, mot et énigme que tu joues remplit tes trophées.",
    "Sin anuncios y un cofre de oro cada día",
    "Completa todas las tareas para abrir el cofre de oro",
    "Desde ahora, cada partida, palabra y acertijo que juegues llena tus logros.",
    "No ads, and a gold chest every day",
};

/// Paragraphs of a narrow column at several widths, and a card's text that shrinks to fit its height.
std::string Layout() {
    std::string labels;
    for (int width = 240; width <= 520; width += 40) {
        labels += fmt::format("Body {{ width: {}; size: 42 }}\n", width);
    }
    labels += "Label { width: 300; height: 180; size: 42; wrapMode: Text.WordWrap; fontSizeMode: Text.Fit; "
              "elide: Text.ElideNone }\n";
    return fmt::format("import Kit\nColumn {{\n{}}}\n", labels);
}

} // namespace

/// A paragraph's text set on a wrapped label, with its layout to the next frame, in the main thread's processor time,
/// in microseconds. Each label is given the paragraphs by turns, so that every write lays a text out.
GLIMMER_FIGURE(label_text_us) {
    const test::Sandbox sandbox;
    const auto folder = sandbox.Folder() / "assets";
    std::filesystem::create_directories(folder / "Figures");
    std::ofstream(folder / "Figures/Labels.qml", std::ios::binary) << Layout();
    Paths::SetExtraAssetFolder(folder);
    GameObject& column = *Prefab::Load("Figures/Labels").Instantiate(Scene::Root());
    test::RunFrames();
    const std::vector<Ref<TextLabel>> labels = column.GetComponentsInChildren<TextLabel>();
    std::size_t next = 0;
    return Median(Samples, [&] {
        return ThreadMilliseconds([&] {
                   for (int round = 0; round < Rounds; ++round) {
                       for (const Ref<TextLabel>& label : labels) {
                           label->SetText(Paragraphs[next++ % Paragraphs.size()]);
                       }
                       test::RunFrames();
                   }
               }) *
               1000 / (Rounds * labels.size());
    });
}

} // namespace glimmer::bench
