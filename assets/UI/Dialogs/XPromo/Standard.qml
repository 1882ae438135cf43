import Kit
DialogFrame {}
