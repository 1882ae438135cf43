import Kit
import "../../Widgets"

BossPortrait { characterSprite: "UI/DuelJourney/Bosses/HildaHeron"; bkgSprite: "UI/DuelJourney/Backgrounds/Reeds"; frameColor: Theme.calm }
