import Kit

Portrait { emoji: "🐧"; tint: Theme.calm }
