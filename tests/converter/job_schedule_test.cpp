/*
 * Tests RunJobs against a scripted JobRunner whose time is a counter that moves only when RunJobs
 * pauses. Each job reports ended once its set number of pauses has passed since its start. The
 * runner logs starts and finishes, the most jobs running at once, and the jobs ShowSoFar was
 * called for. The tests check that jobs finish in index order even when later ones end first, that
 * the limit on jobs at once holds, and that a stop starts nothing more while waiting out the
 * running jobs.
 */
#include "converter/job_schedule.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Jobs that take a set number of pauses each; records what the schedule does.
class ScriptedRunner : public converter::JobRunner {
 public:
  // start_ holds -1 for jobs not yet started.
  explicit ScriptedRunner(std::vector<int> pauses) : pauses_(pauses), start_(pauses.size(), -1) {}

  void Start(std::size_t job) override {
    start_[job] = clock_;
    ++running_;
    most_running = std::max(most_running, running_);
    events.push_back("start " + std::to_string(job));
  }
  // running_ drops only when a job is reported ended, so the count relies on RunJobs not asking
  // again about a job that has ended.
  bool HasEnded(std::size_t job) override {
    if (clock_ - start_[job] < pauses_[job]) return false;
    --running_;
    return true;
  }
  void ShowSoFar(std::size_t job) override { shown_so_far.push_back(job); }
  void Finish(std::size_t job) override { events.push_back("finish " + std::to_string(job)); }
  void Pause() override {
    ++clock_;
    // A stop_at of -1 is never reached, because the clock starts at 0 and only grows.
    if (clock_ == stop_at) stop_ = true;
  }
  bool StopRequested() override { return stop_; }

  std::vector<std::string> events;
  std::vector<std::size_t> shown_so_far;
  int most_running = 0;
  int stop_at = -1;

 private:
  std::vector<int> pauses_;
  std::vector<int> start_;
  int clock_ = 0;
  int running_ = 0;
  bool stop_ = false;
};

TEST(RunJobs, KeepsTheOrderAndTheNumberAtOnce) {
  // Job 0 is slow: 1 and 2 end first, make room for 3, and are finished
  // after 0.
  ScriptedRunner runner({5, 1, 1, 0});
  converter::RunJobs(4, 3, runner);
  EXPECT_EQ(runner.events, (std::vector<std::string>{"start 0", "start 1", "start 2", "start 3", "finish 0",
                                                     "finish 1", "finish 2", "finish 3"}));
  EXPECT_EQ(runner.most_running, 3);
  // Only the first unfinished job talks while it runs.
  for (std::size_t job : runner.shown_so_far) EXPECT_EQ(job, 0u);
}

TEST(RunJobs, OneAtATime) {
  ScriptedRunner runner({2, 0, 1});
  converter::RunJobs(3, 1, runner);
  EXPECT_EQ(runner.events, (std::vector<std::string>{"start 0", "finish 0", "start 1", "finish 1", "start 2",
                                                     "finish 2"}));
  EXPECT_EQ(runner.most_running, 1);
  ScriptedRunner none({});
  converter::RunJobs(0, 2, none);
  EXPECT_TRUE(none.events.empty());
}

TEST(RunJobs, AStopStartsNothingMoreAndFinishesWhatRuns) {
  ScriptedRunner runner({3, 3, 3, 3});
  runner.stop_at = 1;
  converter::RunJobs(4, 2, runner);
  EXPECT_EQ(runner.events, (std::vector<std::string>{"start 0", "start 1", "finish 0", "finish 1"}));
}

}  // namespace
