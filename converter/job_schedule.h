#pragma once
#include <cstddef>

namespace converter {

// The side of a batch that does the work. The command-line converter runs
// each job on a thread of its own; tests play a script.
class JobRunner {
 public:
  virtual ~JobRunner() = default;
  virtual void Start(std::size_t job) = 0;
  virtual bool HasEnded(std::size_t job) = 0;
  // Shows what a running job has said so far. Only the first job not yet
  // finished is shown this way, so that nothing comes out of order.
  virtual void ShowSoFar(std::size_t job) = 0;
  // Shows the rest of what an ended job said and takes its result. Jobs are
  // finished one after another in the order of their numbers.
  virtual void Finish(std::size_t job) = 0;
  // A moment between two looks at the running jobs.
  virtual void Pause() = 0;
  virtual bool StopRequested() = 0;
};

// Runs the jobs 0 to count - 1 in that order, at most `parallel` (at least
// one) at a time; a job that ends early waits to be finished until every job
// before it is. Once a stop is requested no job starts; those running are
// waited for and finished.
void RunJobs(std::size_t count, std::size_t parallel, JobRunner& runner);

}  // namespace converter
