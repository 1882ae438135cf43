/*
 * Draws the kit's pieces from QML written in the tests themselves, without any screen of the game:
 * one sheet of loose controls and one dialog frame. ShowLayout builds the text at run time, so a
 * misspelt piece or property passes the compiler and shows up only when the test runs. Neither
 * test closes its layout, which the teardown then pictures.
 */
#include "gallery/Gallery.h"

namespace glimmer::test {
namespace {

TEST_F(Gallery, Kit) {
    // The raw string ends at the first closing parenthesis followed directly by a double quote, so
    // the QML must not contain that pair. In the row of tiles each model entry is a plain string,
    // indexed by character: "G4" gives the letter G and 4 points. A tile worth two digits would
    // lose the second one, as "Q10" would show 1. The cards above use inner arrays instead, where
    // modelData[3] is a whole colour.
    ShowLayout(R"(Sky {
        Avatar { x: 36; y: 40; emoji: "🐸"; Badge { x: 84; y: 84; text: "7"; color: Theme.gold } }
        Row {
            x: 330; y: 62; spacing: Theme.gap
            Pill { emoji: "💎"; text: "240" }
            Pill { emoji: "🪙"; text: "1,250" }
        }
        GlyphButton { x: 944; y: 50; glyph: "settings" }
        Stack {
            x: Theme.margin; y: 220; width: parent.width - 2 * Theme.margin
            Row {
                spacing: Theme.gap
                Repeater {
                    model: [["Daily Challenge", "2 of 5 words", "🗓️", Theme.warm], ["Quibbo", "4-day streak", "🧩", Theme.magic]]
                    Card {
                        width: 492; height: 330; color: modelData[3]
                        Icon { x: 320; y: 24; size: 136; rotation: 8; emoji: modelData[2] }
                        Heading { x: 36; y: 160; text: modelData[0] }
                        Label { x: 36; y: 232; size: 38; text: modelData[1] }
                    }
                }
            }
            Heading { width: parent.width; text: "Your turn" }
            ListRow {
                emoji: "🦊"; title: "Maya"; subtitle: "Round 3 · 64 – 58"
                PrimaryButton { x: 750; anchors.verticalCenter: parent.verticalCenter; width: 230; height: 116; text: "Play" }
            }
            ListRow {
                emoji: "🐼"; title: "Priya"; subtitle: "Sounds and music"
                Toggle { x: 800; anchors.verticalCenter: parent.verticalCenter; on: true }
            }
            Panel {
                width: parent.width; height: 290
                Stack {
                    y: 32; spacing: 30
                    ProgressBar { width: 900; value: 0.4 }
                    Row {
                        spacing: 10
                        Repeater { model: ["G4", "L1", "I1", "M3", "M3", "E1", "R1"]; Tile { size: 124; letter: modelData[0]; points: modelData[1] } }
                    }
                }
            }
            TextField { width: parent.width; placeholder: "Find a friend" }
            Row {
                spacing: Theme.gap
                Button { width: 320; height: 124; glyph: "shuffle"; text: "Shuffle" }
                Button { width: 320; height: 124; glyph: "sync"; text: "Swap ×2"; color: Theme.warm }
                Button { width: 320; height: 124; glyph: "undo"; text: "Zurück"; interactable: false }
            }
            PrimaryButton { width: 640; height: 170; size: Theme.title; text: "New Game" }
        }
    })");
}

TEST_F(Gallery, KitDialog) {
    // The title is set as literal text on the frame's label, so it reads the same in every
    // language. The rewards come from inner arrays, so modelData[1] is all of "×25" here and not
    // one character. The pieces directly inside the frame give no position of their own and leave
    // their placing to it.
    ShowLayout(R"(Sky {
        DialogFrame {
            titleLabel.text: "Level up!"
            Icon { size: 340; source: "UI/Art/Mascot" }
            Body { soft: true; text: "You have hopped to level 8. Here is a little something for the road." }
            Row {
                spacing: Theme.gap
                Repeater {
                    model: [["💎", "×25"], ["🪙", "×200"], ["🎁", "×1"]]
                    Panel {
                        width: 210; height: 220
                        Stack { y: 20; spacing: 12; Icon { size: 116; emoji: modelData[0] } Label { text: modelData[1] } }
                    }
                }
            }
            Slider { value: 0.7 }
            PrimaryButton { text: "Collect" }
        }
    })");
}

} // namespace
} // namespace glimmer::test
