#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "platform/ui/dialog_template.h"

namespace platform::ui {

// Command identifiers every dialog knows: Enter without a default button and
// Escape send these.
enum : int { kIdOk = 1, kIdCancel = 2 };
// DoModal's result when the dialog could not be created.
constexpr int kDialogFailed = -1;
// The system menu's Close command.
constexpr unsigned kSysCommandClose = 0xF060;

enum class Notification { kClicked, kEditChange, kSelChange };

// Window messages a dialog can map to handler methods. The handler returns
// true when it dealt with the message, false to let the default run.
enum class Message { kTimer, kSysCommand, kPaint, kSize, kDeviceChange, kClose };
// The message's arguments as the system sends them. kTimer: w = timer id.
// kSysCommand: w = command, its low four bits the system's own. kSize: w =
// kind, l = width and height (low and high 16 bits). kDeviceChange: w =
// event, l = data. Handlers of kSysCommand and kSize take them cracked
// (MapSysCommand, MapSize).
struct MessageArgs {
  std::uintptr_t w = 0;
  std::intptr_t l = 0;
};

struct Point {
  int x = 0, y = 0;
};
struct Size {
  int cx = 0, cy = 0;
};
struct Rect {
  int left = 0, top = 0, right = 0, bottom = 0;
};

// How a window's size changed; kOther when another window was maximised or
// restored.
enum class SizeKind { kRestored, kMinimized, kMaximized, kOther };

class Dialog;

// A control of an open dialog, bound by data exchange.
class Control {
 public:
  void Bind(Dialog* dialog, int id) {
    dialog_ = dialog;
    id_ = id;
  }
  bool bound() const { return dialog_ != nullptr; }
  int id() const { return id_; }
  void Enable(bool enable);
  bool IsEnabled() const;

 protected:
  Dialog* dialog() const { return dialog_; }

 private:
  Dialog* dialog_ = nullptr;
  int id_ = 0;
};

// A drop-down list of an open dialog.
class ComboBox : public Control {
 public:
  void ResetContent();
  // Adds an entry (in its sorted place when the list is sorted); its index.
  int AddString(const std::string& text);
  void SetCurSel(int index);
  int GetCurSel() const;  // -1 when nothing is selected
  int GetCount() const;
  std::string GetLBText(int index) const;
};

// Moves values between a dialog's controls and its members in one direction:
// into the members when saving, into the controls otherwise.
class DataExchange {
 public:
  DataExchange(Dialog& dialog, bool saving) : dialog_(dialog), saving_(saving) {}
  bool saving() const { return saving_; }
  void Text(int id, std::string& value);
  void Check(int id, int& value);
  void TextLimit(int id, int characters);
  void Bind(int id, Control& control);

 private:
  Dialog& dialog_;
  bool saving_;
};

// A dialog on a template: controls, data exchange, message maps, timers,
// system menu and icon. Derived classes map their commands and messages in
// their constructors and override the virtual steps.
class Dialog {
 public:
  Dialog(const DialogTemplate& layout, Dialog* parent);
  virtual ~Dialog();
  Dialog(const Dialog&) = delete;
  Dialog& operator=(const Dialog&) = delete;

  // Runs the dialog until EndDialog; returns its code, or kDialogFailed.
  int DoModal();
  // Creates the dialog modeless; it lives until DestroyWindow.
  bool Create();
  void DestroyWindow();
  void EndDialog(int code);
  bool IsOpen() const;

  // Controls into members (save) or members into controls.
  bool UpdateData(bool save);

  std::string ItemText(int id) const;
  void SetItemText(int id, const std::string& text);
  bool ItemChecked(int id) const;
  void SetItemChecked(int id, bool checked);
  void LimitItemText(int id, int characters);
  void EnableItem(int id, bool enable);
  bool ItemEnabled(int id) const;
  // Keyboard focus to an edit box, its whole text selected and in view.
  void FocusAndSelectAll(int id);
  // Keyboard focus to a control, which becomes the dialog's current control.
  void FocusItem(int id);

  // Drop-down lists; ComboBox is the friendlier face of these.
  void ComboReset(int id);
  int ComboAdd(int id, const std::string& text);
  void ComboSelect(int id, int index);
  int ComboSelection(int id) const;
  int ComboCount(int id) const;
  std::string ComboEntry(int id, int index) const;

  std::string Caption() const;
  void SetCaption(const std::string& text);

  void SetTimer(int id, unsigned milliseconds);
  void KillTimer(int id);

  // Appends a separator and a command to the system menu.
  void AppendSystemMenuCommand(unsigned command, const std::string& text);
  // Grays or enables the system-menu item at `position` (0 = Restore, 1 Move,
  // 2 Size, 3 Minimise, 4 Maximise).
  void GraySystemMenuItem(int position, bool gray);
  // The whole dialog, background included, is drawn again.
  void Invalidate();

  // The window icon, large and small; the dialog owns it from here on.
  bool SetIconFromFile(const std::string& path);
  void SetIconFromResource(int resource_id);
  Size IconSize() const;
  // Draws the window icon during a kPaint handler.
  void PaintIcon(Point at);

  bool IsMinimized() const;
  Rect WindowRect() const;  // screen coordinates
  Size ClientSize() const;
  void MoveTo(Point top_left);

  const DialogTemplate& layout() const { return layout_; }
  Dialog* parent() const { return parent_; }

 protected:
  // After the controls exist; the initial data exchange has run.
  virtual bool OnInitDialog() { return true; }
  virtual void DoDataExchange(DataExchange&) {}
  virtual void OnOK();
  virtual void OnCancel();

  template <class D>
  void MapCommand(int id, void (D::*handler)(), Notification code = Notification::kClicked) {
    commands_[{id, code}] = [this, handler] { (static_cast<D*>(this)->*handler)(); };
  }
  template <class D>
  void MapMessage(Message message, bool (D::*handler)(const MessageArgs&)) {
    messages_[message] = [this, handler](const MessageArgs& args) {
      return (static_cast<D*>(this)->*handler)(args);
    };
  }
  // A system-menu command, without the low four bits the system uses itself.
  template <class D>
  void MapSysCommand(bool (D::*handler)(unsigned command)) {
    messages_[Message::kSysCommand] = [this, handler](const MessageArgs& args) {
      return (static_cast<D*>(this)->*handler)(SystemCommandOf(args));
    };
  }
  // A change of size, with the new size of the client area.
  template <class D>
  void MapSize(bool (D::*handler)(SizeKind kind, Size client)) {
    messages_[Message::kSize] = [this, handler](const MessageArgs& args) {
      return (static_cast<D*>(this)->*handler)(SizeKindOf(args), ClientSizeOf(args));
    };
  }

 private:
  friend class DataExchange;
  friend class DialogBackend;

  struct Window;  // the backend's side of an open dialog

  static unsigned SystemCommandOf(const MessageArgs& args);
  static SizeKind SizeKindOf(const MessageArgs& args);
  static Size ClientSizeOf(const MessageArgs& args);

  // Reached through DialogBackend only.
  bool InitDialog();
  void HandleCommand(int id, Notification code);
  bool HandleMessage(Message message, const MessageArgs& args);

  const DialogTemplate& layout_;
  Dialog* parent_;
  std::unique_ptr<Window> window_;
  std::map<std::pair<int, Notification>, std::function<void()>> commands_;
  std::map<Message, std::function<bool(const MessageArgs&)>> messages_;
};

}  // namespace platform::ui
