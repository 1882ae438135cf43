#pragma once

// What nearly every file of the game needs and what seldom changes. Files still include what they use.

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <coroutine>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <numeric>
#include <optional>
#include <ranges>
#include <set>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <variant>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "schema/All.h"

// The game's own headers that most of its files include.
#include "base/GameState.h"
#include "base/ServiceLocator.h"
#include "base/localization/Loc.h"
#include "engine/core/Logger.h"
#include "engine/core/Task.h"
#include "engine/ui/TextLabel.h"
#include "player/Player.h"
