import Kit

FtueSoloCompleteDialog { bodyKey: "Ftue/solo_done_body_variant" }
