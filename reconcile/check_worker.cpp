/*
 * Runs RunCheck on a second thread and lets the owner poll it. An Observer on that thread passes
 * progress out and the cancel request in through atomics, while the outcome is a plain member
 * handed over by m_finished. The order is Start, polling until Finished, then Take.
 */
#include "reconcile/check_worker.h"

#include <utility>

namespace reconcile {

class CheckWorker::Observer : public CheckObserver {
 public:
  explicit Observer(CheckWorker& worker) : m_worker(worker) {}
  // Relaxed order is enough, since no other data is read on the strength of these figures.
  void BytesRead(std::int64_t done, std::int64_t total) override {
    m_worker.m_total.store(total, std::memory_order_relaxed);
    m_worker.m_done.store(done, std::memory_order_relaxed);
  }
  bool StopWanted() override { return m_worker.m_cancel.load(std::memory_order_relaxed); }

 private:
  CheckWorker& m_worker;
};

// Destroying a joinable std::thread would terminate the program.
CheckWorker::~CheckWorker() {
  Cancel();
  if (m_thread.joinable()) m_thread.join();
}

void CheckWorker::Start(CheckRequest request) {
  if (m_thread.joinable()) m_thread.join();  // a finished check not taken
  m_done = 0;
  m_total = 0;
  m_cancel = false;
  m_finished = false;
  m_outcome = {};
  m_thread = std::thread([this, request = std::move(request)] {
    Observer observer(*this);
    CheckOutcome outcome;
    try {
      outcome = RunCheck(request, observer);
    } catch (const std::exception& error) {  // out of memory, or a file system fault
      outcome.exitStatus = kExitUnusable;
      outcome.error = error.what();
    }
    m_outcome = std::move(outcome);
    // Release pairs with the acquire in Finished: whoever sees true also sees the whole outcome.
    m_finished.store(true, std::memory_order_release);
  });
}

bool CheckWorker::Running() const {
  // The thread stays joinable after its work until someone joins it, hence the second test.
  return m_thread.joinable() && !m_finished.load(std::memory_order_acquire);
}

double CheckWorker::Progress() const {
  const std::int64_t total = m_total.load(std::memory_order_relaxed);
  const std::int64_t done = m_done.load(std::memory_order_relaxed);
  // A cancelled or failed check also shows 1.
  if (Finished()) return 1.0;
  return total > 0 ? static_cast<double>(done) / static_cast<double>(total) : 0.0;
}

void CheckWorker::Cancel() { m_cancel.store(true, std::memory_order_relaxed); }

bool CheckWorker::Finished() const { return m_finished.load(std::memory_order_acquire); }

CheckOutcome CheckWorker::Take() {
  if (m_thread.joinable()) m_thread.join();
  return std::move(m_outcome);
}

}  // namespace reconcile
