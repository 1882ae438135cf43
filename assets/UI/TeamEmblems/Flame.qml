import Kit

Crest { emoji: "🔥"; tint: Theme.warm }
