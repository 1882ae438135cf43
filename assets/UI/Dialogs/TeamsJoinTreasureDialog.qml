import "../TeamEvents"

TeamEventPrompt {}
