import Kit

Crest { emoji: "🐚"; tint: Theme.tripleWord }
