import Kit
import "../../Widgets"

BossPortrait { characterSprite: "UI/DuelJourney/Bosses/OldPike"; bkgSprite: "UI/DuelJourney/Backgrounds/Deep"; frameColor: Theme.doubleLetter }
