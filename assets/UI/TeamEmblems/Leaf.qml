import Kit

Crest { emoji: "🍃"; tint: Theme.go }
