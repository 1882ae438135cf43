/*
 * Checks the widgets by building small layouts from strings, driving them with simulated fingers,
 * keys and time, and reading back what they show. A test shows a layout, looks up objects by id,
 * changes something, and lets frames run where the result depends on them. World coordinates start
 * at the middle of the screen with y upwards, so a finger that moves down scrolls towards the
 * start. The text tests measure widths with the label itself before they choose a paragraph's
 * width, so they hold no font measurements. The list tests change the numbers in Rows first and
 * tell the list afterwards.
 */
#include "engine/scene/Window.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RecyclingList.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Slider.h"
#include "engine/ui/StateSwitch.h"
#include "engine/ui/TextInput.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/TextSource.h"
#include "support/EngineTest.h"
#include "support/Finger.h"

namespace glimmer::test {
namespace {

using namespace std::string_view_literals;
using Widgets = EngineTest;

// The names must match the keys of a switch's cases. Cross is in none of the layouts here, so
// setting it takes the path of an unknown state.
struct Mood : LayoutStates<Mood> {
    static constexpr State Happy{"happy"}, Sad{"sad"}, Cross{"cross"};
};

class Face final : public Behaviour {
public:
    // Bound by name: "look" is the id of a StateSwitch in the layout that carries this script.
    Switch<Mood> Look{this, "look"};
    // Bound to the script's property list "eyes" and reached by index: with [left, right], 0 is
    // left and 1 is right.
    Switches<Mood> Eyes{this, "eyes"};
};
GLIMMER_SCRIPT(Face);

TEST_F(Widgets, AButtonInAScrollViewClicksOnATapButNotOnAScroll) {
    // The content is 800 + 700 = 1500 tall in a view of 1000, so the scroll position ends at 500.
    const auto view = ShowLayout(R"(ScrollView {
        width: 1080; height: 1000; spacing: 0
        Pressable { id: button; script: "Button"; width: 1080; height: 800 }
        Item { width: 1080; height: 700 }
    })")
                          .GetComponent<ScrollView>();
    const auto button = Find("button")->GetComponent<Button>();
    int clicks = 0;
    button->Clicked.Subscribe(&_sandbox, [&] { ++clicks; });

    TapOn("button");
    // While it is not interactable, neither a finger nor SimulateClick may count, which leaves the
    // one click from the first tap.
    button->SetInteractable(false);
    TapOn("button");
    button->SimulateClick();
    button->SetInteractable(true);
    EXPECT_EQ(clicks, 1);

    // The finger pulls down by 400 at the very start, where there is nothing left to scroll to,
    // and the content gives way by half of that, to -200. It stays down, so the pressed state can
    // be read while the drag goes on: the scroll has taken the touch from the button.
    Drag({{0, 800}, {0, 400}}, /*release=*/false);
    EXPECT_NEAR(view->ScrollPosition(), -200, 1) << "resists past the start";
    EXPECT_FALSE(button->Get<bool>("pressed"));
    // Goes on from the finger still held at the same point and lifts it, after which the view
    // springs back to 0.
    Drag({{0, 400}});
    RunFor(1s);
    EXPECT_EQ(view->ScrollPosition(), 0);

    // The finger moves by 300 alone; the remaining 200 up to the end at 500 come from the glide
    // after it lifts.
    Drag({{0, 300}, {0, 600}});
    RunFor(3s);
    EXPECT_EQ(view->ScrollPosition(), 500) << "glides on to the end";
    EXPECT_EQ(clicks, 1);
}

// "shared" belongs to two groups and "none" to an empty one, so the tests can tell an object that
// stays from one that changes, and a known state that shows nothing from an unknown one.
constexpr auto SwitchLayout = R"(StateSwitch {
    cases: ({ one: [a, shared], two: [b, shared], none: [] })
    Label { id: a; text: "a" }
    Label { id: b; text: "b" }
    Label { id: shared; text: "s" }
})";

TEST_F(Widgets, AStateSwitchShowsOneGroupAndAppliesAStateOnce) {
    StateSwitch& look = *ShowLayout(SwitchLayout).GetComponent<StateSwitch>();
    look.SetState("one"sv);
    EXPECT_TRUE(IsShowing("a") && IsShowing("shared") && !IsShowing("b"));
    // Hidden behind the switch's back: if the second SetState("one") applied the state again, a
    // would reappear. A state that is already current must leave the objects alone.
    Find("a")->SetActive(false);
    look.SetState("one"sv);
    EXPECT_FALSE(IsShowing("a"));

    look.Set("setOnlyActive", false);
    // ApplyState does its work even for the current state, so a comes back. With setOnlyActive
    // off, shared ends up hidden although "one" lists it.
    look.ApplyState("one"sv);
    EXPECT_TRUE(IsShowing("a") && !IsShowing("shared"));

    // An unknown state hides what was showing and reports an error that names the known states in
    // the order of the cases. "none" has no objects but still counts as a state.
    look.SetState("other"sv);
    EXPECT_EQ(VisibleText(look), "");
    EXPECT_TRUE(look.HasState("none") && !look.HasState("other"));
    EXPECT_TRUE(TookError("Layout has no state 'other', only 'one', 'two', 'none'"));
}

TEST_F(Widgets, AStateSwitchCrossFadesOnlyWhatChanges) {
    StateSwitch& look = *ShowLayout(SwitchLayout).GetComponent<StateSwitch>();
    look.SetState("one"sv);
    const auto a = Find("a");
    // After 0.2 of the 0.5 seconds both labels are partly visible and their alphas add up to 1.
    // The label in both groups must keep its full alpha, or it would flicker on each change of
    // state.
    const Task<> fade = look.SetStateFade(std::string("two"), 0.5f);
    RunFor(0.2s);
    EXPECT_FALSE(fade.IsCompleted());
    EXPECT_NEAR(a->Alpha() + Find("b")->Alpha(), 1, 0.01);
    EXPECT_EQ(Find("shared")->Alpha(), 1);
    RunFor(0.4s);
    EXPECT_EQ(a->Alpha(), 0);
    // Fading to the state that already shows has nothing to wait for, so its task is complete on
    // return, and code that awaits it goes straight on.
    EXPECT_TRUE(look.SetStateFade(std::string("two"), 0.5f).IsCompleted());
}

TEST_F(Widgets, AViewSetsItsSwitchesByTheStatesOfTheirKind) {
    // Here "happy" names a single object without a list, which a case may do as well. The switches
    // left and right have no objects, so their states can be told only by asking them.
    Face& face = *ShowLayout(R"(Item {
        Script { name: "Face"; property list<Item> eyes: [left, right] }
        StateSwitch { id: look; cases: ({ happy: smile, sad: [] }) }
        StateSwitch { id: left; cases: ({ happy: [], sad: [] }) }
        StateSwitch { id: right; cases: ({ happy: [], sad: [] }) }
        Label { id: smile; text: "yay" }
    })")
                      .GetComponent<Face>();
    face.Look.Set(Mood::Happy);
    EXPECT_TRUE(IsShowing("smile") && face.Look.Is(Mood::Happy) && !face.Look.Is(Mood::Sad));
    EXPECT_EQ(face.Look->Get<std::string>("current"), "happy");
    // Clearing hides the state's objects and leaves the empty string as the current state, without
    // an error like that of an unknown name.
    face.Look.Clear();
    EXPECT_FALSE(IsShowing("smile"));
    EXPECT_EQ(face.Look->State(), "");

    // Setting one eye must leave the other as it was. The list holds two switches, so index 2 is
    // past its end and throws.
    face.Eyes.Set(1, Mood::Sad);
    EXPECT_TRUE(face.Eyes.Is(1, Mood::Sad) && !face.Eyes.Is(0, Mood::Sad));
    EXPECT_ANY_THROW(face.Eyes.Set(2, Mood::Sad));

    face.Look.Set(Mood::Happy);
    // Cross is missing from the cases, so smile goes although no other state takes its place. The
    // message opens with this switch's id, which tells a maintainer which of several switches
    // lacks the state.
    face.Look.Set(Mood::Cross);
    EXPECT_FALSE(IsShowing("smile"));
    EXPECT_TRUE(TookError("look has no state 'cross', only 'happy', 'sad'"));
}

TEST_F(Widgets, ALabelFollowsTheLanguageUntilItsTextIsSet) {
    TextSource::Set([](std::string_view key) { return std::string(key) + " in English"; });
    const auto label = ShowLayout(R"(Label { key: "General/hello" })").GetComponent<TextLabel>();
    // Replacing the source gives a label that is already showing its new text, with no frame run
    // in between. The label keeps its key for this, and SetText below ends that tie.
    TextSource::Set([](std::string_view key) { return std::string(key) + " auf Deutsch"; });
    EXPECT_EQ(label->Text(), "General/hello auf Deutsch");
    label->SetText("mine");
    // Taking the source away is one more change of language, which must not touch a text that was
    // set by hand. It also keeps the lambda from answering for keys after this test.
    TextSource::Set(nullptr);
    EXPECT_EQ(label->Text(), "mine");
}

TEST_F(Widgets, ALabelShowsItsTextAgainAfterAnotherWriterChangedIt) {
    GameObject& root = ShowLayout(R"(Label { text: "start" })");
    const auto label = root.GetComponent<TextLabel>();
    label->SetText("12:00");
    label->SetText("12:00");
    EXPECT_EQ(root.Get<std::string>("text"), "12:00");
    // The label's last SetText was "12:00", but the object now shows something else. A shortcut
    // that compared the new text with the last one set, and not with what is showing, would skip
    // the next call and leave the layout's text in place.
    root.Set("text", "written by the layout");
    label->SetText("12:00");
    EXPECT_EQ(root.Get<std::string>("text"), "12:00");
}

TEST_F(Widgets, ANoBreakSpaceTakesTheMarkAfterItOntoTheLineOfItsWord) {
    // As wide as the words without the mark, a paragraph wraps the mark alone after a plain space; after a no-break
    // space it takes the last word down with it, so that the first line is shorter.
    const auto paragraph = [&](std::string_view text, float width) {
        // The doubled braces are literal ones for fmt. The result is the number of lines and the
        // width of the widest line, and on the way the label must give back the very text that it
        // was given, whatever it does for wrapping.
        const auto label = ShowLayout(fmt::format("Body {{ width: {}; size: 60 }}", width)).GetComponent<TextLabel>();
        label->SetText(std::string(text));
        RunFrames();
        EXPECT_EQ(label->Text(), text);
        return std::pair(label->Get<int>("lineCount"), label->PreferredSize().X);
    };
    // At 2000 the words fit on one line, so this is their natural width. The 4 added below is
    // slack for rounding, too little to let the mark in as well.
    const float wordsWidth = paragraph("Choisis une carte", 2000).second;
    EXPECT_EQ(paragraph("Choisis une carte !", wordsWidth + 4), std::pair(2, wordsWidth));
    // U+00A0 is the no-break space and U+202F the narrow one; both occur before marks in French.
    // With either, "carte" goes down with the mark and leaves "Choisis une" as the first line,
    // shorter by more than 60.
    for (const std::string_view space : {"\u00A0", "\u202F"}) {
        const std::string text = fmt::format("Choisis une carte{}!", space);
        const auto [lines, width] = paragraph(text, wordsWidth + 4);
        EXPECT_EQ(lines, 2);
        EXPECT_LT(width, wordsWidth - 60);
        // Rich text hands it on to the item's markup as it stands.
        EXPECT_THAT(RichText::ToHtml("<b>" + text), testing::EndsWith(text));
    }
}

// A paragraph wraps between words; a word too long for its width is broken inside, and the label says so.
TEST_F(Widgets, AParagraphTellsWhetherItBreaksAWord) {
    ShowLayout(R"(Column {
        Body { id: words; width: 300; size: 60; text: "Play it again and again" }
        Body { id: word; width: 300; size: 60; text: "Unbelievably" }
        Label { id: line; width: 100; size: 60; text: "Unbelievably" }
    })");
    const auto breaks = [](const char* name) { return Find(name)->GetComponent<TextLabel>()->BreaksAWord(); };
    // Makes sure that the paragraph really wraps, since on a single line it could not break a word
    // and the next check would prove nothing.
    EXPECT_GT(Find("words")->Get<int>("lineCount"), 1);
    EXPECT_FALSE(breaks("words"));
    EXPECT_TRUE(breaks("word"));
    EXPECT_FALSE(breaks("line")) << "a single line shrinks and is never broken";
}

// Qt would break a line after the hyphen inside a word, "Ein Zorbick-/Bonus": the word goes whole onto the next line,
// and the text reads as it was written.
TEST_F(Widgets, AParagraphKeepsAWordWithAHyphenWhole) {
    ShowLayout(R"(Column {
        Label { id: word; size: 60; text: "Zorbick-Bonus" }
        Body { id: words; size: 60; text: "Ein Zorbick-Bonus" }
    })");
    GameObject& words = *Find("words");
    // Wide enough for "Zorbick-Bonus" but not for "Ein" before it, so the hyphen is the tempting
    // place to break. Kept whole, the word is the widest line, which is why contentWidth must
    // equal the word's own width at the end.
    words.Set("width", Find("word")->Get<float>("contentWidth") + 10);
    RunFrames();
    EXPECT_EQ(words.Get<int>("lineCount"), 2);
    EXPECT_FALSE(words.GetComponent<TextLabel>()->BreaksAWord());
    EXPECT_EQ(words.GetComponent<TextLabel>()->Text(), "Ein Zorbick-Bonus");
    EXPECT_EQ(words.Get<std::string>("text"), "Ein Zorbick-Bonus");
    EXPECT_NEAR(words.Get<float>("contentWidth"), Find("word")->Get<float>("contentWidth"), 0.5f);
}

// A paragraph as wide as the widest of some lines of its own: a figure keeps to the word after it, a short last word to
// the word before it, an address goes whole onto the next line rather than break after its "//", and where keeping the
// last word company would leave the word before alone, the two before them go onto a line together too. Plain or rich.
TEST_F(Widgets, AParagraphLeavesNoWordOrFigureAloneOnALine) {
    // Measures a text on one line in a fresh label. It shows another layout to do so, and callers
    // below go on using labels that they made before.
    const auto widthOf = [&](std::string_view text) {
        const auto label = ShowLayout("Body { width: 2000; size: 60 }").GetComponent<TextLabel>();
        label->SetText(std::string(text));
        RunFrames();
        return label->PreferredSize().X;
    };
    // The widest of the texts in Widest sets the paragraph's width; Lines is what must come out.
    // In the first case "Sombre : pas dans le" would fit a line and leave "mot." alone, so "le"
    // goes down with it. In the fourth, "goldene Truhe" would leave "eine" alone, so "Tag" joins
    // "eine" and the line above becomes "und jeden".
    const struct {
        std::vector<std::string_view> Widest;
        std::string_view Text;
        std::vector<std::string> Lines;
    } cases[] = {
        {{"Sombre : pas dans le"}, "Sombre : pas dans le mot.", {"Sombre : pas dans", "le mot."}},
        {{"Consigue el bonus en 1"}, "Consigue el bonus en 1 partida", {"Consigue el bonus en", "1 partida"}},
        {{"Lee las condiciones en https://"},
         "Lee las condiciones en https://quillfen.example",
         {"Lee las condiciones en", "https://quillfen.example"}},
        {{"Keine Werbung", "und jeden Tag", "eine goldene"},
         "Keine Werbung und jeden Tag eine goldene Truhe",
         {"Keine Werbung", "und jeden", "Tag eine", "goldene Truhe"}},
        // Too narrow for the two before together, the last word stands alone as it would.
        {{"Werbung", "jeden Tag", "eine goldene"},
         "Werbung jeden Tag eine goldene Truhe",
         {"Werbung", "jeden Tag", "eine goldene", "Truhe"}},
    };
    for (const auto& [widest, text, lines] : cases) {
        SCOPED_TRACE(text);
        float width = 0;
        for (const std::string_view line : widest) {
            width = std::max(width, widthOf(line));
        }
        // Plain and rich text must wrap alike: the tags take no room and do not appear in Lines().
        for (const bool rich : {false, true}) {
            const auto label = ShowLayout(fmt::format("Body {{ width: {}; size: 60; rich: {} }}", width + 4, rich))
                                   .GetComponent<TextLabel>();
            label->SetText(rich ? fmt::format("<b>{}</b>", text) : std::string(text));
            RunFrames();
            EXPECT_EQ(label->Lines(), lines) << (rich ? "rich" : "plain");
            EXPECT_FALSE(label->BreaksAWord());
        }
    }
    // Narrowed, a paragraph lays its last words out again for its new width.
    const auto label = ShowLayout("Body { width: 2000; size: 60 }").GetComponent<TextLabel>();
    label->SetText("Keine Werbung und jeden Tag eine goldene Truhe");
    RunFrames();
    // On one wide line no words need company; the narrowing below must therefore work the joins
    // out anew, not keep those of the first layout.
    EXPECT_EQ(label->Lines().size(), 1);
    label->Set("width", std::max({widthOf("Keine Werbung"), widthOf("und jeden Tag"), widthOf("eine goldene")}) + 4);
    RunFrames();
    EXPECT_EQ(label->Lines(), (std::vector<std::string>{"Keine Werbung", "und jeden", "Tag eine", "goldene Truhe"}));
    // A paragraph of two words may still part them.
    label->SetText("Spiel es");
    // "es" is a short last word and would keep to "Spiel", but the width holds just "Spiel", so
    // the words part and neither is broken.
    label->Set("width", widthOf("Spiel") + 4);
    RunFrames();
    EXPECT_EQ(label->Lines(), (std::vector<std::string>{"Spiel", "es"}));
}

// A figure keeps to the word after it, and the words of a name in colour keep together, where the two fit a line at the
// label's own size; where they would not, the join gives way, rather than shrink the text or break the long word that
// fits a line alone. Wrapped and breaking inside a word, or wrapped and shrinking to its height.
TEST_F(Widgets, AFigureOrANameKeepsToItsWordWhereTheyFitALine) {
    const auto widthOf = [&](std::string_view text) {
        const auto label = ShowLayout("Label { size: 60 }").GetComponent<TextLabel>();
        label->SetText(std::string(text));
        RunFrames();
        return label->PreferredSize().X;
    };
    // Widest gives the width. In the first case it holds the long word but not "3" before it, so
    // the figure stays with "Gewinne". In the second "Gewinne jetzt 3" would fit, yet "3 Trophäen"
    // fits too, so the figure goes down. The coloured name in the fourth goes down whole, while
    // the one in the fifth is too wide for a line and parts at its space.
    const struct {
        std::string_view Text;
        std::string_view Widest;
        std::vector<std::string> Lines;
    } cases[] = {
        {"Gewinne 3 Meisterschaftstrophäen", "Meisterschaftstrophäen", {"Gewinne 3", "Meisterschaftstrophäen"}},
        {"Gewinne jetzt 3 Trophäen", "Gewinne jetzt 3", {"Gewinne jetzt", "3 Trophäen"}},
        {"Noch 3 Tauschjoker", "Tauschjoker", {"Noch 3", "Tauschjoker"}},
        {"Plus tard, touche <color=#1E9E77>Nouvelle partie</color>",
         "Plus tard, touche Nouvelle",
         {"Plus tard, touche", "Nouvelle partie"}},
        {"Toca <color=#5560D8>Superlargopalabra extra</color>",
         "Superlargopalabra",
         {"Toca", "Superlargopalabra", "extra"}},
    };
    for (const auto& [text, widest, lines] : cases) {
        SCOPED_TRACE(text);
        const bool rich = text.find('<') != std::string_view::npos;
        const float width = widthOf(widest) + 4;
        const auto wrapped =
            ShowLayout(fmt::format("Body {{ width: {}; size: 60; rich: {} }}", width, rich)).GetComponent<TextLabel>();
        wrapped->SetText(std::string(text));
        RunFrames();
        EXPECT_EQ(wrapped->Lines(), lines);
        EXPECT_FALSE(wrapped->BreaksAWord());
        // Lines() comes without the colour tags, but Text() must still return them as they were
        // set.
        EXPECT_EQ(wrapped->Text(), text);

        if (!rich) {
            // The height leaves 1.4 times the font size for each expected line: 60 * 1.4 * 2 = 168
            // for two. Holding on to a join that is too wide would force the text to shrink, so a
            // fitted size of 60 shows that the join gave way instead.
            const auto fitted = ShowLayout(fmt::format("Label {{ width: {}; height: {}; size: 60; wrapMode: Text.Wrap; "
                                                       "fontSizeMode: Text.Fit; elide: Text.ElideNone }}",
                                                       width, 60 * 1.4 * static_cast<double>(lines.size())))
                                    .GetComponent<TextLabel>();
            fitted->SetText(std::string(text));
            RunFrames();
            EXPECT_EQ(fitted->FittedSize(), 60) << "no shrink";
            EXPECT_EQ(fitted->Lines(), lines);
        }
    }
    // Widened, the join holds again.
    const auto label = ShowLayout(fmt::format("Body {{ width: {}; size: 60 }}", widthOf("Meisterschaftstrophäen") + 4))
                           .GetComponent<TextLabel>();
    label->SetText("Gewinne 3 Meisterschaftstrophäen");
    RunFrames();
    // At the first width the figure had to stay with "Gewinne". Now "3 Meisterschaftstrophäen"
    // fits, so a join that gave way must not be lost for good.
    label->Set("width", widthOf("3 Meisterschaftstrophäen") + 4);
    RunFrames();
    EXPECT_EQ(label->Lines(), (std::vector<std::string>{"Gewinne", "3 Meisterschaftstrophäen"}));
}

TEST_F(Widgets, ALabelTellsTheSizeThatItsTextShrankTo) {
    ShowLayout(R"(Column {
        Label { id: roomy; width: 1000; size: 60; text: "Play" }
        Label { id: narrow; width: 120; size: 60; text: "Play again and again" }
        Figures { id: count; text: "12" }
    })");
    const auto fittedSize = [](const char* name) { return Find(name)->GetComponent<TextLabel>()->FittedSize(); };
    EXPECT_EQ(fittedSize("roomy"), 60);
    ASSERT_TRUE(fittedSize("narrow"));
    EXPECT_LT(*fittedSize("narrow"), 60);
    EXPECT_GE(*fittedSize("narrow"), 30) << "no smaller than half its size";
    EXPECT_FALSE(fittedSize("count")) << "figures shrink as a whole";

    // A size changed later sets the font and the smallest size again.
    Find("roomy")->Set("size", 80);
    // The width is still 120, so the text must stay below its earlier 60, while the lower limit
    // rises from 30 to half of 100. A limit kept from the old size would let it shrink too far.
    Find("narrow")->Set("size", 100);
    RunFrames();
    EXPECT_EQ(fittedSize("roomy"), 80);
    ASSERT_TRUE(fittedSize("narrow"));
    EXPECT_LT(*fittedSize("narrow"), 60);
    EXPECT_GE(*fittedSize("narrow"), 50) << "no smaller than half its new size";

    // Laid out once when made, a label still follows a mode that is changed later.
    Find("narrow")->Set("fontSizeMode", 0);
    RunFrames();
    EXPECT_EQ(fittedSize("narrow"), 100);
}

TEST_F(Widgets, TheKitsColoursFollowTheSurfaceThatTheyLieOn) {
    ShowLayout(R"(Item {
        Slab { id: card; width: 400; height: 200; color: Theme.white; Row { Label { id: word; text: "a" } Glyph { id: mark; text: "add" } } }
        Slab { id: pond; y: 300; width: 400; height: 200; color: Theme.calm }
        Label { id: sky; y: 600; text: "b" }
        Glyph { id: skyMark; y: 700; text: "add" }
    })");
    const auto colourOf = [](const char* name) { return Find(name)->Get<Color>("color"); };
    // Both colours are read from the layout rather than written here, so the test holds for
    // whatever ink and white the theme has.
    const Color ink = colourOf("word");
    const Color white = colourOf("sky");
    EXPECT_NE(ink, white) << "ink on the white card, white on the sky";
    EXPECT_NE(colourOf("mark"), colourOf("skyMark"));

    // No frame runs between a change and its check: the labels and glyphs must follow the surface
    // at once, both when it changes colour and when they move to another parent.
    Find("card")->Set("color", Color{0.1f, 0.1f, 0.3f, 1});
    EXPECT_EQ(colourOf("word"), white) << "the card has turned dark";
    EXPECT_EQ(colourOf("mark"), colourOf("skyMark"));
    Find("card")->Set("color", Color{1, 1, 1, 1});
    EXPECT_EQ(colourOf("word"), ink);

    Find("word")->SetParent(*Find("pond"));
    EXPECT_EQ(colourOf("word"), white) << "moved onto a dark slab";
    Find("sky")->SetParent(*Find("card"));
    EXPECT_EQ(colourOf("sky"), ink) << "moved from the sky onto the card";
}

TEST_F(Widgets, ASlabsLipIsTheThemesForItsColourOrItsColourDarkened) {
    // The slabs come first, before anything else of the layout has asked for the theme.
    ShowLayout(R"(Item {
        Slab { id: card; color: Theme.white; Label { id: inked; text: "a" } }
        Slab { id: plain }
        Slab { id: pond; color: Theme.calm }
        Slab { color: Theme.calm; readonly property bool light: true; Label { id: declared; text: "b" } }
        Slab { color: Theme.calm; light: true; Label { id: told; text: "c" } }
        Item { id: theme; property color mist: Theme.mist; property color creamLip: Theme.creamLip; property color calmLip: Qt.darker(Theme.calm, 1.35); property color goLip: Qt.darker(Theme.go, 1.35) }
    })");
    // The lip of a slab is compared with the colours that the item "theme" exposes: a white slab
    // takes mist, one without a colour creamLip, and a calm one its own colour darkened by 1.35.
    const auto colourOf = [](const char* name, const char* property) { return Find(name)->Get<Color>(property); };
    EXPECT_EQ(colourOf("card", "lipColor"), colourOf("theme", "mist"));
    EXPECT_EQ(colourOf("plain", "lipColor"), colourOf("theme", "creamLip"));
    EXPECT_EQ(colourOf("pond", "lipColor"), colourOf("theme", "calmLip"));
    EXPECT_EQ(colourOf("declared", "color"), colourOf("inked", "color")) << "a layout may declare a slab light";
    EXPECT_EQ(colourOf("told", "color"), colourOf("inked", "color")) << "or say that it is";

    // Takes pond's colour while pond is still calm; pond changes colour a few lines down, so this
    // has to come first.
    Find("card")->Set("color", colourOf("pond", "color"));
    EXPECT_EQ(colourOf("card", "lipColor"), colourOf("theme", "calmLip")) << "follows its colour";
    Find("pond")->Set("lipColor", colourOf("theme", "goLip"));
    // By its new colour pond would get creamLip, as plain does. The lip set just before must win,
    // and go on winning when the colour changes after it.
    Find("pond")->Set("color", colourOf("plain", "color"));
    EXPECT_EQ(colourOf("pond", "lipColor"), colourOf("theme", "goLip")) << "a lip that the layout gives stays";
}

TEST_F(Widgets, RichTextKnowsItsTagsAndNothingElse) {
    // The tag puts alpha last, while Qt reads it first, so FF000080 becomes 80ff0000. The known
    // tags are turned into HTML, and the unknown img is escaped and shows as text.
    EXPECT_EQ(RichText::ToHtml("<color=#FF000080>a<br><img src=x>"),
              R"(<span style="color:#80ff0000">a<br>&lt;img src=x&gt;)");
    // Text from a player must not be able to open a tag: after Escape, even a known tag such as
    // size leaves no "<" in the HTML.
    EXPECT_THAT(RichText::ToHtml(RichText::Escape("<size=900>Bob")), testing::Not(testing::HasSubstr("<")));

    const auto label = ShowLayout("Label { rich: true }").GetComponent<TextLabel>();
    label->SetText("<link=\"https://example.org\">terms");
    RunFrames();
    const float plainHeight = label->PreferredSize().Y;
    EXPECT_EQ(label->LinkAt(label->WorldPosition()), "https://example.org");
    // A new text must also drop the old one's link, so the same point has none afterwards.
    label->SetText("<size=120>terms");
    RunFrames();
    EXPECT_GT(label->PreferredSize().Y, 2 * plainHeight);
    EXPECT_FALSE(label->LinkAt(label->WorldPosition()));
}

TEST_F(Widgets, ATextFieldTakesTypingUpToItsLimitAndReportsTheDoneKey) {
    const auto field = ShowLayout("TextField { limit: 4 }").GetComponent<TextInput>();
    std::string submitted;
    field->OnKeyboardSubmit.Subscribe(&_sandbox, [&] { submitted = field->Text(); });
    // The limit of 4 lets in "Zoë " with its space, and Backspace then leaves "Zoë". The limit has
    // to count characters: ë takes two bytes in UTF-8, so a limit of 4 bytes would stop at "Zoë",
    // and Backspace would leave "Zo".
    TypeInto("TextInput", "Zoë Smith");
    Window::SendKey(Window::Key::Backspace);
    Window::SendKey(Window::Key::Return);
    RunFrames();
    EXPECT_EQ(submitted, "Zoë");
    TapAt({0, 0});
    EXPECT_FALSE(field->IsFocused());
}

TEST_F(Widgets, ASliderFollowsTheFingerWithinItsRange) {
    const auto slider = ShowLayout("Slider { anchors.centerIn: parent }").GetComponent<Slider>();
    TapAt({0, 0});
    EXPECT_NEAR(slider->Value(), 0.5, 0.01);
    // The finger ends beyond the slider's end and well above it. The value stops at exactly 1, and
    // the upward part of the movement does not matter.
    Drag({{0, 0}, {500, 300}});
    EXPECT_EQ(slider->Value(), 1);
}

TEST_F(Widgets, AnImageDrawsOnlyItsFilledShare) {
    const auto image =
        ShowLayout("Icon { anchors.fill: parent; cover: true; fillMethod: Picture.Radial }").GetComponent<Image>();
    const std::array red{Color{1, 0, 0}};
    // Goes through PNG and back, so the picture drawn is one that Decode has read.
    image->SetTexture(Texture::Decode(Texture::FromPixels(1, 1, red).EncodePng()));
    image->SetFill(0.25f);
    const Texture shot = Window::Grab();
    const auto pixels = shot.Pixels();
    // Samples the point at the given quarters of the width and height. The row is worked out as a
    // whole number before it is multiplied by the width: in a shot of 1080 by 1920, (3, 1) is row
    // 480, column 810, so index 480 * 1080 + 810 = 519210. A fill of 0.25 colours one of the four
    // points.
    const auto isRed = [&](int quarterX, int quarterY) {
        return pixels.at(shot.Height() * quarterY / 4 * shot.Width() + shot.Width() * quarterX / 4) == red[0];
    };
    EXPECT_TRUE(isRed(3, 1));
    EXPECT_FALSE(isRed(1, 1) || isRed(1, 3) || isRed(3, 3));
    EXPECT_FALSE(Texture::Decode("<svg xmlns='http://www.w3.org/2000/svg' width='9' height='9'/>"));
}

TEST_F(Widgets, APictureReadApartComesShrunkToItsSideAndOneTooLargeToReadIsRefused) {
    const Texture blue = Texture::FromPixels(1, 1, std::array{Color{0, 0, 1}});
    const std::string wide = blue.Resized(1000, 500).EncodePng();
    // The longer side is brought to 256 and the shorter keeps the proportion: 500 * 256 / 1000 =
    // 128.
    const Task<Texture> read = Texture::DecodeApart(wide, 256);
    EXPECT_FALSE(read.IsCompleted()) << "read away from the frame";
    const Texture shrunk = Await(read);
    EXPECT_EQ(shrunk.Width(), 256);
    EXPECT_EQ(shrunk.Height(), 128);
    // Index 300 is row 1, column 44 in a picture 256 wide, so the colour is checked past the first
    // row.
    EXPECT_EQ(shrunk.Pixels().at(300), (Color{0, 0, 1}));
    EXPECT_EQ(Await(Texture::DecodeApart(wide)).Width(), 1000) << "a picture within its side stays as it is";
    // A picture of a few kilobytes that its reader would hold at 70 MB before it shrinks it.
    EXPECT_FALSE(Await(Texture::DecodeApart(blue.Resized(4200, 4200).EncodePng(), 256)));
    // Begins like a PNG, so the failure comes from reading the picture and not from an unknown
    // format. It arrives as an empty texture, not as an exception.
    EXPECT_FALSE(Await(Texture::DecodeApart("\x89PNG\r\n\x1a\n no picture", 256)));
}

TEST_F(Widgets, APictureChangedWhileHiddenShowsItsNewLookWhenItShows) {
    GameObject& root = ShowLayout(
        "Item { anchors.fill: parent; Icon { anchors.fill: parent; plain: true; radius: 100; color: 'red' } }");
    const auto image = root.GetComponentsInChildren<Image>().front();
    // Draws the picture in red once, so there is an old look that could wrongly reappear. The grab
    // while it is hidden gives the change a chance to be used up without being drawn.
    Window::Grab();
    root.SetActive(false);
    RunFrames();
    const Color blue{0, 0, 1};
    image->SetColor(blue);
    Window::Grab();
    root.SetActive(true);
    RunFrames();
    const Texture shot = Window::Grab();
    const auto pixels = shot.Pixels();
    EXPECT_EQ(pixels.at(shot.Height() / 2 * shot.Width() + shot.Width() / 2), blue);
    EXPECT_NE(pixels.front(), blue) << "the corner is rounded off";
}

/// Every tenth entry is a tall header.
class Rows final : public Behaviour, public IListSource {
public:
    int GetNumberOfCells() override { return Count; }
    // Entries are numbered index + Shift, so with a Shift of 3 the header 10 is at index 7.
    // GetCellView must choose its template by the same condition, or a cell would get the height
    // of the other kind.
    float GetCellViewSize(int index) override { return (index + Shift) % 10 == 0 ? 300 : 100; }
    Ref<ListCell> GetCellView(RecyclingList& list, int index) override {
        const Ref<ListCell> cell = list.GetCellView((index + Shift) % 10 == 0 ? _header : _row);
        cell->GetComponent<TextLabel>()->SetText(std::to_string(index + Shift));
        ++Filled;
        return cell;
    }

    int Count = 0;
    // Counts the calls that fill a cell. Tests compare it before and after a change to prove that
    // the cells in sight were left alone.
    int Filled = 0;
    /// Added to each row's number.
    int Shift = 0;

private:
    // The two names are the ids of the Components in the layout of ShowList, and a cell made from
    // a template carries its id as its name.
    Template _header{this, "header"};
    Template _row{this, "row"};
};
GLIMMER_SCRIPT(Rows);

class Lists : public EngineTest {
protected:
    RecyclingList& ShowList(int count, std::string_view settings) {
        const GameObject& root = ShowLayout(fmt::format(R"(RecyclingList {{
            anchors.centerIn: parent; width: 1000; height: 1000; spacing: 0; {}
            Script {{ name: "Rows" }}
            Component {{ id: header; Label {{ Script {{ name: "ListCell" }} Pressable {{ id: press; anchors.fill: parent; script: "Button" }} }} }}
            Component {{ id: row; Label {{ Script {{ name: "ListCell" }} }} }}
        }})",
                                                        settings));
        RecyclingList& list = *root.GetComponent<RecyclingList>();
        // The count has to be there before ReloadData, which asks the source for the number of
        // cells and their sizes.
        root.GetComponent<Rows>()->Count = count;
        list.SetSource(root.GetComponent<Rows>().Get());
        list.ReloadData();
        return list;
    }
};

TEST_F(Lists, TenThousandRowsMakeOnlyTheVisibleCells) {
    RecyclingList& list = ShowList(10'000, "");
    // The finger moves by 800. Entries 0 to 10 take up 300 + 9 * 100 + 300 = 1500, so an entry
    // past 10 at the top proves that the list glided on by itself.
    Drag({{0, -400}, {0, 400}});
    RunFor(4s);
    EXPECT_GT(list.DataIndexAt(0), 10);

    Await(list.JumpToDataIndex(7'000, {.Duration = 1}));
    const Ref<ListCell> header = list.GetCellViewAtDataIndex(7'000);
    EXPECT_EQ(header->GetComponent<TextLabel>()->Text(), "7000");
    EXPECT_EQ(header->Name(), "header");
    // The list is 1000 tall and centred, so its top edge is at 500 and its bottom edge at -500.
    EXPECT_NEAR(header->WorldRect().Max().Y, 500, 0.5);
    EXPECT_FALSE(list.GetCellViewAtDataIndex(0));
    // At most 11 cells can be in sight at once: nine rows, 900 in all, and the edges of the
    // headers above and below them. The bound allows for one more, and none of the cells passed on
    // the way may pile up.
    EXPECT_LE(list.Content().Children().size(), 12);

    // The last entry cannot come to the top, as nothing follows it; the list stops at its end with
    // that entry at the bottom edge.
    Await(list.JumpToDataIndex(9'999));
    EXPECT_NEAR(list.GetCellViewAtDataIndex(9'999)->WorldRect().Min.Y, -500, 0.5);
}

// A cell filled anew under a finger is not tapped when the finger lifts: it no longer shows what was pressed.
TEST_F(Lists, ATapOnACellThatIsFilledAnewWhileTheFingerIsDownTapsNothing) {
    RecyclingList& list = ShowList(30, "");
    Rows& rows = *list.GetComponent<Rows>();
    std::vector<std::string> tapped;
    // Listens to the button of the cell that shows entry 0 and records the text at the moment of
    // the click, not at the time of subscribing. It is called once, so later taps are heard only
    // if they reach this same cell.
    const auto listen = [&] {
        const Ref<ListCell> header = list.GetCellViewAtDataIndex(0);
        const Ref<Button> button = Find("press", *header)->GetComponent<Button>();
        button->Clicked.Subscribe(&_sandbox,
                                  [&tapped, header] { tapped.push_back(header->GetComponent<TextLabel>()->Text()); });
        return header->WorldPosition();
    };
    const Vector2 where = listen();
    TapOn(*Find("press", *list.GetCellViewAtDataIndex(0)));
    EXPECT_EQ(tapped, std::vector<std::string>{"0"});

    Drag({where}, /*release=*/false);
    // With 10 added, entry 0 is still a header, so the same template is asked for and the cell
    // under the finger can be filled again rather than replaced by one of the other kind.
    rows.Shift = 10;
    list.ReloadData();
    ASSERT_EQ(list.GetCellViewAtDataIndex(0)->GetComponent<TextLabel>()->Text(), "10");
    Drag({where});
    RunFor(0.5s);
    EXPECT_EQ(tapped, std::vector<std::string>{"0"}) << "the cell that was pressed shows another row now";

    // Nothing has subscribed again, so hearing "10" shows that the pressed cell was reused with
    // its listener. Otherwise the silence after the finger lifted would have proved nothing.
    TapOn(*Find("press", *list.GetCellViewAtDataIndex(0)));
    EXPECT_EQ(tapped, (std::vector<std::string>{"0", "10"})) << "a new press taps the row that it finds";
}

TEST_F(Lists, EntriesAddedAtTheEndAreTakenInWithoutFillingTheCellsInSightAgain) {
    RecyclingList& list = ShowList(5, "");
    Rows& rows = *list.GetComponent<Rows>();
    const auto inSight = [&] {
        int cells = 0;
        for (int index = 0; index < rows.Count; ++index) {
            cells += list.GetCellViewAtDataIndex(index) ? 1 : 0;
        }
        return cells;
    };
    // Five entries take up 300 + 4 * 100 = 700 of the 1000, so some of the added ones come into
    // sight at once and must be filled, while the first cell must remain the same object.
    const Ref<ListCell> first = list.GetCellViewAtDataIndex(0);
    const int filled = rows.Filled;
    const int shown = inSight();

    rows.Count = 12;
    list.AppendData();
    EXPECT_EQ(list.GetCellViewAtDataIndex(0), first);
    EXPECT_EQ(rows.Filled - filled, inSight() - shown) << "only the new cells in sight are filled";
    // Twelve entries hold the headers 0 and 10 and ten rows, 1600 in all, of which 1000 are in
    // view. That leaves 600 to scroll.
    EXPECT_FLOAT_EQ(list.MaxScrollPosition(), 2 * 300 + 10 * 100 - 1000);
    Await(list.JumpToDataIndex(11));
    EXPECT_EQ(list.GetCellViewAtDataIndex(11)->GetComponent<TextLabel>()->Text(), "11");
    EXPECT_NEAR(list.GetCellViewAtDataIndex(11)->WorldRect().Min.Y, -500, 0.5);

    // Entries taken away are no appending: the list is measured afresh.
    rows.Count = 3;
    list.AppendData();
    EXPECT_FLOAT_EQ(list.MaxScrollPosition(), 0);
    EXPECT_FALSE(list.GetCellViewAtDataIndex(5));
}

// A chat lets go of its oldest lines as new ones come: the reader goes on reading the line they read, in the same cell,
// wherever the lines that went were.
TEST_F(Lists, EntriesTakenOutLeaveTheRestInSightWhereTheyShowed) {
    RecyclingList& list = ShowList(30, "");
    Rows& rows = *list.GetComponent<Rows>();
    Await(list.JumpToDataIndex(15, {.CellOffset = 0.5f}));
    const Ref<ListCell> read = list.GetCellViewAtDataIndex(15);
    const float shownAt = read->WorldRect().Min.Y;
    const int filled = rows.Filled;

    // The first three went, and one out of sight below.
    rows.Count = 26;
    rows.Shift = 3;
    // The indices are those from before the removal. The three entries at the start make entry 15
    // index 12, and Shift keeps its number. What is left is 3600 - 300 - 3 * 100 = 3000, as the
    // source must already report when the list is told.
    list.RemoveData({0, 1, 2, 25});
    EXPECT_EQ(list.GetCellViewAtDataIndex(12), read);
    EXPECT_EQ(read->GetComponent<TextLabel>()->Text(), "15");
    EXPECT_NEAR(read->WorldRect().Min.Y, shownAt, 0.5);
    EXPECT_EQ(rows.Filled, filled) << "no cell in sight is filled again";
    EXPECT_FLOAT_EQ(list.ContentLength(), 2 * 300 + 24 * 100);

    // The line at the top went itself: the next one takes its place there.
    const float top = list.ScrollPosition();
    const int first = list.DataIndexAt(0);
    const Ref<ListCell> next = list.GetCellViewAtDataIndex(first + 1);
    const float nextAt = next->WorldRect().Min.Y;
    rows.Count = 25;
    // There is no line left to hold in place, so the next one moves up by the part of the removed
    // line that was still in sight, and its top meets the view's top edge at 500.
    list.RemoveData({first});
    EXPECT_EQ(list.GetCellViewAtDataIndex(first), next);
    EXPECT_LE(list.ScrollPosition(), top);
    EXPECT_GT(next->WorldRect().Min.Y, nextAt);
    EXPECT_NEAR(next->WorldRect().Max().Y, 500, 0.5) << "at the top of the view";

    // A finger that drags on after a line above went moves the rest from where they now are.
    const float before = list.ScrollPosition();
    Drag({{0, 0}, {0, -100}}, /*release=*/false);
    rows.Count = 24;
    rows.Shift = 4;
    // The line that goes is number 3, a row of 100, so the position falls by 100 while the finger
    // is down. With the two drags of 100 each, that makes 300. A drag that still reckoned from the
    // position where it began would undo the removal.
    list.RemoveData({0});
    Drag({{0, -100}, {0, -200}});
    EXPECT_NEAR(list.ScrollPosition(), before - 100 - 100 - 100, 1);
}

TEST_F(Lists, ALoopGoesRoundBothWaysAndSnapsToTheMiddle) {
    RecyclingList& list = ShowList(12, "horizontal: true; loop: true; snap: true");
    int snapped = -1;
    list.Snapped.Subscribe(&_sandbox, [&](int index) { snapped = index; });
    // Forwards, entry 11 is 300 + 9 * 100 + 300 = 1500 away; backwards it is just its own 100. A
    // loop takes the shorter way, so its position may be below 0.
    Await(list.JumpToDataIndex(11));
    EXPECT_EQ(list.ScrollPosition(), -100) << "the short way, backwards past the start";
    Drag({{-400, 0}, {230, 0}});
    // Snapped reports the entry once the list has settled; -1 stands for no report yet. That
    // entry's middle must then lie at the middle of the view, x = 0.
    ASSERT_TRUE(RunUntil([&] { return snapped >= 0; }));
    EXPECT_NEAR(list.GetCellViewAtDataIndex(snapped)->WorldPosition().X, 0, 0.5);

    // With no entries the loop has a length of 0 and nothing to snap to. A drag must still come to
    // rest, and asking for the entry in the middle gives -1.
    RecyclingList& empty = ShowList(0, "horizontal: true; loop: true; snap: true");
    Drag({{-400, 0}, {230, 0}});
    RunFor(2s);
    EXPECT_EQ(empty.DataIndexAt(0.5f), -1);
}

} // namespace
} // namespace glimmer::test
