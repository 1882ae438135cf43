import Kit
import "SceneElements"
import "UI/Boot"

// The first scene. What start-up shows lies on the system canvas, under any dialog that it opens there.
SceneBindings {
    Script { name: "MainGame" }

    systemLayer: [
        MainLoadingScreen { id: loadingScreen },
        PanicPopup { id: panicPopup },
        PanicPopup { id: newVersionPopup; isError: false; emoji: "🎁" },
        PanicPopup { id: sessionPanicPopup; isError: false; emoji: "📱" }
    ]
}
