import Kit

// What is wrong with the field above it. Its view shows and hides it.
Body {
    visible: false
    size: Theme.caption + 4
    color: Theme.alert
}
