import Kit
import "../Achievements"
import "../Album"
import "../Collection"
import "../Decoration"
import "../Events"
import "../Leagues"
import "../Lobby"
import "../Pets"
import "../Shop"
import "../Teams"
import "../Widgets"

Item {
    objectName: "LobbyScreenView"
    anchors.fill: parent

    Script { name: "LobbyScreenView" }
    Item {
        anchors { fill: parent; bottomMargin: tabContainer.height }

        HomeTab { id: defaultHome }
        LevelMatchesHomeTab { id: variantHome }
        PetsHomeTab { id: petsHome }
        TilesTab { id: cosmeticsTab }
        TabPage {
            id: shopTab
            script: "ShopTabContent"
            readonly property alias shopBackButton: shopBackButton
            readonly property alias embeddedShopDialog: embeddedShopDialog

            Heading { anchors { horizontalCenter: parent.horizontalCenter; verticalCenter: shopBackButton.verticalCenter } key: "Shop/shop_title" }
            ShopBody {
                id: embeddedShopDialog
                anchors { fill: parent; topMargin: shopBackButton.y + shopBackButton.height + Theme.gap; leftMargin: Theme.margin; rightMargin: Theme.margin }

                Script {
                    name: "ShopDialog"

                    property Item coinWidget: embeddedShopDialog.coinWidget
                    property Item tileUpgradeWidget: embeddedShopDialog.tileUpgradeWidget
                    property Item list: embeddedShopDialog.list
                }
            }
            GlyphButton { id: shopBackButton; x: Theme.gap; y: Theme.margin; glyph: "arrow_back_ios_new" }
        }
        TabPage {
            id: achievementsTab
            script: "AchievementsTabContent"
            readonly property alias playerProfile: playerProfile
            readonly property alias achievementsUI: achievementsList
            readonly property alias helpButton: achievementsHelpButton

            PlayerBadge { id: playerProfile; x: Theme.margin; y: Theme.margin; showLevel: true }
            Heading { anchors { horizontalCenter: parent.horizontalCenter; verticalCenter: playerProfile.verticalCenter } key: "General/tab_achievements" }
            GlyphButton { id: achievementsHelpButton; anchors { right: parent.right; rightMargin: 16; verticalCenter: playerProfile.verticalCenter } glyph: "help" }
            AchievementsList {
                id: achievementsList
                anchors { fill: parent; topMargin: playerProfile.y + playerProfile.height + Theme.gap }
                flyTarget: playerProfile
            }
        }
        LeaguesTab { id: leaguesTab }
        EventsTab { id: eventsTab }
        TeamsTab { id: teamsTab }
        AlbumTab { id: albumTab }
        DecorationTab { id: decorationTab }
    }
    Rectangle {
        id: tabContainer
        readonly property bool solid: true
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: 190
        color: Qt.tint(Theme.night, Qt.alpha(Theme.skyTop, 0.45))

        Script { name: "TabContainer"; property Item defaultTab: homeTabButton }
        Row {
            id: tabButtonContainer
            anchors.fill: parent

            LobbyTab { id: shopTabButton; visible: false; tabName: "shop"; contents: shopTab; emoji: "🛍️"; key: "General/tab_shop" }
            LobbyTab { id: leaguesTabButton; visible: false; tabName: "leagues"; contents: leaguesTab; emoji: "🏆"; key: "General/tab_leagues" }
            LobbyTab { id: cosmeticsTabButton; tabName: "cosmetics"; contents: cosmeticsTab; emoji: "🎨"; key: "General/tab_tiles" }
            LobbyTab { id: homeTabButton; tabName: "home"; emoji: "🏠"; key: "General/tab_home" }
            LobbyTab { id: achievementsTabButton; tabName: "achievements"; contents: achievementsTab; emoji: "🏅"; key: "General/tab_achievements" }
            LobbyTab { id: eventsTabButton; tabName: "events"; contents: eventsTab; emoji: "🎪"; key: "General/tab_events" }
            LobbyTab { id: teamsTabButton; visible: false; tabName: "teams"; contents: teamsTab; emoji: "👥"; key: "General/tab_teams" }
            LobbyTab { id: albumTabButton; visible: false; tabName: "album"; contents: albumTab; emoji: "📒"; key: "General/tab_album" }
            LobbyTab { id: decorationTabButton; visible: false; tabName: "decoration"; contents: decorationTab; emoji: "🪷"; key: "General/tab_decoration" }
        }
    }
}
