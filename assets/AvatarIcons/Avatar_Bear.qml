import Kit

Portrait { emoji: "🐻"; tint: Theme.gold }
