import Kit
import "../../Widgets"

BossPortrait { characterSprite: "UI/DuelJourney/Bosses/BaronCroak"; bkgSprite: "UI/DuelJourney/Backgrounds/Lilypads"; frameColor: Theme.go }
