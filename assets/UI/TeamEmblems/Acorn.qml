import Kit

Crest { emoji: "🌰"; tint: Theme.creamLip }
