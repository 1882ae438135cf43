import Kit

Crest { emoji: "🌊"; tint: Theme.skyBottom }
