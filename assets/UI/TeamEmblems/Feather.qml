import Kit

Crest { emoji: "🪶"; tint: Theme.tripleLetter }
