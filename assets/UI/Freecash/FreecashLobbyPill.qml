import Kit

// The lobby's pill of the rewards partner's sign-up, with the gems that it earns.
Pressable {
    id: button

    width: pill.width
    height: 104
    visible: false

    Script { name: "FreecashLobbyPill"; property Item signUpButton: button }
    Pill { id: pill; y: 10; color: Theme.go; emoji: "💵" }
}
