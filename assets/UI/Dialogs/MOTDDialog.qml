import QtQuick
import Kit
import "MOTD"

// The messages of the day, one a page.
DialogFrame {
    id: frame

    titleKey: "General/motd_title"

    Script { name: "MOTDDialog"; property Item carouselNavigation: carousel.navigation }
    Heading { id: headerText; width: parent.width; horizontalAlignment: Text.AlignHCenter; wrapMode: Text.Wrap; maximumLineCount: 2 }
    Caption { id: postedOnText; width: parent.width; horizontalAlignment: Text.AlignHCenter }
    Carousel { id: carousel; width: parent.width; height: 840; shouldLoop: false }

    Component { id: imageTemplate; MOTDPage { script: "MOTDImageTemplate"; hasImage: true } }
    Component { id: bodyTemplate; MOTDPage { script: "MOTDBodyTemplate" } }
    Component { id: rewardedBodyTemplate; MOTDPage { script: "MOTDRewardedBodyTemplate" } }
    Component { id: rewardedImageTemplate; MOTDPage { script: "MOTDRewardedImageTemplate"; hasImage: true; hasBody: false } }
}
