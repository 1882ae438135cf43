import Kit
import "../Lobby"
import "../Rewards"

// The home tab with the player's pet above its buttons, and the panels of the pet's sequences over the dimmed tab.
HomeTab {
    id: home

    readonly property alias petAreaBack: petAreaBack
    readonly property alias petAreaFront: petAreaFront
    readonly property alias petStateSwitch: petStateSwitch
    readonly property alias petNameLabel: petNameLabel
    readonly property alias petBondLabel: petBondLabel
    readonly property alias eggTimerLabel: eggTimerLabel
    readonly property alias progressTimerLabel: progressTimerLabel
    readonly property alias progressBar: progressBar
    readonly property alias foodAmountLabel: foodAmountLabel
    readonly property alias foodStateSwitch: foodStateSwitch
    readonly property alias foodContainer: foodContainer
    readonly property alias chestContainer: chestContainer
    readonly property alias foodTemplate: foodTemplate
    readonly property alias chestTemplate: chestTemplate
    readonly property alias underlay: underlay
    readonly property alias petTutorialStateSwitch: petTutorialStateSwitch
    readonly property alias petNameInputField: petNameInputField
    readonly property alias petNameCloseButton: nameCard.closeButton
    readonly property alias devContainer: devContainer
    readonly property alias editPetNameButton: editPetNameButton
    readonly property alias setPetNameButton: setPetNameButton
    readonly property alias petsHelpButton: petsHelpButton
    readonly property alias introNextButton: introNextButton
    readonly property alias bondNextButton: bondNextButton
    readonly property alias feed1NextButton: feed1NextButton
    readonly property alias feed2NextButton: feed2NextButton
    readonly property alias howToPlayNextButton: howToPlayNextButton
    readonly property alias feedingContainer: feedingContainer
    readonly property alias feedingCongratsAnim: feedingCongratsAnim
    readonly property alias feedingMessageText: feedingMessageText
    readonly property alias tapToFeedText: tapToFeedText
    readonly property alias feedingFoodMarker: feedingFoodMarker
    readonly property alias feedingState1: feedingState1
    readonly property alias feedingState2: feedingState2
    readonly property alias flyingMessageText: flyingMessageText
    readonly property alias flyingNextButton: flyingNextButton
    readonly property alias rewardContainer: rewardContainer
    readonly property alias rewardCongratsAnim: rewardCongratsAnim
    readonly property alias rewardMessageText: rewardMessageText
    readonly property alias rewardPetBondLabel: rewardPetBondLabel
    readonly property alias tapToOpenText: tapToOpenText
    readonly property alias rewardChestContainer: rewardChestContainer
    readonly property alias rewardChestMarker: rewardChestMarker
    readonly property alias rewardChestAnimation: rewardChestAnimation
    readonly property alias rewardState1: rewardState1
    readonly property alias rewardState2: rewardState2
    readonly property alias rewardState3: rewardState3
    readonly property alias rewardItems: rewardItems
    readonly property alias rewardNextButton: rewardNextButton
    readonly property alias leavingContainer: leavingContainer
    readonly property alias leavingMessageText: leavingMessageText
    readonly property alias feedImmediateCostLabel: feedImmediateCostLabel
    readonly property alias leavingStateSwitch: leavingStateSwitch
    readonly property alias keepForGemsButton: keepForGemsButton
    readonly property alias keepForRvButton: keepForRvButton
    readonly property alias letGoButton: letGoButton
    readonly property alias devSetHungryButton: devSetHungryButton
    readonly property alias devSetLeavingButton: devSetLeavingButton
    readonly property alias devFillFoodButton: devFillFoodButton
    readonly property alias devSetFlyingButton: devSetFlyingButton
    readonly property alias devTimerButton: devTimerButton
    readonly property alias devSetEggButton: devSetEggButton
    readonly property alias devResetButton: devResetButton

    // Where the list of matches would keep too little room above the panel, the panel folds: the pet smaller and its
    // bond, which its sequences show, left out.
    readonly property real devRoom: devContainer.visible ? devContainer.height + Theme.gap : 0
    readonly property bool folded: 320 + devRoom + Theme.gap > home.footerRoomFree
    readonly property real petSize: folded ? 200 : 272

    script: "PetsHomeTabContent"
    footerRoom: petPanel.height + Theme.gap

    StateSwitch { id: petStateSwitch; cases: ({ egg: eggRow, hungry: [progressRow, leavesCaption], flying: [progressRow, backCaption] }) }
    StateSwitch { id: petTutorialStateSwitch; cases: ({ intro: introCard, name: nameCard, bond: bondCard, feed1: feed1Card, feed2: feed2Card, how_to_play: howToPlayCard }) }
    StateSwitch { id: leavingStateSwitch; cases: ({ rv: keepForRvButton, gems: keepForGemsButton }) }
    // One for each look of the apples; the bowl follows it.
    Item { id: foodStateSwitch; StateSwitch { id: bowl; cases: ({ empty: [], some: [], full: fullGlow, rotten: [] }) } }
    Component { id: foodTemplate; PetFood {} }
    Component { id: chestTemplate; PetChest {} }

    Panel {
        id: petPanel
        anchors { left: parent.left; right: parent.right; bottom: home.footer.top; leftMargin: Theme.margin; rightMargin: Theme.margin; bottomMargin: Theme.gap }
        height: home.petSize + 2 * Theme.gap + home.devRoom

        // The pet is made at the area's full size, and the folded panel shows it smaller.
        Item { id: petAreaBack; x: Theme.gap; y: Theme.gap; width: 272; height: 272; scale: home.petSize / 272; transformOrigin: Item.TopLeft }
        Item {
            id: info
            // Clear of the wings, which reach past the pet's area.
            anchors { left: parent.left; right: parent.right; top: parent.top; leftMargin: Theme.gap + home.petSize + 2 * Theme.gap; rightMargin: Theme.gap; topMargin: Theme.gap }
            height: home.petSize

            Row {
                id: nameRow
                width: parent.width - petsHelpButton.width
                height: 84
                spacing: 8

                Heading { id: petNameLabel; anchors.verticalCenter: parent.verticalCenter; width: Math.min(implicitWidth, nameRow.width - editPetNameButton.width - 8) }
                GlyphButton { id: editPetNameButton; width: Theme.touch; height: Theme.touch; anchors.verticalCenter: parent.verticalCenter; glyph: "edit" }
            }
            GlyphButton { id: petsHelpButton; anchors { right: parent.right; rightMargin: -24; verticalCenter: nameRow.verticalCenter } width: Theme.touch; height: Theme.touch; glyph: "help" }
            Row {
                id: bondRow
                anchors { top: nameRow.bottom; topMargin: 4 }
                height: 64
                spacing: 12
                visible: !home.folded

                Icon { anchors.verticalCenter: parent.verticalCenter; size: 56; emoji: "💞" }
                Caption { anchors.verticalCenter: parent.verticalCenter; key: "General/pet_bond"; size: Theme.body; soft: false }
                Label { id: petBondLabel; anchors.verticalCenter: parent.verticalCenter; color: Theme.gold; size: Theme.heading }
            }
            Column {
                id: eggRow
                anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
                spacing: 4
                visible: false

                Caption { width: parent.width; key: "General/pet_hatches_in" }
                Label { id: eggTimerLabel; width: parent.width; color: Theme.gold; size: Theme.heading }
            }
            Item {
                id: progressRow
                anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
                height: 112
                visible: false

                Panel {
                    id: foodContainer
                    anchors.verticalCenter: parent.verticalCenter
                    width: 210
                    height: 92
                    radius: height / 2
                    border { width: fullGlow.visible ? 5 : 0; color: Theme.gold }

                    Item { id: fullGlow; visible: false }
                    Icon { x: 10; anchors.verticalCenter: parent.verticalCenter; size: 72; emoji: bowl.current === "rotten" ? "🍂" : "🍎"; opacity: bowl.current === "empty" ? 0.45 : 1 }
                    Row {
                        id: foodAmountLabel
                        x: 90
                        anchors.verticalCenter: parent.verticalCenter

                        Label { width: foodContainer.width - 106; horizontalAlignment: Text.AlignHCenter }
                    }
                }
                Icon { id: chestContainer; anchors.verticalCenter: parent.verticalCenter; x: 56; size: 100; source: "UI/Chests/wood" }
                Column {
                    anchors { left: parent.left; right: parent.right; leftMargin: 230; verticalCenter: parent.verticalCenter }
                    spacing: 6

                    Item {
                        width: parent.width
                        height: leavesCaption.height

                        Caption { id: leavesCaption; width: parent.width - progressTimerLabel.width - 8; key: "General/pet_leaves_in" }
                        Caption { id: backCaption; width: leavesCaption.width; key: "General/pet_back_in" }
                        Label { id: progressTimerLabel; anchors.right: parent.right; size: Theme.caption; color: Theme.gold }
                    }
                    ProgressBar { id: progressBar; width: parent.width; height: 36 }
                }
            }
        }
        // Shortcuts for developers: hungry, leaving, all apples, flying, three seconds left, a new egg, and no pet.
        Row {
            id: devContainer
            anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: 8 }
            height: 80
            spacing: 8

            GlyphButton { id: devSetHungryButton; width: 100; height: 80; glyph: "restaurant" }
            GlyphButton { id: devSetLeavingButton; width: 100; height: 80; glyph: "mood_bad" }
            GlyphButton { id: devFillFoodButton; width: 100; height: 80; glyph: "add_circle" }
            GlyphButton { id: devSetFlyingButton; width: 100; height: 80; glyph: "flight" }
            GlyphButton { id: devTimerButton; width: 100; height: 80; glyph: "timer" }
            GlyphButton { id: devSetEggButton; width: 100; height: 80; glyph: "refresh" }
            GlyphButton { id: devResetButton; width: 100; height: 80; glyph: "delete" }
        }
    }

    Scrim { id: underlay; visible: false }
    // Where the panels stand: over the tab, above the pet and the feature bar over it.
    Item {
        id: panelArea
        anchors { left: parent.left; right: parent.right; top: parent.top; bottom: petPanel.top; topMargin: Theme.margin; bottomMargin: Theme.gap + (home.featureBarRoom > 0 ? home.featureBarRoom + 24 : 0) }

        PetCard {
            id: introCard
            visible: false
            titleKey: "General/pet_intro_title"
            bodyKey: "General/pet_intro_body"

            PrimaryButton { id: introNextButton; color: Theme.go; key: "General/pet_next" }
        }
        PetCard {
            id: nameCard
            visible: false
            titleKey: "General/pet_name_title"

            TextField { id: petNameInputField; width: parent.width; limit: 16; placeholderKey: "General/pet_name_placeholder"; alignment: Text.AlignHCenter }
            PrimaryButton { id: setPetNameButton; color: Theme.go; key: "General/pet_name_confirm" }
        }
        PetCard {
            id: bondCard
            visible: false
            titleKey: "General/pet_bond_title"
            bodyKey: "General/pet_bond_body"

            PrimaryButton { id: bondNextButton; color: Theme.go; key: "General/pet_next" }
        }
        PetCard {
            id: feed1Card
            visible: false
            titleKey: "General/pet_feed1_title"
            bodyKey: "General/pet_feed1_body"

            PrimaryButton { id: feed1NextButton; color: Theme.go; key: "General/pet_next" }
        }
        PetCard {
            id: feed2Card
            visible: false
            titleKey: "General/pet_feed2_title"
            bodyKey: "General/pet_feed2_body"

            PrimaryButton { id: feed2NextButton; color: Theme.go; key: "General/pet_next" }
        }
        PetCard {
            id: howToPlayCard
            visible: false
            titleKey: "General/pet_how_to_play_title"
            bodyKey: "General/pet_how_to_play_body"

            PrimaryButton { id: howToPlayNextButton; color: Theme.go; key: "General/pet_got_it" }
        }

        Item {
            id: feedingContainer
            anchors.fill: parent
            visible: false

            Item {
                id: feedingCongratsAnim
                anchors { horizontalCenter: parent.horizontalCenter; bottom: feedingState1.top; bottomMargin: -40 }
                width: 600
                height: 600
                opacity: 0

                Animator {
                    Clip {
                        ParallelAnimation {
                            NumberAnimation { target: feedingCongratsAnim; property: "opacity"; from: 0; to: 1; duration: 300 }
                            NumberAnimation { target: feedingCongratsAnim; property: "scale"; from: 0.5; to: 1; duration: 500; easing.type: Easing.OutBack }
                        }
                    }
                }
                Rays { anchors.centerIn: parent; size: 600 }
                Icon { anchors.centerIn: parent; size: 260; source: "UI/Art/Sparkles" }
            }
            PetCard {
                id: feedingState1

                Heading { id: feedingMessageText; width: parent.width; horizontalAlignment: Text.AlignHCenter; key: "General/pet_feeding_message" }
                // The apples stay where they are on screen, lit above the dimmed tab.
                Item { id: feedingFoodMarker; width: 210; height: 0 }
                PrimaryButton { id: tapToFeedText; color: Theme.go; key: "General/pet_tap_to_feed" }
            }
            PetCard {
                id: feedingState2

                Body { id: flyingMessageText }
                PrimaryButton { id: flyingNextButton; color: Theme.go; key: "General/pet_continue" }
            }
        }

        Item {
            id: rewardContainer
            anchors.fill: parent
            visible: false

            Item {
                id: rewardCongratsAnim
                anchors { horizontalCenter: parent.horizontalCenter; bottom: rewardState1.top; bottomMargin: -40 }
                width: 700
                height: 700
                opacity: 0

                Animator {
                    Clip {
                        ParallelAnimation {
                            NumberAnimation { target: rewardCongratsAnim; property: "opacity"; from: 0; to: 1; duration: 300 }
                            NumberAnimation { target: rewardCongratsAnim; property: "scale"; from: 0.5; to: 1; duration: 500; easing.type: Easing.OutBack }
                        }
                    }
                }
                Rays { anchors.centerIn: parent; size: 700 }
            }
            Item {
                id: rewardChestContainer
                anchors.centerIn: rewardCongratsAnim
                width: 320
                height: 320

                Item { id: rewardChestMarker; anchors.fill: parent }
                Item {
                    id: rewardChestAnimation
                    anchors.fill: parent
                    visible: false

                    Animator {
                        Clip {
                            NumberAnimation { target: openChest; property: "scale"; from: 0.8; to: 1.15; duration: 220; easing.type: Easing.OutQuad }
                            NumberAnimation { target: openChest; property: "scale"; to: 1; duration: 300; easing.type: Easing.OutBack }
                        }
                    }
                    Icon { id: openChest; anchors.centerIn: parent; size: 300; source: "UI/Chests/wood_open" }
                }
            }
            Item {
                id: rewardState2
                anchors.fill: rewardChestContainer

                Icon { anchors.centerIn: parent; size: 420; source: "UI/Art/Sparkles" }
            }
            PetCard {
                id: rewardState1
                titleKey: "General/pet_reward_title"

                Body { id: rewardMessageText }
                PrimaryButton { id: tapToOpenText; color: Theme.go; key: "General/pet_tap_to_open" }
            }
            PetCard {
                id: rewardState3
                titleKey: "General/pet_reward_title"

                RewardItems { id: rewardItems; count: 3; columns: 3; size: 190 }
                Row {
                    spacing: 16

                    Icon { anchors.verticalCenter: parent.verticalCenter; size: 56; emoji: "💞" }
                    Label { anchors.verticalCenter: parent.verticalCenter; key: "General/pet_reward_bond" }
                    Title { id: rewardPetBondLabel; anchors.verticalCenter: parent.verticalCenter; color: Theme.warm }
                }
                PrimaryButton { id: rewardNextButton; color: Theme.go; key: "General/pet_collect" }
            }
        }

        Item {
            id: leavingContainer
            anchors.fill: parent
            visible: false

            PetCard {
                Body { id: leavingMessageText }
                Card {
                    id: keepForGemsButton
                    width: 560
                    height: 132
                    color: Theme.go

                    Row {
                        anchors.centerIn: parent
                        spacing: 16

                        Label { anchors.verticalCenter: parent.verticalCenter; key: "General/pet_keep"; size: Theme.heading }
                        Icon { anchors.verticalCenter: parent.verticalCenter; size: 60; source: "UI/Icons/Resource/GemsIcon" }
                        Row { id: feedImmediateCostLabel; anchors.verticalCenter: parent.verticalCenter; Label { size: Theme.heading } }
                    }
                }
                Button { id: keepForRvButton; width: 560; color: Theme.go; emoji: "🎬"; key: "General/pet_keep_for_rv" }
                Button { id: letGoButton; width: 560; color: Theme.calm; key: "General/pet_let_go" }
            }
        }
    }
    // The pet stands here while a sequence or the name editor runs: above the panels and the underlay.
    Item { id: petAreaFront; anchors.fill: parent }
}
