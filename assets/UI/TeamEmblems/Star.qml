import Kit

Crest { emoji: "⭐"; tint: Theme.calm }
