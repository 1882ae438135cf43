import Kit

Crest { emoji: "🐚"; tint: Theme.gold }
