import "../"

WorldFrame {}
