import Kit

Portrait { emoji: "🐼"; tint: Theme.go }
