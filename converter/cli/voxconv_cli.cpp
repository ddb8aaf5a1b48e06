// voxconv-cli: converts voice recordings to WAV and MP3 files beside them or
// into a folder of their own, with the same child programs as the dialog
// converter, from a terminal or a script; several recordings at once, one a
// processor.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "converter/cli/terminal_ui.h"
#include "converter/conversion.h"
#include "converter/converter_texts.h"
#include "converter/duration.h"
#include "converter/helper_folder.h"
#include "converter/job_schedule.h"
#include "converter/output_clash.h"
#include "converter/recording_search.h"
#include "converter/cli/terminal_ui.h"
#include "media/mp3_encoder.h"
#include "media/wav_header.h"
#include "platform/console.h"
#include "platform/file_ops.h"
#include "platform/path.h"
#include "platform/program_arguments.h"
#include "platform/stop_signal.h"
#include "platform/system_info.h"
#include "platform/thread.h"
#include "platform/utf8_main.h"

namespace {

using platform::Outcome;

// The help speaks of the system it runs on: its paths, where the helpers
// are, and (where names can hold them) names with control characters.
#ifdef _WIN32
#define EXAMPLE_FOLDERS "%USERPROFILE%\\memos E:\\VOICE"
// Spliced into kUsageText after the example line, so the help tells where the helpers are looked
// for on the system the program was built for.
#define ABOUT_THE_RUN                                                          \
  "Every output gets its recording's modification time, and an MP3 a tag with\n" \
  "the recording's name as its title and its date. The decoder programs\n"     \
  "osprey, kestrel and merlin, and plover for MP3, are taken from the folder\n" \
  "of voxconv-cli.exe. In a console window a live line shows the running\n"     \
  "conversions with their progress and the time left; otherwise each stage\n"  \
  "is a plain line naming its recording. Every output file is printed with\n"  \
  "its duration on standard output (path, tab, h:mm:ss), every problem on\n"   \
  "standard error, in the order the recordings were named, and a last line\n"  \
  "counts the recordings converted and failed. A failed recording does not\n"  \
  "stop the others. Scratch files live in a private folder for each\n"         \
  "conversion in the temporary folder (%TEMP%) and are removed at its end.\n"
#else
// In the example line the first folder follows -o and so becomes the output folder; the second is
// the folder whose recordings are converted.
#define EXAMPLE_FOLDERS "~/memos /media/player/VOICE"
#define ABOUT_THE_RUN                                                          \
  "Every output gets its recording's modification time, and an MP3 a tag with\n" \
  "the recording's name as its title and its date. The decoder programs\n"     \
  "osprey, kestrel and merlin, and plover for MP3, are taken from the kit's\n"  \
  "program folder, ../lib/voicekit beside the folder of voxconv-cli, when\n"   \
  "installed, otherwise from voxconv-cli's own folder. On a terminal a live\n" \
  "line shows the running conversions with their progress and the time left;\n" \
  "otherwise each stage is a plain line naming its recording. Every output\n"  \
  "file is printed with its duration on standard output (path, tab, h:mm:ss;\n" \
  "a path with a line break or tab in it quoted as ls quotes it), every\n"     \
  "problem on standard error, in the order the recordings were named, and a\n" \
  "last line counts the recordings converted and failed. A failed recording\n" \
  "does not stop the others. Scratch files live in a private folder for each\n" \
  "conversion in the temporary folder and are removed at its end.\n"
#endif

// Built from adjacent string literals and the two macros; it reaches the user only through kUsage,
// in ShowUsage for --help and in UsageError after a bad command line.
const char kUsageText[] =
    "Usage: voxconv-cli [--mp3] [--no-wav] [-b N] [-r] [-o DIR] [-j N] [-q]\n"
    "                   RECORDING|FOLDER...\n"
    "\n"
    "Converts each voice recording (.act, .rcd, .rec) into a WAV file beside\n"
    "it, named after the recording (A001.act gives A001.wav), replacing a file\n"
    "of that name. A folder stands for the recordings directly inside it, in\n"
    "the order of their names.\n"
    "\n"
    "  --mp3             also make an MP3 file (A001.mp3) with plover\n"
    "  --no-wav          make no WAV file (with --mp3: the MP3 file only)\n"
    "  -b, --bitrate N   the MP3's bit rate in kbit/s: 8, 16, 24, 32, 40, 48,\n"
    "                    56 or 64 (default 32)\n"
    "  -r                take the recordings in the folders below a named\n"
    "                    folder too\n"
    "  -o, --output-dir DIR\n"
    "                    put the outputs into DIR (made when missing) instead\n"
    "                    of beside the recordings, which are then only read:\n"
    "                    a recording named on its own lands in DIR, those of a\n"
    "                    named folder keep the folders below it\n"
    "  -j N              convert N recordings at once (1 to 256; default: one\n"
    "                    for each processor)\n"
    "  -q, --quiet       print nothing but problems\n"
    "  --help            show this text\n"
    "  --version         show the kit's version (given alone)\n"
    "\n"
    "Example, a player's memos copied to the computer, dated and tagged:\n"
    "  voxconv-cli --mp3 -r -o " EXAMPLE_FOLDERS "\n"
    "\n"
    ABOUT_THE_RUN

    "\n"
    "Exit status: 0 when every recording was converted, 1 when any was not,\n"
    "2 on a wrong command line, 128 + the signal when stopped (130 for Ctrl-C):\n"
    "the running children are ended and the temporary files removed, and\n"
    "outputs already in place stay; an output is replaced only by a whole new\n"
    "file.\n";

const platform::ProgramUsage kUsage = {"voxconv-cli", kUsageText};

// ReadJobCount refuses anything above this, and its three-digit limit is enough for it.
const unsigned kMostJobs = 256;
// Pause sleeps this long on every call, so the live line is redrawn about twenty times a second at
// most.
const auto kPollInterval = std::chrono::milliseconds(50);

// Filled by ReadOptions; Utf8Main reads outcome first and uses nothing else when it has failed.
struct Options {
  bool wav = true;
  bool mp3 = false;
  bool help = false;
  bool recursive = false;
  bool quiet = false;
  unsigned jobs = 0;  // 0: one for each processor
  int bitrate_kbps = converter::kDefaultMp3BitrateKbps;
  std::string output_folder;  // empty: beside the recordings
  std::vector<std::string> names;
  Outcome outcome = Outcome::Done();  // when failed, what is wrong with the command line
};

// A bit rate the encoder keeps for the decoders' sample rate.
Outcome ReadBitrate(const std::string& text, int* bitrate) {
  // The text must equal one value's decimal form exactly, so "032" or " 32" is refused.
  const std::vector<int> allowed = media::ConstantBitrates(media::kWavSampleRate);
  for (int value : allowed) {
    if (text == std::to_string(value)) {
      *bitrate = value;
      return Outcome::Done();
    }
  }
  // The separators give, for the values 8, 16 and 24, " 8, 16 or 24": a space before the first, "
  // or " before the last, commas between.
  std::string problem = "-b " + text + ": the MP3 bit rate is one of";
  for (std::size_t i = 0; i < allowed.size(); ++i) {
    problem += (i == 0 ? " " : i + 1 == allowed.size() ? " or " : ", ") + std::to_string(allowed[i]);
  }
  return Outcome::Failed(problem + " (kbit/s)");
}

// A whole number from 1 to kMostJobs, in plain digits.
bool ReadJobCount(const std::string& text, unsigned* jobs) {
  // At most three digits keep the sum below 1000, far from overflow, before the range test; a
  // sign, a space or an empty text is refused here.
  if (text.empty() || text.size() > 3 || text.find_first_not_of("0123456789") != std::string::npos) return false;
  *jobs = 0;
  for (char digit : text) *jobs = *jobs * 10 + static_cast<unsigned>(digit - '0');
  // "000" gives 0 and "300" gives 300, both refused; "007" is accepted as 7.
  return *jobs >= 1 && *jobs <= kMostJobs;
}

// The arguments are taken in order, and the first problem is the one reported; the list given to
// ReadProgramArguments names the options that take a value.
Options ReadOptions(int argc, char** argv) {
  Options options;
  bool bitrate_given = false;
  const platform::ProgramArguments arguments =
      platform::ReadProgramArguments(argc, argv, {"-j", "-b", "--bitrate", "-o", "--output-dir"});
  // A problem found while splitting the command line is kept, and the loop below then stops before
  // its first argument.
  options.outcome = arguments.outcome;
  for (const platform::ProgramArgument& argument : arguments.arguments) {
    if (!options.outcome.ok) break;
    if (!argument.is_option) {
      // The name is still stored, but the failed outcome ends the loop at the next argument.
      if (argument.text.empty()) options.outcome = Outcome::Failed("an empty name ('') names no recording");
      options.names.push_back(argument.text);
    } else if (argument.text == "--mp3") {
      options.mp3 = true;
    } else if (argument.text == "--no-wav") {
      options.wav = false;
    } else if (argument.text == "-r") {
      options.recursive = true;
    } else if (argument.text == "-j") {
      // On a refusal options.jobs may hold the refused number; the failed outcome keeps Utf8Main
      // from using it.
      if (!ReadJobCount(argument.value, &options.jobs)) {
        options.outcome = Outcome::Failed("-j " + argument.value +
                                          ": the number of recordings at once is a number from 1 to " +
                                          std::to_string(kMostJobs));
      }
    } else if (argument.text == "-b" || argument.text == "--bitrate") {
      // An ok outcome here replaces the earlier ok one; bitrate_given feeds the "-b needs --mp3"
      // check after the loop.
      options.outcome = ReadBitrate(argument.value, &options.bitrate_kbps);
      bitrate_given = true;
    } else if (argument.text == "-o" || argument.text == "--output-dir") {
      // The duplicate test works because the first -o has already filled output_folder; when both
      // tests fail, the second message is the one kept.
      if (argument.value.empty()) options.outcome = Outcome::Failed(argument.text + " needs a folder");
      // A second folder would silently win over the first.
      if (!options.output_folder.empty()) options.outcome = Outcome::Failed("-o is given once: one output folder");
      options.output_folder = argument.value;
    } else if (argument.text == "-q" || argument.text == "--quiet") {
      options.quiet = true;
    } else if (argument.text == "--help" || argument.text == "-h") {
      options.help = true;
    } else if (argument.text == "--version") {
      // Utf8Main answers AsksForVersion before the options are read, so --version met here is
      // refused.
      options.outcome = Outcome::Failed("--version is given alone");
    } else {
      options.outcome = Outcome::Failed("unknown option " + argument.text);
    }
  }
  // With --help the checks below are skipped, so "--help" alone needs no recording.
  if (!options.outcome.ok || options.help) return options;
  // Only the first of these three checks that fails is reported.
  if (options.names.empty()) options.outcome = Outcome::Failed("no recording named");
  else if (!options.wav && !options.mp3) options.outcome = Outcome::Failed("--no-wav needs --mp3");
  else if (bitrate_given && !options.mp3) options.outcome = Outcome::Failed("-b needs --mp3");
  return options;
}

// One piece of the run's work, with what it has to show.
struct Job {
  // ui is built on log, so log has to be declared before ui for the reference to point at a
  // constructed log.
  Job(const converter::ListedItem& listed, converter::StageDisplay stages) : item(listed), ui(log, listed.path, stages) {}

  converter::ListedItem item;
  std::string output_folder;  // empty: beside the recording
  // Stays 0 for folders and when FileSize fails; such a job adds nothing to the estimate.
  std::uint64_t bytes = 0;    // of the recording, the measure of its work
  std::string refusal;  // why the recording is not converted, found before any work
  converter::JobLog log;
  converter::TerminalConversionUi ui;
  // Read on the main thread only after log.ended() or Join, so the write is seen by then.
  bool converted = false;  // set by the job's thread before its log ends
  // counts() reports any recording whose job never got here as not started.
  bool finished = false;   // its result taken
  // Joined in Finish; when it cannot start, Start runs the conversion on the calling thread.
  platform::Thread thread;
};

// Runs the jobs on threads of their own and prints what they have to say in
// their order.
class Batch : public converter::JobRunner {
 public:
  // Holds references only, so the jobs, options, setup, texts, launcher and screen must outlive
  // the Batch; converter::RunJobs drives it through the JobRunner calls.
  Batch(std::vector<std::unique_ptr<Job>>& jobs, const Options& options, const converter::ConverterSetup& setup,
        const converter::ConverterTexts& texts, platform::ProcessLauncher& launcher, converter::TerminalScreen& screen)
      : jobs_(jobs), options_(options), setup_(setup), texts_(texts), launcher_(launcher), screen_(screen) {}

  // The index goes on running_ first so that HasEnded can take it off; a folder item or a refused
  // recording writes its message and ends its log without a thread.
  void Start(std::size_t index) override {
    Job& job = *jobs_[index];
    running_.push_back(index);
    if (job.item.kind != converter::ListedItem::Kind::kRecording || !job.refusal.empty()) {
      TellInstead(job);
      job.log.End();
    } else if (!job.thread.Start([this, &job] { Convert(job); })) {
      Convert(job);  // no thread to spare: here and now
    }
  }

  // Called until the job's log has ended; the end is then counted once and the time-left estimate
  // is made afresh from the time since started_ and the bytes of the ended jobs against the total.
  bool HasEnded(std::size_t index) override {
    if (!jobs_[index]->log.ended()) return false;
    // Start put the index on running_, so find meets it here.
    running_.erase(std::find(running_.begin(), running_.end(), index));
    ++ended_;
    done_bytes_ += jobs_[index]->bytes;
    last_end_ = std::chrono::steady_clock::now();
    estimate_ = converter::EstimateTimeLeft(last_end_ - started_, done_bytes_, total_bytes_);
    return true;
  }

  void ShowSoFar(std::size_t index) override { screen_.Print(jobs_[index]->log); }

  // The thread is joined before converted is read, so the job's last writes are complete.
  void Finish(std::size_t index) override {
    Job& job = *jobs_[index];
    job.thread.Join();
    // The outputs are in place all the same: a list that cannot be written
    // (a full disk, a closed pipe) is one failure of the run, told once.
    if (!screen_.Print(job.log) && !list_failed_) {
      list_failed_ = true;
      // The message goes into the same job's log and is printed with a second Print, so it appears
      // at that job's place in the order.
      job.ui.ShowMessage("cannot write the list of outputs: " + platform::ErrorMessageText(platform::LastErrorCode()),
                         converter::MessageIcon::kError);
      screen_.Print(job.log);
    }
    // A folder without recordings counts as converted, so only refused, failed or stopped
    // recordings and unreadable folders make the run end with status 1.
    if (!job.converted) all_converted_ = false;
    Count(job);
  }

  // Sleeps before anything else, so without a live line a call is only the poll delay.
  void Pause() override {
    std::this_thread::sleep_for(kPollInterval);
    if (!screen_.live()) return;
    // One row for each running job, in the order they started, with the file name and the job's
    // current status.
    std::vector<converter::RunningJob> running;
    for (std::size_t index : running_) {
      running.push_back(
          {converter::QuotedPath(platform::FileNameOf(jobs_[index]->item.path)), jobs_[index]->log.status()});
    }
    // The estimate made when a recording last ended, counting down since.
    const auto now = std::chrono::steady_clock::now();
    std::optional<std::chrono::seconds> left;
    // estimate_ is empty until a job has ended, and stays so when EstimateTimeLeft gives none;
    // then the line shows no time left.
    if (estimate_) {
      // An estimate of 90 s made 30 s ago shows 60 s; 100 s later it shows 0, never a negative
      // time.
      left = std::max(std::chrono::seconds(0),
                      *estimate_ - std::chrono::duration_cast<std::chrono::seconds>(now - last_end_));
    }
    // The width is that of stderr, the stream the live line is drawn on.
    screen_.DrawStatus(converter::StatusLineText(ended_, jobs_.size(), left, running, now,
                                                 static_cast<std::size_t>(platform::TerminalColumns(stderr))));
  }

  bool StopRequested() override { return platform::StopSignal() != 0; }

  bool all_converted() const { return all_converted_; }
  bool list_failed() const { return list_failed_; }

  // What the run did, the recordings it never came to included.
  converter::RunCounts counts() const {
    // counts_ is copied, so this can be called more than once without counting the unfinished
    // recordings twice.
    converter::RunCounts counts = counts_;
    for (const std::unique_ptr<Job>& job : jobs_) {
      if (!job->finished && job->item.kind == converter::ListedItem::Kind::kRecording) ++counts.not_started;
    }
    return counts;
  }

 private:
  // The branches run in order: a converted recording is never taken for a refused one, and items
  // that are neither recordings nor unreadable folders are not counted.
  void Count(Job& job) {
    using Kind = converter::ListedItem::Kind;
    job.finished = true;
    if (job.item.kind == Kind::kUnreadableFolder) {
      ++counts_.unreadable_folders;
    } else if (job.item.kind != Kind::kRecording) {
      return;
    } else if (job.converted) {
      ++counts_.converted;
    } else if (!job.refusal.empty()) {
      ++counts_.clashing;
    } else if (StopRequested()) {
      ++counts_.not_started;
    } else {
      ++counts_.failed;
    }
  }

  // What a job that converts nothing says in its place.
  void TellInstead(Job& job) {
    using Kind = converter::ListedItem::Kind;
    // Only a folder without recordings counts as done; an unreadable folder or a refused recording
    // leaves converted false and fails the run.
    job.converted = job.item.kind == Kind::kFolderWithoutRecordings;
    if (!job.refusal.empty()) {
      job.ui.ShowMessage(job.refusal, converter::MessageIcon::kError);
    } else if (job.item.kind == Kind::kUnreadableFolder) {
      job.ui.ShowMessage("cannot read the folder: " + platform::ErrorMessageText(job.item.error_code),
                         converter::MessageIcon::kError);
    } else {
      // An empty folder is told without the error icon, matching its counting as converted.
      job.ui.ShowMessage(options_.recursive ? "no recordings in it or below it" : "no recordings in it",
                         converter::MessageIcon::kNone);
    }
  }

  // Converts one recording with its own converter, which keeps its scratch
  // files in a folder of its own; runs on the job's thread.
  void Convert(Job& job) {
    // The recording is tested for reading first; its error shows the system's text alone, the
    // job's ui having been built with the recording's path.
    if (!platform::IsReadableFile(job.item.path)) {
      job.ui.ShowMessage(platform::ErrorMessageText(platform::LastErrorCode()), converter::MessageIcon::kError);
    } else {
      job.converted = ConvertRecording(job);
    }
    // Ending the log comes last: HasEnded watches it, and Finish then reads converted.
    job.log.End();
  }

  // True when every requested output was made.
  bool ConvertRecording(Job& job) {
    // A copy for this job, so its output folder never touches the shared setup; with no temporary
    // folder set, each Converter makes its own scratch folder and removes it when it is destroyed
    // at the end of this method.
    converter::ConverterSetup setup = setup_;
    setup.output_folder = job.output_folder;
    converter::Converter converter(setup, texts_, job.ui, launcher_);
    const converter::ConversionOutcome outcome = converter.ConvertRecording(job.item.path);
    const converter::ConversionOutput& made = converter.output();
    // skipped_bytes is the trailing part of an extracted recording that makes no whole block, as
    // RunPipeline found it.
    if (made.skipped_bytes != 0) {
      job.ui.ShowMessage("the last " + std::to_string(made.skipped_bytes) +
                             " bytes make no whole block and were not converted",
                         converter::MessageIcon::kNone);
    }
    // What went into place is listed, also when a stop came after it.
    if (!options_.quiet) {
      // A path is non-empty only for an output that went into place; the WAV's duration is
      // measured from the placed file, while made.duration is the one RunPipeline set, the MP3's
      // own when one was made.
      if (!made.wav_path.empty()) {
        job.log.Add(converter::JobLog::Stream::kOutputs,
                    converter::OutputListLine(made.wav_path, converter::MeasureDuration(made.wav_path)));
      }
      if (!made.mp3_path.empty()) {
        job.log.Add(converter::JobLog::Stream::kOutputs, converter::OutputListLine(made.mp3_path, made.duration));
      }
    }
    // A stop or a missing MP3 makes the recording unconverted even when a WAV is listed above.
    return outcome == converter::ConversionOutcome::kConverted;
  }

  std::vector<std::unique_ptr<Job>>& jobs_;
  const Options& options_;
  const converter::ConverterSetup& setup_;
  const converter::ConverterTexts& texts_;
  platform::ProcessLauncher& launcher_;
  converter::TerminalScreen& screen_;
  std::vector<std::size_t> running_;  // started, not yet seen to end
  // Jobs seen to end, shown on the live line against the number of jobs.
  std::size_t ended_ = 0;
  bool all_converted_ = true;
  // Set at the first failed write, so the message is given once in the whole run.
  bool list_failed_ = false;
  converter::RunCounts counts_;
  // Set when the Batch is made, so the estimate counts the elapsed time from just before RunJobs.
  const std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();
  // Initialized after jobs_, which is declared earlier, so the vector is already bound when
  // TotalBytes reads it.
  std::uint64_t total_bytes_ = TotalBytes(jobs_);
  std::uint64_t done_bytes_ = 0;  // of the recordings ended
  // Only read while estimate_ holds a value, and both are set together in HasEnded.
  std::chrono::steady_clock::time_point last_end_;
  std::optional<std::chrono::seconds> estimate_;  // of the time left when a recording last ended

  static std::uint64_t TotalBytes(const std::vector<std::unique_ptr<Job>>& jobs) {
    std::uint64_t total = 0;
    for (const std::unique_ptr<Job>& job : jobs) total += job->bytes;
    return total;
  }
};

}  // namespace

// A version request is answered before the console is set up or any option read; stop signals are
// caught only once the command line is accepted.
int Utf8Main(int argc, char** argv) {
  if (platform::AsksForVersion(argc, argv)) return platform::ShowVersion("voxconv-cli");
  platform::UseUtf8Console();
  const Options options = ReadOptions(argc, argv);
  if (!options.outcome.ok) return platform::UsageError(kUsage, options.outcome.error);
  if (options.help) return platform::ShowUsage(kUsage);
  platform::CatchStopSignals();

  // The live line needs a terminal on stderr and no --quiet; quiet shows no stages, and otherwise
  // each stage is a plain line.
  const bool live = !options.quiet && platform::IsTerminal(stderr);
  const converter::StageDisplay stages = live             ? converter::StageDisplay::kLiveLine
                                         : options.quiet ? converter::StageDisplay::kNone
                                                         : converter::StageDisplay::kPlainLines;
  converter::TerminalScreen screen(stdout, stderr, live);
  const std::string program_folder = platform::ProgramFolder();
  // The texts are the dialog converter's, from its ini file when there is one.
  const converter::ConverterTexts texts = converter::LoadConverterTexts(
      platform::DefaultLanguageId(), converter::IniPathForProgram(converter::Converter::ProgramInFolder(
                                         program_folder, "voxconv")));

  converter::ConverterSetup setup;  // no temporary folder: each converter makes its own
  // child_folder is the same folder, so ChildReason can strip the program path the children print
  // before their messages.
  setup.program_folder = converter::HelperFolder(program_folder);
  setup.child_folder = setup.program_folder;
  setup.wav_output = options.wav;
  setup.mp3_output = options.mp3;
  // The children's output goes to a file in the scratch folder, read for their progress and for
  // the last line of a failure.
  setup.keep_child_messages = true;
  setup.mp3_bitrate_kbps = options.bitrate_kbps;
  // Each output gets the recording's modification time, and EncoderOptions then adds a title and
  // date tag to the MP3.
  setup.dated_outputs = true;
  platform::ProcessLauncher& launcher = platform::SystemProcessLauncher(platform::ChildOutput::kDiscard);
  {
    // A converter with no recording checks the helper programs before any job starts; it makes no
    // scratch folder, and its messages are printed at once.
    converter::JobLog log;
    converter::TerminalConversionUi ui(log, std::string(), stages);
    converter::Converter check(setup, texts, ui, launcher);
    // CheckDecoderPrograms stops at the first missing program; plover is checked only when an MP3
    // is wanted.
    const bool found = check.CheckDecoderPrograms() && (!options.mp3 || check.CheckProgram("plover"));
    screen.Print(log);
    if (!found) return 1;
  }

  // The items keep the order of the names given, folders expanded in the order of their names, so
  // the printed results follow that order.
  const std::vector<converter::ListedItem> listed =
      converter::ListRecordings(options.names, options.recursive, converter::SystemFolderReader());
  // Every recording of the run is given to the clash finder, so two that would write the same
  // output are both seen.
  std::vector<std::string> all_recordings;
  for (const converter::ListedItem& item : listed) {
    if (item.kind == converter::ListedItem::Kind::kRecording) all_recordings.push_back(item.path);
  }
  std::vector<std::unique_ptr<Job>> jobs;
  converter::OutputClashFinder clashes(all_recordings, {options.wav, options.mp3});
  for (const converter::ListedItem& item : listed) {
    // Every item gets a job, folders and stopped checks too, so indexes into jobs match listed.
    jobs.push_back(std::make_unique<Job>(item, stages));
    // A stop ends the check of a large folder at once; the rest are counted
    // as not converted.
    if (item.kind != converter::ListedItem::Kind::kRecording || platform::StopSignal() != 0) continue;
    Job& job = *jobs.back();
    // A recording named alone lands in DIR; for one found as memos/sub/A001.act under a named
    // folder memos, with subfolder sub, the base becomes DIR/sub/A001.
    if (!options.output_folder.empty()) {
      job.output_folder = item.subfolder.empty() ? options.output_folder
                                                 : platform::JoinPath(options.output_folder, item.subfolder);
    }
    // A size that cannot be read leaves bytes at 0; the conversion then reports the problem
    // itself.
    platform::FileSize(item.path, &job.bytes);
    // An empty refusal lets the job convert; any other text is shown by TellInstead in its place.
    job.refusal =
        converter::RefusalText(clashes.Check(item.path, converter::OutputBase(item.path, job.output_folder)));
  }

  Batch batch(jobs, options, setup, texts, launcher, screen);
  // Without -j, one recording at a time for each processor.
  converter::RunJobs(jobs.size(), options.jobs != 0 ? options.jobs : platform::ProcessorCount(), batch);
  // The live line is cleared first so that the summary stands on a line of its own.
  screen.ClearStatus();
  if (!options.quiet) std::fprintf(stderr, "voxconv-cli: %s\n", converter::SummaryText(batch.counts()).c_str());

  // A stop wins over every other result: for SIGINT, signal 2, the status is 130.
  if (platform::StopSignal() != 0) return 128 + platform::StopSignal();
  // A failed write of the list has been told where it happened.
  if (batch.list_failed() || std::fflush(stdout) != 0 || std::ferror(stdout)) return 1;
  // Status 0 only when every finished job reported its item converted.
  return batch.all_converted() ? 0 : 1;
}
