import Kit

Crest { emoji: "☄️"; tint: Theme.magic }
