import Kit

// Stands in for the phone's image cropper on the desktop.
DialogFrame {
    id: form

    property bool oval: false

    titleKey: "System/image_cropper_title"
    spacing: Theme.gap

    Script { name: "ImageCropperForm" }
    Icon { id: preview; size: 700; cover: true; radius: form.oval ? size / 2 : 0 }
    Caption { key: "System/image_cropper_hint" }
    Row {
        spacing: 12

        Glyph { anchors.verticalCenter: parent.verticalCenter; text: "zoom_out" }
        Slider { id: zoom; width: 560 }
        Glyph { anchors.verticalCenter: parent.verticalCenter; text: "zoom_in" }
    }
    PrimaryButton { id: confirmButton; key: "System/image_cropper_confirm" }
}
