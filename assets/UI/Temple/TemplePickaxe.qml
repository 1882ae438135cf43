import Kit

// The pickaxe that swings at a tile, and strikes halfway through its swing.
Item {
    id: pickaxe

    width: 0
    height: 0

    Script { name: "TemplePickaxe" }
    Icon { id: picture; x: -20; y: -150; size: 170; opacity: 0; transformOrigin: Item.BottomLeft; source: "UI/Temple/Art/Pickaxe" }
    Item {
        id: anim

        Animator {
            id: swing

            Clip {
                name: "swing"
                ScriptAction { script: { picture.opacity = 1; picture.rotation = -40 } }
                NumberAnimation { target: picture; property: "rotation"; to: 20; duration: 180; easing.type: Easing.InQuad }
                ScriptAction { script: swing.raise("PickaxeHit") }
                NumberAnimation { target: picture; property: "opacity"; to: 0; duration: 160 }
            }
        }
    }
}
