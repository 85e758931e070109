/*
 * Remembers which power requests Begin was granted, so that End undoes just those and repeated
 * calls do nothing.
 */
#include "ui/run_power.h"

void RunPower::Begin() {
  if (m_begun) {
    return;
  }
  m_begun = true;
  m_optedOut = m_system.OptOutOfThrottling(true) || m_system.OptOutOfThrottling(false);
  m_fineTimer = m_system.BeginFineTimer();
}

void RunPower::End() {
  if (!m_begun) {
    return;
  }
  m_begun = false;
  if (m_optedOut) {
    m_system.RestoreThrottling();
  }
  if (m_fineTimer) {
    m_system.EndFineTimer();
  }
}
