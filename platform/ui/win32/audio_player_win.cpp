/*
 * Plays sound files through winmm's media control interface, which CreateAudioPlayer loads at run
 * time and hands to the player together with three of its functions. Each operation is a text
 * command sent to one device opened under a fixed alias. open_path_ records which file that device
 * holds, and it is empty when none is open. Play opens a file only when the path changes, closing
 * the old one first; while nothing is open, every other call does nothing or answers false or
 * zero. The player owns the library handle, so its destructor closes the device before winmm is
 * released.
 */
#include <windows.h>

#include <cwchar>
#include <utility>

#include "platform/path.h"
#include "platform/text.h"
#include "platform/ui/audio_player.h"
#include "platform/win32/scoped_handle.h"
#include "platform/win32/wide.h"

namespace platform::ui {

namespace {

// The system's media control interface, taken from winmm at run time so that
// a system without it gets no player instead of no program.
using SendStringFunction = DWORD(WINAPI*)(LPCWSTR, LPWSTR, UINT, HWND);
using ErrorStringFunction = BOOL(WINAPI*)(DWORD, LPWSTR, UINT);
using DeviceCountFunction = UINT(WINAPI*)();

// PCM WAV files go to the wave device, anything else (MP3) to the one that
// plays compressed media.
const wchar_t* DeviceType(const std::string& path) {
  // The extension is compared without regard to case, so "SONG.WAV" also goes to the wave device.
  return platform::EqualNoCase(platform::ExtensionOf(path), "wav") ? L"waveaudio" : L"mpegvideo";
}

class MciPlayer : public AudioPlayer {
 public:
  MciPlayer(platform::ScopedLibrary winmm, SendStringFunction send, ErrorStringFunction error_text,
            DeviceCountFunction output_devices)
      : winmm_(std::move(winmm)), send_(send), error_text_(error_text), output_devices_(output_devices) {}
  ~MciPlayer() override { Stop(); }

  bool Play(const std::string& path, std::string* why_not) override {
    // The device count is asked on every Play, so the check follows devices added or removed after
    // the player was made.
    if (output_devices_() == 0) {
      *why_not = "no sound output device.";
      return false;
    }
    // For the file already open, play is sent again without reopening it. A new path closes the
    // old device first, because the alias can name only one.
    if (path != open_path_) {
      Stop();
      std::wstring open =
          L"open \"" + platform::Widen(path) + L"\" type " + DeviceType(path) + L" alias voxconv_player";
      if (!Send(open, why_not)) return false;
      // open_path_ is set only after a successful open, so a failed open leaves the player closed,
      // since Stop already cleared it.
      open_path_ = path;
      // The millisecond format is what Position divides by 1000 to give seconds; a failure of this
      // command is ignored.
      Send(L"set voxconv_player time format milliseconds", nullptr);
    }
    return Send(L"play voxconv_player", why_not);
  }

  void Pause() override {
    if (!open_path_.empty()) Send(L"pause voxconv_player", nullptr);
  }

  void Stop() override {
    if (open_path_.empty()) return;
    Send(L"close voxconv_player", nullptr);
    open_path_.clear();
  }

  bool IsPlaying() override {
    std::wstring mode;
    // With nothing open, no status is asked for; any status failure also reads as not playing.
    return !open_path_.empty() && Status(L"mode", &mode) && mode == L"playing";
  }

  double Position() override {
    std::wstring position;
    if (open_path_.empty() || !Status(L"position", &position)) return 0;
    // The status answer is text: "2500" becomes 2.5 seconds, and text that is not a number gives
    // 0.
    return std::wcstod(position.c_str(), nullptr) / 1000.0;
  }

 private:
  bool Send(const std::wstring& command, std::string* why_not) {
    // No reply buffer is passed; only the error code counts.
    DWORD error = send_(command.c_str(), nullptr, 0, nullptr);
    if (error == 0) return true;
    if (why_not) {
      wchar_t text[256] = L"";
      // The buffer starts empty and holds at most 255 characters plus the terminator, so a failed
      // lookup gives an empty reason.
      error_text_(error, text, 256);
      *why_not = platform::Narrow(text);
    }
    return false;
  }

  bool Status(const wchar_t* item, std::wstring* value) {
    wchar_t text[128] = L"";
    std::wstring command = std::wstring(L"status voxconv_player ") + item;
    // Any nonzero code counts as a failure and leaves value untouched.
    if (send_(command.c_str(), text, 128, nullptr) != 0) return false;
    *value = text;
    return true;
  }

  platform::ScopedLibrary winmm_;  // let go after the device is closed
  SendStringFunction send_;
  ErrorStringFunction error_text_;
  DeviceCountFunction output_devices_;
  std::string open_path_;
};

}  // namespace

std::unique_ptr<AudioPlayer> CreateAudioPlayer() {
  // The handle is wrapped at once, so every early return below frees the library.
  platform::ScopedLibrary winmm(LoadLibraryW(L"winmm.dll"));
  if (!winmm.valid()) return nullptr;
  auto send =
      reinterpret_cast<SendStringFunction>(reinterpret_cast<void*>(GetProcAddress(winmm.get(), "mciSendStringW")));
  auto error_text = reinterpret_cast<ErrorStringFunction>(
      reinterpret_cast<void*>(GetProcAddress(winmm.get(), "mciGetErrorStringW")));
  auto output_devices = reinterpret_cast<DeviceCountFunction>(
      reinterpret_cast<void*>(GetProcAddress(winmm.get(), "waveOutGetNumDevs")));
  // All three functions must be found; if any is missing there is no player, and winmm is released
  // with the local handle.
  if (!send || !error_text || !output_devices) return nullptr;
  return std::make_unique<MciPlayer>(std::move(winmm), send, error_text, output_devices);
}

}  // namespace platform::ui
