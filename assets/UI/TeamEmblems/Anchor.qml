import Kit

Crest { emoji: "⚓"; tint: Theme.doubleLetter }
