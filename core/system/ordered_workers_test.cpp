#include "core/system/ordered_workers.h"

#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <vector>

namespace dlx {
namespace {

// Jobs that take longer the earlier they come still give their results first.
TEST(OrderedWorkers, ResultsComeInTheOrderOfTheJobs) {
  OrderedWorkers<int, int> workers(3, [](int& job) {
    std::this_thread::sleep_for(std::chrono::microseconds((50 - job % 50) * 20));
    return job * job;
  });
  std::vector<int> results;
  for (int job = 0; job < 200; ++job) {
    if (std::optional<int> r = workers.Submit(job)) results.push_back(*r);
  }
  while (std::optional<int> r = workers.Next()) results.push_back(*r);
  ASSERT_EQ(results.size(), 200u);
  for (int i = 0; i < 200; ++i) EXPECT_EQ(results[static_cast<std::size_t>(i)], i * i);
}

// A failed job is thrown where its result would have come: every earlier result first.
TEST(OrderedWorkers, AFailureComesInItsPlace) {
  OrderedWorkers<int, int> workers(2, [](int& job) {
    if (job == 5) throw std::runtime_error("job 5");
    return job;
  });
  std::vector<int> results;
  try {
    for (int job = 0; job < 10; ++job) {
      if (std::optional<int> r = workers.Submit(job)) results.push_back(*r);
    }
    while (std::optional<int> r = workers.Next()) results.push_back(*r);
    ADD_FAILURE() << "no failure";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "job 5");
  }
  EXPECT_EQ(results, (std::vector<int>{0, 1, 2, 3, 4}));
}

// Given up with jobs in flight (the program ends on an error), the workers stop.
TEST(OrderedWorkers, LeftWithJobsInFlightStops) {
  int done = 0;
  {
    OrderedWorkers<int, int> workers(2, [](int& job) {
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      return job;
    });
    for (int job = 0; job < 4; ++job) EXPECT_FALSE(workers.Submit(job));
    if (workers.Next()) ++done;
  }
  EXPECT_EQ(done, 1);
}

}  // namespace
}  // namespace dlx
