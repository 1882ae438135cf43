import Kit
import "../../Widgets"

BossPortrait { characterSprite: "UI/DuelJourney/Bosses/CountessNewt"; bkgSprite: "UI/DuelJourney/Backgrounds/Moonlight"; frameColor: Theme.magic }
