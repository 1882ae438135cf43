import Kit

Portrait { emoji: "🦋"; tint: Theme.alert }
