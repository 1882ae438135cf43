import Kit

DialogFrame {
    id: frame

    // The colours of a guess at the answer, as the board gives them: green where the letter stands right, gold for a
    // letter that the answer holds elsewhere, as often as it holds it, and dark for the rest.
    function looksOf(guess, answer) {
        const looks = [4, 4, 4, 4, 4];
        const left = answer.split("");
        for (let i = 0; i < 5; ++i) {
            if (guess.charAt(i) === answer.charAt(i)) {
                looks[i] = 2;
                left[i] = "";
            }
        }
        for (let i = 0; i < 5; ++i) {
            const at = looks[i] === 2 ? -1 : left.indexOf(guess.charAt(i));
            if (at >= 0) {
                looks[i] = 3;
                left[at] = "";
            }
        }
        return looks;
    }

    // Each language shows its own words, found in two guesses.
    readonly property string first: Texts.revision ? Texts.find("General/quibbo_new_example_first") : ""
    readonly property string second: Texts.revision ? Texts.find("General/quibbo_new_example_second") : ""
    readonly property string answer: Texts.revision ? Texts.find("General/quibbo_new_example_answer") : ""

    titleKey: "General/quibbo_new_title"

    Script { name: "QuibboNewFeatureDialog" }
    Stack {
        spacing: 14

        QuibboWord { id: firstGuess; word: frame.first; size: 120; looks: frame.looksOf(frame.first, frame.answer) }
        QuibboWord { id: secondGuess; word: frame.second; size: 120; looks: frame.looksOf(frame.second, frame.answer) }
        QuibboWord { id: answerRow; word: frame.answer; size: 120 }
    }
    Body { key: "General/quibbo_new_body" }
    PrimaryButton { id: playButton; key: "General/play" }
}
