import Kit
import "../Developer"

ToolFrame {
    Script { name: "TimeTestDialog" }
    TimeOffsetSelector { id: daySelector }
    TimeOffsetSelector { id: hourSelector }
    TimeOffsetSelector { id: minuteSelector }
    TimeOffsetSelector { id: secondSelector }
}
