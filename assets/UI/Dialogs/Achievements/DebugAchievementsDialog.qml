import Kit
import "../../Developer"

ToolFrame {
    Script { name: "DebugAchievementsDialog" }
}
