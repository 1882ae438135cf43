import Kit

Crest { emoji: "🌙"; tint: Theme.skyMiddle }
