import Kit

Portrait { emoji: "🦊"; tint: Theme.tripleLetter }
