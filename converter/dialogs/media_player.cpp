/*
 * Ties an audio player to the main dialog's controls. Create binds it to the dialog and must come
 * first, since every other call uses the dialog and audio it sets. SetPlayerFile loads or drops a
 * file and shows its name and length. Play starts a 500 ms timer, and the dialog's OnTimer passes
 * its ticks to OnTick.
 */
#include "converter/dialogs/media_player.h"

#include "converter/conversion.h"
#include "converter/duration.h"
#include "platform/file_ops.h"
#include "platform/path.h"
#include "platform/system_info.h"
#include "platform/ui/message_box.h"

namespace ui = platform::ui;

namespace converter {

bool CMediaPlayer2::Create(ui::Dialog* dialog) {
  dialog_ = dialog;
  audio_ = ui::CreateAudioPlayer();
  if (!audio_) return false;
  SetPlayerFile(std::string());
  return true;
}

std::uint32_t CMediaPlayer2::SetPlayerFile(const std::string& path) {
  // Stopping and clearing before the readability check means a failed load holds no file and shows
  // a blank name.
  audio_->Stop();
  dialog_->KillTimer(kTimer);
  file_.clear();
  duration_ = 0;
  std::uint32_t error = 0;
  if (!path.empty()) {
    if (platform::IsReadableFile(path)) {
      file_ = path;
      // The length comes from the file's content: RIFF chunks for a WAV head, otherwise the summed
      // MPEG frames.
      duration_ = PlaybackDuration(path);
    } else {
      // Read at once, before other calls can change the last error.
      error = platform::LastErrorCode();
    }
  }
  dialog_->SetItemText(kStatus, platform::FileNameOf(file_));
  ShowPosition(0);
  if (error != 0) {
    ui::ShowMessageBox(dialog_, "System Error Code :" + std::to_string(error), ui::MessageButtons::kOk,
                       ui::MessageIcon::kNone);
  }
  return error;
}

void CMediaPlayer2::OnPlay() {
  if (file_.empty()) {
    dialog_->SetItemText(kStatus, "Open a WAV or MP3 file to listen to it.");
    return;
  }
  std::string why_not;
  if (!audio_->Play(file_, &why_not)) {
    dialog_->SetItemText(kStatus, "Cannot play: " + why_not);
    return;
  }
  dialog_->SetItemText(kStatus, platform::FileNameOf(file_));
  dialog_->SetTimer(kTimer, 500);
}

void CMediaPlayer2::OnPause() {
  audio_->Pause();
  dialog_->KillTimer(kTimer);
}

void CMediaPlayer2::OnStop() {
  audio_->Stop();
  dialog_->KillTimer(kTimer);
  ShowPosition(0);
}

void CMediaPlayer2::OnTick() {
  ShowPosition(audio_->Position());
  // The timer stops itself once playback has ended, after the last position is shown.
  if (!audio_->IsPlaying()) dialog_->KillTimer(kTimer);
}

void CMediaPlayer2::ShowPosition(double seconds) {
  dialog_->SetItemText(kPosition, FormatDuration(seconds) + " / " + FormatDuration(duration_));
}

}  // namespace converter
