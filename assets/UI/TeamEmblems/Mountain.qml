import Kit

Crest { emoji: "⛰️"; tint: Theme.softInk }
