import Kit

Portrait { emoji: "🦆"; tint: Theme.doubleLetter }
