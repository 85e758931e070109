#pragma once

#include <atomic>
#include <cstdint>
#include <thread>

#include "reconcile/check_run.h"

namespace reconcile {

// The check on a thread of its own. The window polls Progress and Finished on a timer.
class CheckWorker {
 public:
  CheckWorker() = default;
  CheckWorker(const CheckWorker&) = delete;
  CheckWorker& operator=(const CheckWorker&) = delete;
  ~CheckWorker();  // cancels and joins

  void Start(CheckRequest request);  // not while Running()
  bool Running() const;
  double Progress() const;  // 0..1 by bytes read
  void Cancel();            // takes effect within half a second
  bool Finished() const;    // the outcome is ready
  CheckOutcome Take();      // once Finished; joins the thread

 private:
  class Observer;

  std::thread m_thread;
  std::atomic<std::int64_t> m_done{0};
  std::atomic<std::int64_t> m_total{0};
  std::atomic<bool> m_cancel{false};
  std::atomic<bool> m_finished{false};
  CheckOutcome m_outcome;  // written by the thread before m_finished
};

}  // namespace reconcile
