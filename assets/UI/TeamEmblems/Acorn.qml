import Kit

Crest { emoji: "🌰"; tint: Theme.doubleWord }
