#pragma once

#include <cstddef>

#include "engine/action_mix.h"

// A mix of one kind alone.
inline ActionMix OnlyKindMix(ActionKind kind) {
  ActionMix mix;
  mix.percent.fill(0);
  mix.percent[static_cast<std::size_t>(kind)] = 100;
  return mix;
}
