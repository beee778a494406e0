#pragma once
// Jobs done in parallel by a few threads, their results taken in the order the jobs were
// given: a long batch keeps several processors busy and its output in the order of its lines.
// At most four jobs per thread are in flight, so memory stays bounded while a thread that
// finished early finds more work behind a slow oldest job.

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace dlx {

template <typename Job, typename Result>
class OrderedWorkers {
 public:
  using Work = std::function<Result(Job&)>;
  static constexpr std::size_t kJobsPerThread = 4;

  OrderedWorkers(std::size_t threads, Work work) : work_(std::move(work)), limit_(kJobsPerThread * threads) {
    for (std::size_t i = 0; i < threads; ++i) threads_.emplace_back([this] { WorkerLoop(); });
  }
  // Stops the threads after the jobs they are doing; results not taken are dropped.
  ~OrderedWorkers() {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    workWaiting_.notify_all();
    for (std::thread& t : threads_) t.join();
  }
  OrderedWorkers(const OrderedWorkers&) = delete;
  OrderedWorkers& operator=(const OrderedWorkers&) = delete;

  // Queues a job. With the most jobs in flight, first waits for the oldest result and
  // returns it (an exception of its work is thrown here).
  std::optional<Result> Submit(Job job) {
    std::optional<Result> oldest;
    if (InFlight() >= limit_) oldest = Next();
    {
      std::lock_guard lock(mutex_);
      slots_.emplace_back().job = std::move(job);
    }
    workWaiting_.notify_one();
    return oldest;
  }

  // The oldest result, once its job is done; std::nullopt when no job is in flight.
  std::optional<Result> Next() {
    std::unique_lock lock(mutex_);
    if (slots_.empty()) return std::nullopt;
    resultDone_.wait(lock, [this] { return slots_.front().done; });
    Slot slot = std::move(slots_.front());
    slots_.pop_front();
    lock.unlock();
    if (slot.failure) std::rethrow_exception(slot.failure);
    return std::move(slot.result);
  }

 private:
  struct Slot {
    Job job;
    std::optional<Result> result;
    std::exception_ptr failure;
    bool taken = false;
    bool done = false;
  };

  std::size_t InFlight() {
    std::lock_guard lock(mutex_);
    return slots_.size();
  }

  void WorkerLoop() {
    std::unique_lock lock(mutex_);
    while (true) {
      Slot* slot = nullptr;
      workWaiting_.wait(lock, [&] {
        slot = FirstWaiting();
        return slot != nullptr || stopping_;
      });
      if (stopping_) return;
      slot->taken = true;
      lock.unlock();
      // A deque keeps its elements in place while others are pushed and popped at the ends,
      // and this one is not popped before it is done.
      std::optional<Result> result;
      std::exception_ptr failure;
      try {
        result = work_(slot->job);
      } catch (...) {
        failure = std::current_exception();
      }
      lock.lock();
      slot->result = std::move(result);
      slot->failure = failure;
      slot->done = true;
      // Only the taker waits for results; it looks at the oldest one alone.
      if (slot == &slots_.front()) resultDone_.notify_one();
    }
  }

  Slot* FirstWaiting() {
    for (Slot& s : slots_) {
      if (!s.taken) return &s;
    }
    return nullptr;
  }

  Work work_;
  const std::size_t limit_;
  std::deque<Slot> slots_;
  bool stopping_ = false;
  std::mutex mutex_;
  // Each wakes only the threads it concerns: with many threads, waking them all on every
  // job and result costs more than the jobs.
  std::condition_variable workWaiting_;  // a job was queued, or the threads stop
  std::condition_variable resultDone_;   // the oldest job is done
  std::vector<std::thread> threads_;
};

}  // namespace dlx
