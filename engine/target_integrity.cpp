#include "engine/target_integrity.h"

std::string_view IntegrityName(IntegrityLevel level) {
  if (level < 0x1000) return "untrusted";
  if (level < 0x2000) return "low";
  if (level < 0x2100) return "medium";
  if (level < 0x3000) return "medium plus";
  if (level < 0x4000) return "high";
  return "system";
}

std::optional<std::string> RefusalReason(WindowSystem& windows, WindowHandle window) {
  const std::optional<IntegrityLevel> target = windows.WindowIntegrity(window);
  if (!target) {
    return "the logger's integrity level cannot be read";
  }
  const IntegrityLevel own = windows.OwnIntegrity();
  if (*target <= own) {
    return std::nullopt;
  }
  std::string reason = "the logger runs at ";
  reason += IntegrityName(*target);
  reason += " integrity, above this program's ";
  reason += IntegrityName(own);
  return reason;
}
