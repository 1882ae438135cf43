import Kit

Portrait { emoji: "🦔"; tint: Theme.warm }
