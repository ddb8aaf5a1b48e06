/*
 * Runs numbered jobs through a JobRunner, with a bounded number running at once. It finishes them
 * strictly in number order and pauses between polls.
 */
#include "converter/job_schedule.h"

#include <vector>

namespace converter {

void RunJobs(std::size_t count, std::size_t parallel, JobRunner& runner) {
  if (parallel == 0) parallel = 1;
  std::vector<bool> ended(count, false);
  std::size_t started = 0;   // jobs below this have been started
  std::size_t finished = 0;  // and below this finished
  std::size_t running = 0;
  for (;;) {
    const bool stopping = runner.StopRequested();
    while (!stopping && running < parallel && started < count) {
      runner.Start(started++);
      ++running;
    }
    // Only jobs from finished up to started can still be running; ended marks each job once, so
    // running drops by exactly one per job.
    for (std::size_t job = finished; job < started; ++job) {
      if (!ended[job] && runner.HasEnded(job)) {
        ended[job] = true;
        --running;
      }
    }
    while (finished < started && ended[finished]) runner.Finish(finished++);
    if (finished < started) {
      runner.ShowSoFar(finished);
      runner.Pause();
    } else if (started == count || stopping) {
      return;
    }
  }
}

}  // namespace converter
