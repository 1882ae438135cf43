import Kit

Portrait { emoji: "🐱"; tint: Theme.magic }
