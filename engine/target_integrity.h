#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/window_system.h"

// The name of an integrity level's band: "untrusted", "low", "medium", "high" or "system".
std::string_view IntegrityName(IntegrityLevel level);

// Why a logger window must not be typed into, or nothing when it may be. A process of higher
// integrity than ours silently drops what we post to its windows, so a logger above us, or one
// whose integrity cannot be read, is refused; one at our level or below is taken.
std::optional<std::string> RefusalReason(WindowSystem& windows, WindowHandle window);
