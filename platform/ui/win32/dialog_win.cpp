/*
 * Builds each Dialog as a real Windows dialog from its C++ layout. TemplateWriter turns the
 * DialogTemplate into an in-memory DLGTEMPLATE, which DoModal or Create hands to the system with
 * DialogProc and the Dialog's address. At WM_INITDIALOG, DialogProc stores that address in the
 * window's user slot and records the handle in the Dialog's Window. From then on it turns window
 * messages into the backend's commands and messages. Most other members are direct calls on
 * window_->hwnd and its controls, so they need the window open. A modal Window lives only for the
 * DoModal call; a modeless one lives until DestroyWindow.
 */
#include <windows.h>

#include <vector>

#include "platform/ui/win32/dialog_window.h"
#include "platform/win32/wide.h"

namespace platform::ui {

namespace {

// An in-memory dialog template (DLGTEMPLATE and its items) built from the
// C++ declaration, so that no resource compiler is needed for layouts.
class TemplateWriter {
 public:
  // Words are written in DLGTEMPLATE order: style, extended style, item count, x, y, cx and cy.
  // Then come the menu, class and title arrays and, because of DS_SETFONT, the point size and face
  // name.
  explicit TemplateWriter(const DialogTemplate& layout) {
    DWORD style = DS_SETFONT | DS_CENTER | WS_POPUP;
    if (layout.style & kDialogCaption) style |= WS_CAPTION;
    if (layout.style & kDialogSystemMenu) style |= WS_SYSMENU;
    if (layout.style & kDialogModalFrame) style |= DS_MODALFRAME;
    if (layout.style & kDialogVisible) style |= WS_VISIBLE;
    if (layout.style & kDialogMinimizeBox) style |= WS_MINIMIZEBOX;
    Dword(style);
    // WS_EX_APPWINDOW gives the dialog its own taskbar button.
    Dword((layout.style & kDialogAppWindow) ? WS_EX_APPWINDOW : 0);
    Word(static_cast<WORD>(layout.controls.size()));
    // x and y are written as zero and DS_CENTER places the dialog; the size is in dialog units,
    // cut to 16 bits.
    Word(0), Word(0), Word(static_cast<WORD>(layout.cx)), Word(static_cast<WORD>(layout.cy));
    Word(0);  // no menu
    Word(0);  // the standard dialog class
    Text(layout.caption);
    Word(static_cast<WORD>(layout.font_size));
    Text(layout.font);
    for (const ControlTemplate& control : layout.controls) Item(control);
  }

  // The pointer points into words_, so it stays valid only while the writer lives and nothing more
  // is written. DoModal and Create keep the writer alive across the system call.
  const DLGTEMPLATE* get() const { return reinterpret_cast<const DLGTEMPLATE*>(words_.data()); }

 private:
  void Word(WORD value) { words_.push_back(value); }
  void Dword(DWORD value) {
    Word(LOWORD(value));
    Word(HIWORD(value));
  }
  void Text(const std::string& text) {
    // Each UTF-16 unit becomes one word, so a surrogate pair takes two. A zero word ends the
    // string, so an empty text is a single zero.
    for (wchar_t c : platform::Widen(text)) Word(static_cast<WORD>(c));
    Word(0);
  }

  void Item(const ControlTemplate& control) {
    // The count is in words, so an odd count is two bytes off a DWORD boundary: 7 words are 14
    // bytes, and one padding word makes 16.
    if (words_.size() % 2) Word(0);  // items start on a DWORD boundary
    DWORD style = WS_CHILD;
    if (!(control.style & kControlHidden)) style |= WS_VISIBLE;
    if (control.style & kControlDisabled) style |= WS_DISABLED;
    if (control.style & kControlGroup) style |= WS_GROUP;
    if (control.style & kControlTabStop) style |= WS_TABSTOP;
    if (control.style & kControlVScroll) style |= WS_VSCROLL;
    // Button kinds keep this class; the combo box, edit and static cases below replace it with
    // their own ordinal.
    WORD window_class = 0x0080;  // button
    switch (control.kind) {
      case ControlKind::kPushButton:
        // Push buttons, check boxes and edits are always tab stops, whatever the template says;
        // radio buttons, group boxes, combo boxes and statics are tab stops only with
        // kControlTabStop.
        style |= BS_PUSHBUTTON | WS_TABSTOP;
        break;
      case ControlKind::kDefaultPushButton:
        style |= BS_DEFPUSHBUTTON | WS_TABSTOP;
        break;
      case ControlKind::kCheckBox:
        style |= BS_AUTOCHECKBOX | WS_TABSTOP;
        break;
      case ControlKind::kRadioButton:
        style |= BS_AUTORADIOBUTTON;
        break;
      case ControlKind::kGroupBox:
        style |= BS_GROUPBOX;
        break;
      case ControlKind::kComboBox:
        window_class = 0x0085;
        style |= CBS_DROPDOWNLIST;
        if (control.style & kControlSorted) style |= CBS_SORT;
        break;
      case ControlKind::kEdit:
        window_class = 0x0081;
        style |= ES_LEFT | WS_BORDER | WS_TABSTOP;
        if (control.style & kControlAutoHScroll) style |= ES_AUTOHSCROLL;
        break;
      case ControlKind::kStatic:
        window_class = 0x0082;
        // Text is left-aligned unless kControlRightAligned is set; SS_NOPREFIX shows an ampersand
        // as itself rather than as an underline.
        style |= (control.style & kControlRightAligned) ? SS_RIGHT : SS_LEFT;
        if (control.style & kControlNoPrefix) style |= SS_NOPREFIX;
        break;
    }
    Dword(style);
    Dword(0);
    Word(static_cast<WORD>(control.x)), Word(static_cast<WORD>(control.y));
    Word(static_cast<WORD>(control.cx)), Word(static_cast<WORD>(control.cy));
    Word(static_cast<WORD>(control.id));
    // 0xFFFF before the class word marks the class as an ordinal rather than a name string.
    Word(0xFFFF), Word(window_class);
    Text(control.text);
    Word(0);  // no creation data
  }

  std::vector<WORD> words_;
};

INT_PTR CALLBACK DialogProc(HWND hwnd, UINT message, WPARAM w, LPARAM l) {
  // WM_INITDIALOG's l is the Dialog pointer given to the create call. It is stored and the handle
  // recorded before InitDialog runs, so the init code can already use the window.
  if (message == WM_INITDIALOG) {
    Dialog* dialog = reinterpret_cast<Dialog*>(l);
    SetWindowLongPtrW(hwnd, DWLP_USER, l);
    DialogBackend::WindowOf(*dialog)->hwnd = hwnd;
    // The result goes back to the system: TRUE lets it give the default control the focus.
    return DialogBackend::InitDialog(*dialog) ? TRUE : FALSE;
  }
  // Messages that arrive before WM_INITDIALOG find no pointer stored and return FALSE, which
  // leaves them to the system's default handling.
  Dialog* dialog = reinterpret_cast<Dialog*>(GetWindowLongPtrW(hwnd, DWLP_USER));
  DialogBackend::Window* window = dialog ? DialogBackend::WindowOf(*dialog) : nullptr;
  if (!window) return FALSE;
  MessageArgs args;
  args.w = w;
  args.l = l;
  switch (message) {
    case WM_COMMAND:
      // Only clicks, edit changes and list selection changes are passed on, by control id; any
      // other notification falls through to default handling.
      if (HIWORD(w) == BN_CLICKED)
        DialogBackend::HandleCommand(*dialog, LOWORD(w), Notification::kClicked);
      else if (HIWORD(w) == EN_CHANGE)
        DialogBackend::HandleCommand(*dialog, LOWORD(w), Notification::kEditChange);
      else if (HIWORD(w) == CBN_SELCHANGE)
        DialogBackend::HandleCommand(*dialog, LOWORD(w), Notification::kSelChange);
      else
        return FALSE;
      return TRUE;
    case WM_TIMER:
      return DialogBackend::HandleMessage(*dialog, Message::kTimer, args);
    case WM_SYSCOMMAND:
      return DialogBackend::HandleMessage(*dialog, Message::kSysCommand, args);
    case WM_PAINT:
      return DialogBackend::HandleMessage(*dialog, Message::kPaint, args);
    case WM_SIZE:
      return DialogBackend::HandleMessage(*dialog, Message::kSize, args);
    case WM_DEVICECHANGE:
      // A handled device change also sets DWLP_MSGRESULT, because a dialog procedure's return
      // value only says whether the message was handled; the TRUE stored there is the answer the
      // system reads.
      if (!DialogBackend::HandleMessage(*dialog, Message::kDeviceChange, args)) return FALSE;
      SetWindowLongPtrW(hwnd, DWLP_MSGRESULT, TRUE);
      return TRUE;
    case WM_CLOSE:
      return DialogBackend::HandleMessage(*dialog, Message::kClose, args);
    case WM_QUERYDRAGICON:
      // Answers with the icon last set by SetIconFromFile or SetIconFromResource.
      return reinterpret_cast<INT_PTR>(window->icon);
    case WM_NCDESTROY:
      // The handle is cleared once the window is gone, so IsOpen turns false and EndDialog and
      // KillTimer do nothing.
      window->hwnd = nullptr;
      return FALSE;
    default:
      return FALSE;
  }
}

}  // namespace

Dialog::Dialog(const DialogTemplate& layout, Dialog* parent) : layout_(layout), parent_(parent) {}

Dialog::~Dialog() { DestroyWindow(); }

// The modal loop runs inside DialogBoxIndirectParamW, which returns only when the dialog ends. The
// Window is made first and marked modal, so DestroyWindow and EndDialog leave it to this call, and
// it is dropped afterwards. A result of -1 means creation failed and becomes kDialogFailed; any
// other value is the code given to EndDialog.
int Dialog::DoModal() {
  TemplateWriter writer(layout_);
  window_ = std::make_unique<Window>();
  window_->modal = true;
  INT_PTR code = DialogBoxIndirectParamW(GetModuleHandleW(nullptr), writer.get(), WindowHandle(parent_),
                                         DialogProc, reinterpret_cast<LPARAM>(this));
  window_.reset();
  return code == -1 ? kDialogFailed : static_cast<int>(code);
}

bool Dialog::Create() {
  TemplateWriter writer(layout_);
  window_ = std::make_unique<Window>();
  // The modeless call returns once the window exists, and the Window stays until DestroyWindow. On
  // failure the Window is dropped, so IsOpen is false.
  if (!CreateDialogIndirectParamW(GetModuleHandleW(nullptr), writer.get(), WindowHandle(parent_), DialogProc,
                                  reinterpret_cast<LPARAM>(this))) {
    window_.reset();
    return false;
  }
  // Drawn at once: its owner may keep the message loop busy for a while.
  UpdateWindow(window_->hwnd);
  return true;
}

void Dialog::DestroyWindow() {
  if (!window_) return;
  // A modal dialog is never destroyed here: only EndDialog closes it, and only DoModal drops its
  // Window.
  if (window_->hwnd && !window_->modal) ::DestroyWindow(window_->hwnd);
  if (!window_->modal) window_.reset();
}

void Dialog::EndDialog(int code) {
  if (!window_ || !window_->hwnd) return;
  // A modal dialog ends through the system, and DoModal returns the code. A modeless one has
  // nothing to return it to, so it is destroyed and the code is dropped.
  if (window_->modal)
    ::EndDialog(window_->hwnd, code);
  else
    DestroyWindow();
}

bool Dialog::IsOpen() const { return window_ && window_->hwnd; }

std::string Dialog::ItemText(int id) const {
  HWND item = GetDlgItem(window_->hwnd, id);
  // The buffer holds the length plus the terminator, then shrinks to the count actually copied.
  std::wstring text(static_cast<size_t>(GetWindowTextLengthW(item)) + 1, L'\0');
  text.resize(static_cast<size_t>(GetWindowTextW(item, &text[0], static_cast<int>(text.size()))));
  return platform::Narrow(text);
}

void Dialog::SetItemText(int id, const std::string& text) {
  // An unchanged text is not set again, so that it notifies nobody.
  if (ItemText(id) != text) SetDlgItemTextW(window_->hwnd, id, platform::Widen(text).c_str());
}

bool Dialog::ItemChecked(int id) const { return IsDlgButtonChecked(window_->hwnd, id) == BST_CHECKED; }

void Dialog::SetItemChecked(int id, bool checked) {
  CheckDlgButton(window_->hwnd, id, checked ? BST_CHECKED : BST_UNCHECKED);
}

void Dialog::LimitItemText(int id, int characters) {
  // For an edit control, EM_LIMITTEXT with 0 sets the largest limit the control allows rather than
  // zero.
  SendDlgItemMessageW(window_->hwnd, id, EM_LIMITTEXT, static_cast<WPARAM>(characters), 0);
}

void Dialog::EnableItem(int id, bool enable) { EnableWindow(GetDlgItem(window_->hwnd, id), enable); }
bool Dialog::ItemEnabled(int id) const { return IsWindowEnabled(GetDlgItem(window_->hwnd, id)) != FALSE; }

void Dialog::FocusAndSelectAll(int id) {
  HWND item = GetDlgItem(window_->hwnd, id);
  // WM_NEXTDLGCTL with TRUE in l moves the focus to the control handle in w, the way the dialog
  // itself would. EM_SETSEL with 0 and -1 then selects the whole text, and EM_SCROLLCARET scrolls
  // it into view.
  SendMessageW(window_->hwnd, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(item), TRUE);
  SendMessageW(item, EM_SETSEL, 0, -1);
  SendMessageW(item, EM_SCROLLCARET, 0, 0);
}

void Dialog::FocusItem(int id) {
  SendMessageW(window_->hwnd, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(window_->hwnd, id)), TRUE);
}

void Dialog::ComboReset(int id) { SendDlgItemMessageW(window_->hwnd, id, CB_RESETCONTENT, 0, 0); }

int Dialog::ComboAdd(int id, const std::string& text) {
  const std::wstring wide = platform::Widen(text);
  const HWND combo = GetDlgItem(window_->hwnd, id);
  // The open list is as wide as its longest entry, so that no name is cut
  // (two images of the same name differ in their folders only).
  if (HDC dc = GetDC(combo)) {
    // The text is measured in the combo's own font, and the old font is put back before the device
    // context is released.
    const HGDIOBJ old_font = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(combo, WM_GETFONT, 0, 0)));
    SIZE extent = {};
    GetTextExtentPoint32W(dc, wide.c_str(), static_cast<int>(wide.size()), &extent);
    SelectObject(dc, old_font);
    ReleaseDC(combo, dc);
    // Room for the list's border and the scroll bar beside the text.
    const LONG wanted = extent.cx + 2 * GetSystemMetrics(SM_CXEDGE) + GetSystemMetrics(SM_CXVSCROLL) + 8;
    // The width only grows, so a shorter entry never narrows a list that a longer one widened.
    if (wanted > SendMessageW(combo, CB_GETDROPPEDWIDTH, 0, 0))
      SendMessageW(combo, CB_SETDROPPEDWIDTH, static_cast<WPARAM>(wanted), 0);
  }
  // Returns the new entry's index, which in a sorted list is where it was placed rather than the
  // end.
  return static_cast<int>(SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(wide.c_str())));
}

void Dialog::ComboSelect(int id, int index) {
  SendDlgItemMessageW(window_->hwnd, id, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

int Dialog::ComboSelection(int id) const {
  return static_cast<int>(SendDlgItemMessageW(window_->hwnd, id, CB_GETCURSEL, 0, 0));
}

int Dialog::ComboCount(int id) const {
  return static_cast<int>(SendDlgItemMessageW(window_->hwnd, id, CB_GETCOUNT, 0, 0));
}

std::string Dialog::ComboEntry(int id, int index) const {
  LRESULT length = SendDlgItemMessageW(window_->hwnd, id, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0);
  // An index out of range answers CB_ERR and reads as an empty string.
  if (length == CB_ERR) return std::string();
  std::wstring text(static_cast<size_t>(length) + 1, L'\0');
  SendDlgItemMessageW(window_->hwnd, id, CB_GETLBTEXT, static_cast<WPARAM>(index),
                      reinterpret_cast<LPARAM>(&text[0]));
  // The text is trimmed to the length asked for first, which drops the terminator.
  text.resize(static_cast<size_t>(length));
  return platform::Narrow(text);
}

std::string Dialog::Caption() const {
  std::wstring text(static_cast<size_t>(GetWindowTextLengthW(window_->hwnd)) + 1, L'\0');
  text.resize(static_cast<size_t>(GetWindowTextW(window_->hwnd, &text[0], static_cast<int>(text.size()))));
  return platform::Narrow(text);
}

void Dialog::SetCaption(const std::string& text) {
  SetWindowTextW(window_->hwnd, platform::Widen(text).c_str());
}

// Setting an id that is already running replaces its period, as the system does for a window's
// timer.
void Dialog::SetTimer(int id, unsigned milliseconds) {
  ::SetTimer(window_->hwnd, static_cast<UINT_PTR>(id), milliseconds, nullptr);
}

void Dialog::KillTimer(int id) {
  // Guarded by IsOpen, so a timer may be killed after the window is gone.
  if (IsOpen()) ::KillTimer(window_->hwnd, static_cast<UINT_PTR>(id));
}

void Dialog::AppendSystemMenuCommand(unsigned command, const std::string& text) {
  HMENU menu = GetSystemMenu(window_->hwnd, FALSE);
  if (!menu) return;
  // Each appended command gets its own separator above it.
  AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
  AppendMenuW(menu, MF_STRING, command, platform::Widen(text).c_str());
}

void Dialog::GraySystemMenuItem(int position, bool gray) {
  HMENU menu = GetSystemMenu(window_->hwnd, FALSE);
  // The position counts from the top of the system menu, separators included.
  if (menu) EnableMenuItem(menu, static_cast<UINT>(position), MF_BYPOSITION | (gray ? MF_GRAYED : MF_ENABLED));
}

void Dialog::Invalidate() { InvalidateRect(window_->hwnd, nullptr, TRUE); }

bool Dialog::SetIconFromFile(const std::string& path) {
  // The icon is loaded at 32 by 32 and set as both the large and the small icon; the Window keeps
  // it in file_icon.
  HICON icon = static_cast<HICON>(
      LoadImageW(nullptr, platform::Widen(path).c_str(), IMAGE_ICON, 32, 32, LR_LOADFROMFILE));
  if (!icon) return false;
  SendMessageW(window_->hwnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
  SendMessageW(window_->hwnd, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
  window_->file_icon.reset(icon);
  window_->icon = icon;
  return true;
}

void Dialog::SetIconFromResource(int resource_id) {
  HINSTANCE instance = GetModuleHandleW(nullptr);
  // LR_SHARED icons belong to the system, so nothing is kept to release them, unlike a file icon.
  // LR_DEFAULTSIZE gives the large icon the system's default size.
  HICON large = static_cast<HICON>(
      LoadImageW(instance, MAKEINTRESOURCEW(resource_id), IMAGE_ICON, 0, 0, LR_DEFAULTSIZE | LR_SHARED));
  HICON small =
      static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(resource_id), IMAGE_ICON,
                                    GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON), LR_SHARED));
  SendMessageW(window_->hwnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(large));
  SendMessageW(window_->hwnd, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small));
  // Only the large icon is kept, for painting and for WM_QUERYDRAGICON.
  window_->icon = large;
}

Size Dialog::IconSize() const { return Size{GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON)}; }

void Dialog::PaintIcon(Point at) {
  PAINTSTRUCT paint;
  // Meant for the paint message. WM_ICONERASEBKGND asks for the background behind the icon to be
  // filled before DrawIcon draws over it.
  HDC dc = BeginPaint(window_->hwnd, &paint);
  SendMessageW(window_->hwnd, WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
  DrawIcon(dc, at.x, at.y, window_->icon);
  EndPaint(window_->hwnd, &paint);
}

bool Dialog::IsMinimized() const { return IsIconic(window_->hwnd) != FALSE; }

Rect Dialog::WindowRect() const {
  RECT rect;
  GetWindowRect(window_->hwnd, &rect);
  // The rectangle is in screen coordinates; right and bottom lie one past the window's edge.
  return Rect{rect.left, rect.top, rect.right, rect.bottom};
}

Size Dialog::ClientSize() const {
  RECT rect;
  GetClientRect(window_->hwnd, &rect);
  // The client rectangle starts at 0,0, so its right and bottom are the width and height.
  return Size{rect.right, rect.bottom};
}

void Dialog::MoveTo(Point top_left) {
  // Only the position changes: the size and z-order are kept, and the dialog is not activated.
  SetWindowPos(window_->hwnd, nullptr, top_left.x, top_left.y, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace platform::ui
