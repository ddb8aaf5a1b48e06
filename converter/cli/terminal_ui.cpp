/*
 * Gives the command-line converter its terminal. TerminalConversionUi, called on a conversion's
 * own thread, turns its messages and stages into lines and a Status in a JobLog, whose mutex lets
 * that thread and the printing thread share them. TerminalScreen takes the lines with TakeLines
 * and prints them, clearing the live status line first; StatusLineText builds that line from each
 * running job's Status. ChildProgressPercent reads a child's progress from the last bytes of its
 * messages file, and QuotedPath keeps control characters in names from reaching the terminal raw.
 */
#include "converter/cli/terminal_ui.h"

#include <algorithm>
#include <cstdlib>

#include "converter/conversion.h"
#include "platform/file_open.h"
#include "platform/file_ops.h"
#include "platform/scoped_file.h"
#include "platform/stop_signal.h"
#include "platform/system_info.h"
#include "platform/terminal_text.h"
#include "platform/text.h"

namespace converter {

namespace {

// The spinner moves on every 100 ms, through four characters.
const auto kSpinnerStep = std::chrono::milliseconds(100);

// Bytes below 0x20 and DEL; through the unsigned cast, bytes from 0x80 up, as in UTF-8 names, are
// not control characters.
bool IsControl(char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }

// The last bytes of a file (empty when it cannot be read).
std::string FileEnd(const std::string& path) {
  // Reads at most the last 64 bytes, from the start when the file is no longer than that.
  const std::int64_t kTail = 64;
  platform::ScopedFile file(platform::OpenFile(path, "rb"));
  std::uint64_t size = 0;
  if (!file || !platform::FileSize(path, &size)) return std::string();
  if (size > static_cast<std::uint64_t>(kTail)) platform::SeekStream(file.get(), static_cast<std::int64_t>(size) - kTail, SEEK_SET);
  char buffer[kTail];
  return std::string(buffer, std::fread(buffer, 1, sizeof buffer, file.get()));
}

// A known percent shows as "37%"; otherwise a spinner and the whole seconds in the stage: 1.25 s
// elapsed is 12 steps, 12 % 4 = 0, so "| 1 s".
std::string Indicator(const JobLog::Status& status, std::chrono::steady_clock::time_point now) {
  if (status.percent >= 0) return std::to_string(status.percent) + "%";
  static const char kSpinner[] = {'|', '/', '-', '\\'};
  const auto elapsed = now - status.since;
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(elapsed).count();
  return std::string(1, kSpinner[(elapsed / kSpinnerStep) % 4]) + " " + std::to_string(seconds) + " s";
}

}  // namespace

// Every member locks the mutex, since the conversion's thread adds while the printing thread takes
// and reads.
void JobLog::Add(Stream stream, const std::string& text) {
  platform::MutexLock lock(mutex_);
  lines_.push_back({stream, text});
}

// Resets since, so the spinner and its seconds start again with each stage.
void JobLog::SetStage(const std::string& stage, int percent) {
  platform::MutexLock lock(mutex_);
  status_.stage = stage;
  status_.percent = percent;
  status_.since = std::chrono::steady_clock::now();
}

void JobLog::SetPercent(int percent) {
  platform::MutexLock lock(mutex_);
  status_.percent = percent;
}

void JobLog::ClearStage() { SetStage(std::string(), -1); }

void JobLog::End() {
  platform::MutexLock lock(mutex_);
  ended_ = true;
}

// The swap leaves lines_ empty, so each line is handed out once.
std::vector<JobLog::Line> JobLog::TakeLines() {
  platform::MutexLock lock(mutex_);
  std::vector<Line> taken;
  taken.swap(lines_);
  return taken;
}

JobLog::Status JobLog::status() const {
  platform::MutexLock lock(mutex_);
  return status_;
}

bool JobLog::ended() const {
  platform::MutexLock lock(mutex_);
  return ended_;
}

TerminalConversionUi::TerminalConversionUi(JobLog& log, const std::string& subject, StageDisplay stages)
    : log_(log), subject_(subject), stages_(stages) {}

// A text that begins with the subject has it replaced by its quoted form; any other text gets ": "
// after the subject. With subject a.rec, "disk full" and an error icon give "voxconv-cli: error:
// a.rec: disk full". Any icon but kNone counts as an error.
void TerminalConversionUi::ShowMessage(const std::string& text, MessageIcon icon) {
  const char* prefix = icon == MessageIcon::kNone ? "" : "error: ";
  std::string rest = text;
  if (!subject_.empty() && text.compare(0, subject_.size(), subject_) == 0) rest.erase(0, subject_.size());
  else if (!subject_.empty()) rest = ": " + text;
  // Control characters never reach the terminal raw: the recording is quoted
  // as in the list of outputs, any other name in the text shows them as '?'.
  // A message about no recording (a missing program) keeps its line breaks.
  std::replace_if(rest.begin(), rest.end(), [this](char c) { return IsControl(c) && (c != '\n' || !subject_.empty()); },
                  '?');
  log_.Add(JobLog::Stream::kMessages, std::string("voxconv-cli: ") + prefix + QuotedPath(subject_) + rest);
}

// The dialog text and icon are dropped; the reason always shows as an error.
void TerminalConversionUi::ShowFailure(const std::string&, MessageIcon, const std::string& reason) {
  ShowMessage(reason, MessageIcon::kError);
}

bool TerminalConversionUi::StopRequested() { return platform::StopSignal() != 0; }

// The trimmed text always becomes the log's stage; only kPlainLines also prints it as a line, led
// by the quoted recording when there is one.
void TerminalConversionUi::StartStage(const std::string& stage_text, int percent) {
  const std::string stage = platform::Trim(stage_text);
  log_.SetStage(stage, percent);
  if (stages_ == StageDisplay::kPlainLines) {
    log_.Add(JobLog::Stream::kMessages, subject_.empty() ? stage : QuotedPath(subject_) + ": " + stage);
  }
}

void TerminalConversionUi::BeginExtraction(const std::string& stage_text) { StartStage(stage_text, 0); }

// 250 of 1000 blocks gives 25%; a total of zero leaves the percent as it is.
void TerminalConversionUi::ShowExtractionProgress(std::int64_t blocks_done, std::int64_t blocks_total) {
  if (blocks_total > 0) log_.SetPercent(static_cast<int>(blocks_done * 100 / blocks_total));
}

void TerminalConversionUi::EndExtraction() { log_.ClearStage(); }

void TerminalConversionUi::WatchChildProgress(const std::string& messages_path, std::uint64_t total_frames) {
  watched_path_ = messages_path;
  watched_frames_ = total_frames;
}

std::uint32_t TerminalConversionUi::WaitForChild(const std::string& stage_text, platform::Process& child) {
  StartStage(stage_text, watched_path_.empty() ? -1 : 0);
  // The check handed to WaitForExitCode reads the tail of the messages file, updates the percent
  // when a counter is found, and returns whether the run should stop.
  const std::uint32_t exit_code = WaitForExitCode(child, [this] {
    if (!watched_path_.empty()) {
      const int percent = ChildProgressPercent(FileEnd(watched_path_), watched_frames_);
      if (percent >= 0) log_.SetPercent(percent);
    }
    return StopRequested();
  });
  // Cleared so a later child is watched only if WatchChildProgress is called for it again.
  watched_path_.clear();
  log_.ClearStage();
  return exit_code;
}

// Takes the piece between the last two line ends, since text after the last one may still be
// growing. For "Frame =120\rFrame =130\rFrame =1" the piece is "Frame =130", 13% of 1000 frames; "
// 45%\r" gives 45. A trailing '%' is checked first, and results are capped at 99, so "100%" gives
// 99.
int ChildProgressPercent(const std::string& messages_end, std::uint64_t total_frames) {
  // The last piece that a carriage return or line end closes is whole.
  const std::string::size_type close = messages_end.find_last_of("\r\n");
  if (close == std::string::npos || close == 0) return -1;
  const std::string::size_type before = messages_end.find_last_of("\r\n", close - 1);
  const std::string::size_type open = before == std::string::npos ? 0 : before + 1;
  const std::string piece = messages_end.substr(open, close - open);
  std::uint64_t percent = 0;
  if (piece.size() > 1 && piece.back() == '%') {
    // Digits are taken back from the character before '%'; the first non-digit ends them.
    const std::string::size_type blank = piece.find_last_not_of("0123456789", piece.size() - 2);
    percent = std::strtoull(piece.c_str() + (blank == std::string::npos ? 0 : blank + 1), nullptr, 10);
  } else if (piece.compare(0, 7, "Frame =") == 0 && total_frames > 0) {
    percent = std::strtoull(piece.c_str() + 7, nullptr, 10) * 100 / total_frames;
  } else {
    return -1;
  }
  return static_cast<int>(std::min<std::uint64_t>(99, percent));
}

// Tries twice: first each job may use the whole room; when the line is too long, each job gets an
// equal share with its stage text cut or dropped, and that second line is cut to the room.
std::string StatusLineText(std::size_t ended, std::size_t total, std::optional<std::chrono::seconds> time_left,
                           const std::vector<RunningJob>& running, std::chrono::steady_clock::time_point now,
                           std::size_t columns) {
  const std::string head = "[" + std::to_string(ended) + "/" + std::to_string(total) +
                           (time_left ? ", " + FormatDuration(static_cast<double>(time_left->count())) + " left" : "") +
                           "]";
  const std::string separator = " | ";
  // The last column stays free: a line that fills it wraps on some terminals.
  const std::size_t room = columns > 1 ? columns - 1 : 1;
  std::size_t share = room;  // for each job: all of it while everything fits
  for (int attempt = 0; attempt < 2; ++attempt) {
    std::string line = head;
    for (std::size_t i = 0; i < running.size(); ++i) {
      const JobLog::Status& status = running[i].status;
      // Between two stages there is nothing to show but the name.
      const std::string indicator = status.stage.empty() ? std::string() : " " + Indicator(status, now);
      // The name, 2 columns for ": ", and the indicator: the parts a job keeps even when its stage
      // text goes.
      const std::size_t fixed = platform::TextColumns(running[i].name) + 2 + platform::TextColumns(indicator);
      // A stage text cut to a few letters says nothing.
      const std::size_t kShortestStage = 8;
      const std::string stage =
          fixed + kShortestStage <= share ? platform::CutToColumns(status.stage, share - fixed) : std::string();
      line += (i == 0 ? " " : separator) + running[i].name + (stage.empty() ? "" : ": " + stage) + indicator;
    }
    if (attempt == 1 || platform::TextColumns(line) <= room || running.empty())
      return platform::CutToColumns(line, room);
    // Too long: each job gets an equal share, its stage text cut to fit.
    const std::size_t taken = platform::TextColumns(head) + 1 + separator.size() * (running.size() - 1);
    share = room > taken ? (room - taken) / running.size() : 0;
  }
  return head;  // not reached
}

// Scales the time so far by the bytes left over the bytes done: 10 s for 200 of 1000 MB gives 10 ×
// 800 / 200 = 40 s, the 0.5 rounding to the nearest second. A total below the bytes done gives
// none.
std::optional<std::chrono::seconds> EstimateTimeLeft(std::chrono::steady_clock::duration elapsed,
                                                     std::uint64_t done_bytes, std::uint64_t total_bytes) {
  const auto kFirstGuess = std::chrono::seconds(3);
  if (elapsed < kFirstGuess || done_bytes == 0 || total_bytes < done_bytes) return std::nullopt;
  const double seconds = std::chrono::duration<double>(elapsed).count();
  return std::chrono::seconds(static_cast<std::int64_t>(
      seconds * static_cast<double>(total_bytes - done_bytes) / static_cast<double>(done_bytes) + 0.5));
}

// Without control characters a path comes back as it is, quotes included. Otherwise plain runs go
// between quotes and each control character or quote stands alone: "a\nb.wav" becomes
// 'a'$'\n''b.wav'.
std::string QuotedPath(const std::string& path) {
  if (std::none_of(path.begin(), path.end(), IsControl)) return path;
  // Quoted runs in '...', a quote as \', a control character as $'\n'.
  std::string quoted_path;
  bool quoted = false;
  for (char c : path) {
    const unsigned char byte = static_cast<unsigned char>(c);
    if (IsControl(c) || c == '\'') {
      if (quoted) quoted_path += '\'';
      quoted = false;
      if (c == '\'') {
        quoted_path += "\\'";
      } else {
        static const char kNamed[] = "abtnvfr";  // \a (7) to \r (13)
        char escape[8];
        // Other control bytes go in octal, 0x1B as \033.
        if (byte >= 7 && byte <= 13) std::snprintf(escape, sizeof escape, "\\%c", kNamed[byte - 7]);
        else std::snprintf(escape, sizeof escape, "\\%03o", byte);
        quoted_path += std::string("$'") + escape + "'";
      }
    } else {
      if (!quoted) quoted_path += '\'';
      quoted = true;
      quoted_path += c;
    }
  }
  if (quoted) quoted_path += '\'';
  return quoted_path;
}

std::string OutputListLine(const std::string& path, double seconds) {
  return QuotedPath(path) + "\t" + FormatDuration(seconds);
}

// The converted count always shows, the others only when nonzero: 1 converted and 2 failed give "1
// recording converted, 2 failed".
std::string SummaryText(const RunCounts& counts) {
  std::string text = std::to_string(counts.converted) + (counts.converted == 1 ? " recording" : " recordings") +
                     " converted";
  if (counts.failed > 0) text += ", " + std::to_string(counts.failed) + " failed";
  if (counts.clashing > 0) {
    text += ", " + std::to_string(counts.clashing) + " skipped: their outputs clash with other recordings'";
  }
  if (counts.not_started > 0) {
    text += ", " + std::to_string(counts.not_started) + " not converted: the run was stopped";
  }
  if (counts.unreadable_folders > 0) {
    text += ", " + std::to_string(counts.unreadable_folders) +
            (counts.unreadable_folders == 1 ? " folder" : " folders") + " could not be read";
  }
  return text;
}

TerminalScreen::TerminalScreen(std::FILE* outputs, std::FILE* messages, bool live)
    : outputs_(outputs), messages_(messages), live_(live) {}

// The status line is cleared before any line prints, so lines never land in it. Only a failed
// flush of the outputs counts, and only the first one's error code is kept.
bool TerminalScreen::Print(JobLog& log) {
  const std::vector<JobLog::Line> lines = log.TakeLines();
  if (lines.empty()) return true;
  ClearStatus();
  bool written = true;
  std::uint32_t error_code = 0;
  for (const JobLog::Line& line : lines) {
    std::FILE* stream = line.stream == JobLog::Stream::kOutputs ? outputs_ : messages_;
    std::fprintf(stream, "%s\n", line.text.c_str());
    if (std::fflush(stream) != 0 && stream == outputs_ && written) {
      written = false;
      error_code = platform::LastErrorCode();
    }
  }
  // The reason of the failed write, for the caller to tell.
  if (!written) platform::SetLastErrorCode(error_code);
  return written;
}

// The width is kept at least 1 so that ClearStatus, which does nothing at 0, still wipes a line
// drawn from empty text.
void TerminalScreen::DrawStatus(const std::string& text) {
  if (!live_) return;
  std::fputs(platform::LineRewrite(text, status_width_).c_str(), messages_);
  std::fflush(messages_);
  const std::size_t width = platform::TextColumns(text);
  status_width_ = width > 0 ? width : 1;
}

void TerminalScreen::ClearStatus() {
  if (status_width_ == 0) return;
  // Spaces of the drawn width between two carriage returns overwrite the line and leave the cursor
  // at its start.
  std::fprintf(messages_, "\r%s\r", std::string(status_width_, ' ').c_str());
  std::fflush(messages_);
  status_width_ = 0;
}

}  // namespace converter
