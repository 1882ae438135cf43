import Kit

Crest { emoji: "👑"; tint: Theme.alert }
