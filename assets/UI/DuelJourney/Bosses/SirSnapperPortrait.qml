import Kit
import "../../Widgets"

BossPortrait { characterSprite: "UI/DuelJourney/Bosses/SirSnapper"; bkgSprite: "UI/DuelJourney/Backgrounds/Stones"; frameColor: Theme.warm }
