/*
 * An in-memory Dialog backend: each open dialog owns a Window with its items, caption, timers,
 * focus, icon and system-menu state, and is listed in the desktop's open_dialogs. Time is a
 * simulated clock, desktop.now, which DoModal and AdvanceTime move to the next due timer before
 * firing every due timer of every open dialog. The headless functions play the user and the system
 * through DialogBackend, and read the window state back for checks.
 */
#include <algorithm>
#include <chrono>
#include <fstream>
#include <stdexcept>
#include <thread>

#include "platform/text.h"
#include "platform/ui/headless/headless_state.h"

namespace platform::ui {

namespace {

using Window = DialogBackend::Window;

// The in-memory window of an open dialog.
Window& WindowOf(const Dialog& dialog) { return *DialogBackend::WindowOf(dialog); }

// Pixels of a dialog unit, as for an 8-point font of 6 x 13 average cells.
int PixelsX(int units) { return units * 6 / 4; }
// Integer division: 100 units give 150 pixels across and 162 down.
int PixelsY(int units) { return units * 13 / 8; }

// An id the layout lacks throws std::logic_error naming it.
Window::Item& ItemOf(Window* window, int id) {
  auto item = window->items.find(id);
  if (item == window->items.end()) throw std::logic_error("no control " + std::to_string(id));
  return item->second;
}

bool IsIconFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  char header[4] = {};
  // A missing or shorter file fails the read and gives false.
  return file.read(header, 4) && header[0] == 0 && header[1] == 0 && header[2] == 1 && header[3] == 0;
}

// Set by DoModal while it creates its dialog, so that the dialog is modal
// from its first message on.
bool opening_modal = false;

}  // namespace

Dialog::Dialog(const DialogTemplate& layout, Dialog* parent) : layout_(layout), parent_(parent) {}

Dialog::~Dialog() { DestroyWindow(); }

bool Dialog::Create() {
  int& failing = headless::TheDesktop().failing_template;
  // A template id armed in failing_template fails one Create and is disarmed; zero arms none.
  if (failing != 0 && failing == layout_.id) {
    failing = 0;
    return false;
  }
  window_ = std::make_unique<Window>();
  // Modality is fixed at creation, from the flag DoModal sets around Create.
  window_->modal = opening_modal;
  window_->caption = layout_.caption;
  for (const ControlTemplate& control : layout_.controls) {
    Window::Item item;
    item.kind = control.kind;
    item.text = control.text;
    item.visible = (control.style & kControlHidden) == 0;
    item.enabled = (control.style & kControlDisabled) == 0;
    window_->items[control.id] = item;
  }
  window_->rect = Rect{0, 0, PixelsX(layout_.cx), PixelsY(layout_.cy)};
  // Listed before InitDialog, so the dialog is already open while OnInitDialog runs;
  // OnInitDialog's result does not change Create's.
  headless::TheDesktop().open_dialogs.push_back(this);
  InitDialog();
  return true;
}

void Dialog::DestroyWindow() {
  if (!window_) return;
  auto& open = headless::TheDesktop().open_dialogs;
  open.erase(std::remove(open.begin(), open.end(), this), open.end());
  window_.reset();
}

int Dialog::DoModal() {
  opening_modal = true;
  const bool created = Create();
  opening_modal = false;
  if (!created) return kDialogFailed;
  headless::Desktop& desktop = headless::TheDesktop();
  auto script = desktop.modal_scripts.find(layout_.id);
  // A WhenModal script for this template acts as the user once, right after creation, and may end
  // the dialog itself.
  if (script != desktop.modal_scripts.end() && !window_->ended) script->second(*this);
  // Until ended, the clock jumps to the earliest timer of any open dialog, not only this one, and
  // all due timers fire.
  while (!window_->ended) {
    std::uint64_t next = UINT64_MAX;
    for (Dialog* dialog : desktop.open_dialogs) {
      for (const auto& timer : dialog->window_->timers) next = std::min(next, timer.second.due);
    }
    // No timer anywhere means nothing can end the dialog any more, so it throws instead of looping
    // forever.
    if (next == UINT64_MAX) {
      throw std::logic_error("modal dialog " + std::to_string(layout_.id) + " waits for nothing");
    }
    // Real children need real time to run; the clock itself is simulated.
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    desktop.now = next;
    headless::FireDueTimers();
  }
  // Taken before DestroyWindow frees the window that holds it.
  int code = window_->end_code;
  DestroyWindow();
  return code;
}

void Dialog::EndDialog(int code) {
  if (!window_) return;
  // Only a modal dialog is flagged for DoModal's loop; ending one twice keeps the last code.
  if (!window_->modal) {
    DestroyWindow();  // as the system does for a modeless dialog
    return;
  }
  window_->ended = true;
  window_->end_code = code;
}

bool Dialog::IsOpen() const { return window_ != nullptr; }

std::string Dialog::ItemText(int id) const { return ItemOf(window_.get(), id).text; }

void Dialog::SetItemText(int id, const std::string& text) {
  Window::Item& item = ItemOf(window_.get(), id);
  // As the system's: an unchanged text is not set again and notifies nobody.
  if (item.text == text) return;
  item.text = text;
  // Every change is recorded per template and control, for TextLog.
  headless::TheDesktop().text_log[{layout_.id, id}].push_back(item.text);
  // Only edit boxes notify, with kEditChange, even for text the program sets.
  if (item.kind == ControlKind::kEdit) HandleCommand(id, Notification::kEditChange);
}

bool Dialog::ItemChecked(int id) const { return ItemOf(window_.get(), id).checked; }
void Dialog::SetItemChecked(int id, bool checked) { ItemOf(window_.get(), id).checked = checked; }
void Dialog::LimitItemText(int id, int characters) { ItemOf(window_.get(), id).limit = characters; }
void Dialog::EnableItem(int id, bool enable) { ItemOf(window_.get(), id).enabled = enable; }
bool Dialog::ItemEnabled(int id) const { return ItemOf(window_.get(), id).enabled; }
void Dialog::FocusAndSelectAll(int id) {
  window_->focus = id;
  window_->text_selected = true;
}

void Dialog::FocusItem(int id) {
  window_->focus = id;
  window_->text_selected = false;
}

void Dialog::ComboReset(int id) {
  Window::Item& item = ItemOf(window_.get(), id);
  item.entries.clear();
  item.selection = -1;
}

int Dialog::ComboAdd(int id, const std::string& text) {
  Window::Item& item = ItemOf(window_.get(), id);
  auto at = item.entries.end();
  const ControlTemplate* control = layout_.Find(id);
  // upper_bound places a new entry after equal ones: with "apple", "Cherry", adding "Banana"
  // compares as "banana" and goes at index 1, which is returned.
  if (control && (control->style & kControlSorted)) {
    // Sorted without regard to case, as the system's list does.
    at = std::upper_bound(item.entries.begin(), item.entries.end(), text,
                          [](const std::string& a, const std::string& b) {
                            return platform::ToLowerAscii(a) < platform::ToLowerAscii(b);
                          });
  }
  return static_cast<int>(item.entries.insert(at, text) - item.entries.begin());
}

void Dialog::ComboSelect(int id, int index) {
  Window::Item& item = ItemOf(window_.get(), id);
  // Any index outside the entries, -1 included, clears the selection.
  item.selection = index >= 0 && index < static_cast<int>(item.entries.size()) ? index : -1;
}

int Dialog::ComboSelection(int id) const { return ItemOf(window_.get(), id).selection; }
int Dialog::ComboCount(int id) const { return static_cast<int>(ItemOf(window_.get(), id).entries.size()); }

std::string Dialog::ComboEntry(int id, int index) const {
  const Window::Item& item = ItemOf(window_.get(), id);
  return index >= 0 && index < static_cast<int>(item.entries.size()) ? item.entries[index] : std::string();
}

std::string Dialog::Caption() const { return window_->caption; }
void Dialog::SetCaption(const std::string& text) { window_->caption = text; }

void Dialog::SetTimer(int id, unsigned milliseconds) {
  // Due one period from now; setting an existing id again restarts it with the new period.
  window_->timers[id] = Window::Timer{milliseconds, headless::TheDesktop().now + milliseconds};
}

void Dialog::KillTimer(int id) {
  if (window_) window_->timers.erase(id);
}

// The command id is not kept; only the text is recorded, without the separator.
void Dialog::AppendSystemMenuCommand(unsigned, const std::string& text) {
  window_->system_menu.push_back(text);
}

void Dialog::GraySystemMenuItem(int position, bool gray) { window_->grayed_system_menu[position] = gray; }
void Dialog::Invalidate() {}

bool Dialog::SetIconFromFile(const std::string& path) {
  if (!IsIconFile(path)) return false;
  window_->icon_resource = 0;
  window_->icon_file = path;
  return true;
}

void Dialog::SetIconFromResource(int resource_id) {
  window_->icon_resource = resource_id;
  window_->icon_file.clear();
}

Size Dialog::IconSize() const { return Size{32, 32}; }
void Dialog::PaintIcon(Point at) { window_->painted_icons.push_back(at); }
bool Dialog::IsMinimized() const { return window_->minimized; }
Rect Dialog::WindowRect() const { return window_->rect; }

// From the template, not the window rect, so MoveTo and PlaceWindow leave it unchanged.
Size Dialog::ClientSize() const { return Size{PixelsX(layout_.cx), PixelsY(layout_.cy)}; }

void Dialog::MoveTo(Point top_left) {
  Rect& rect = window_->rect;
  // Keeps width and height: {0, 0, 150, 162} moved to (10, 20) becomes {10, 20, 160, 182}.
  rect =
      Rect{top_left.x, top_left.y, top_left.x + rect.right - rect.left, top_left.y + rect.bottom - rect.top};
}

namespace headless {

void FireDueTimers() {
  Desktop& desktop = TheDesktop();
  bool fired = true;
  // Passes repeat until one fires nothing, since a handler can set timers or open dialogs that are
  // already due.
  while (fired) {
    fired = false;
    // A copy of the list, since handlers can open and close dialogs.
    for (Dialog* dialog : std::vector<Dialog*>(desktop.open_dialogs)) {
      if (std::find(desktop.open_dialogs.begin(), desktop.open_dialogs.end(), dialog) ==
          desktop.open_dialogs.end()) {
        continue;  // a handler closed it
      }
      // A copy of the timers, since handlers can set and kill them; each timer fires at most once
      // per pass.
      for (auto& timer : std::map<int, Window::Timer>(WindowOf(*dialog).timers)) {
        // Skipped when not yet due, when the dialog has closed, or when the timer was killed
        // meanwhile.
        if (timer.second.due > desktop.now || !DialogBackend::WindowOf(*dialog) ||
            !WindowOf(*dialog).timers.count(timer.first)) {
          continue;
        }
        // The next due is one period after the old due, not after now: period 100, due 100, now
        // 350 fires in three passes, leaving due 400.
        WindowOf(*dialog).timers[timer.first].due += timer.second.period;
        MessageArgs args;
        args.w = static_cast<std::uintptr_t>(timer.first);
        DialogBackend::HandleMessage(*dialog, Message::kTimer, args);
        fired = true;
        if (!DialogBackend::WindowOf(*dialog)) break;
      }
    }
  }
}

void AdvanceTime(unsigned milliseconds) {
  Desktop& desktop = TheDesktop();
  std::uint64_t end = desktop.now + milliseconds;
  // Each due time up to end in order: from 0, AdvanceTime(1000) with a 300 ms timer fires at 300,
  // 600 and 900; a timer due at exactly 1000 fires too.
  for (;;) {
    std::uint64_t next = UINT64_MAX;
    for (Dialog* dialog : desktop.open_dialogs) {
      for (const auto& timer : WindowOf(*dialog).timers) next = std::min(next, timer.second.due);
    }
    if (next > end) break;
    desktop.now = next;
    FireDueTimers();
  }
  desktop.now = end;
}

void WhenModal(int template_id, std::function<void(Dialog&)> script) {
  // Replaces any earlier script for the template; it stays for every later DoModal of it.
  TheDesktop().modal_scripts[template_id] = std::move(script);
}

void Type(Dialog& dialog, int id, const std::string& text) {
  // Disabled controls take no typing.
  if (!dialog.ItemEnabled(id)) return;
  // The limit holds for the user's typing, not for texts the program sets.
  int limit = WindowOf(dialog).items[id].limit;
  // Cut in bytes: limit 5 turns "abcdefg" into "abcde"; a limit of 0 cuts nothing.
  dialog.SetItemText(id, limit > 0 && static_cast<int>(text.size()) > limit ? text.substr(0, limit) : text);
}

namespace {

// The radio buttons of the group that `id` belongs to: from the control that
// starts the group (or the first one) to the next that starts one.
std::vector<int> RadioGroupOf(const Dialog& dialog, int id) {
  std::vector<int> group;
  bool found = false;
  for (const ControlTemplate& control : dialog.layout().controls) {
    // A group start clears what was gathered unless the target is already found: r1 (group), r2,
    // r3, a check box (group), r4 gives r1, r2, r3 for r2.
    if (control.style & kControlGroup) {
      if (found) break;
      group.clear();
    }
    if (control.kind == ControlKind::kRadioButton) group.push_back(control.id);
    if (control.id == id) found = true;
  }
  return group;
}

}  // namespace

void Click(Dialog& dialog, int id) {
  // Disabled or hidden controls take no click.
  if (!dialog.ItemEnabled(id) || !IsVisible(dialog, id)) return;
  switch (WindowOf(dialog).items[id].kind) {
    case ControlKind::kCheckBox:
      dialog.SetItemChecked(id, !dialog.ItemChecked(id));
      break;
    case ControlKind::kRadioButton:
      for (int other : RadioGroupOf(dialog, id)) dialog.SetItemChecked(other, other == id);
      break;
    default:
      break;
  }
  // Every click then reaches the handler map, where unmapped OK and Cancel fall to OnOK and
  // OnCancel.
  DialogBackend::HandleCommand(dialog, id, Notification::kClicked);
}

void SelectComboEntry(Dialog& dialog, int id, int index) {
  if (!dialog.ItemEnabled(id)) return;
  // An index out of range clears the selection and still notifies.
  dialog.ComboSelect(id, index);
  DialogBackend::HandleCommand(dialog, id, Notification::kSelChange);
}

std::vector<std::string> ComboEntries(const Dialog& dialog, int id) {
  return WindowOf(dialog).items.at(id).entries;
}

void SendDeviceChange(Dialog& dialog, std::uintptr_t event, std::intptr_t data) {
  MessageArgs args;
  args.w = event;
  args.l = data;
  DialogBackend::HandleMessage(dialog, Message::kDeviceChange, args);
}

void PressEnter(Dialog& dialog) {
  int id = kIdOk;
  // The last default push button in the layout wins; without one, kIdOk.
  for (const ControlTemplate& control : dialog.layout().controls) {
    if (control.kind == ControlKind::kDefaultPushButton) id = control.id;
  }
  // A disabled default button takes no Enter.
  if (WindowOf(dialog).items.count(id) && !dialog.ItemEnabled(id)) return;
  DialogBackend::HandleCommand(dialog, id, Notification::kClicked);
}

// Always kIdCancel, whether or not the layout has such a button or it is enabled.
void PressEscape(Dialog& dialog) { DialogBackend::HandleCommand(dialog, kIdCancel, Notification::kClicked); }

void SystemCommand(Dialog& dialog, unsigned command) {
  MessageArgs args;
  args.w = command;
  // Handled by the dialog, or closed by its handler: the default does not run.
  if (DialogBackend::HandleMessage(dialog, Message::kSysCommand, args) || !dialog.IsOpen()) return;
  // The default handling of Close, as the system's: a close message, then Cancel.
  if ((command & 0xFFF0u) == kSysCommandClose &&
      !DialogBackend::HandleMessage(dialog, Message::kClose, MessageArgs()) && dialog.IsOpen()) {
    DialogBackend::HandleCommand(dialog, kIdCancel, Notification::kClicked);
  }
}

void SetMinimized(Dialog& dialog, bool minimized) {
  WindowOf(dialog).minimized = minimized;
  MessageArgs args;
  // Restoring packs the client size into l: 150 by 162 gives 0x00A20096; minimising leaves l at 0.
  args.w = minimized ? 1 : 0;  // the system's size kinds: minimised, restored
  if (!minimized) {
    const Size client = dialog.ClientSize();
    args.l = static_cast<std::intptr_t>((client.cx & 0xFFFF) | (client.cy & 0xFFFF) << 16);
  }
  DialogBackend::HandleMessage(dialog, Message::kSize, args);
}
void Paint(Dialog& dialog) { DialogBackend::HandleMessage(dialog, Message::kPaint, MessageArgs()); }
void PlaceWindow(Dialog& dialog, Rect rect) { WindowOf(dialog).rect = rect; }

bool IsVisible(const Dialog& dialog, int id) { return WindowOf(dialog).items.at(id).visible; }
bool HasSelectedFocus(const Dialog& dialog, int id) {
  return WindowOf(dialog).focus == id && WindowOf(dialog).text_selected;
}
bool HasFocus(const Dialog& dialog, int id) { return WindowOf(dialog).focus == id; }
bool SystemMenuItemGrayed(const Dialog& dialog, int position) {
  auto item = WindowOf(dialog).grayed_system_menu.find(position);
  return item != WindowOf(dialog).grayed_system_menu.end() && item->second;
}
std::vector<std::string> SystemMenuTexts(const Dialog& dialog) { return WindowOf(dialog).system_menu; }
int IconResource(const Dialog& dialog) { return WindowOf(dialog).icon_resource; }
std::string IconFile(const Dialog& dialog) { return WindowOf(dialog).icon_file; }
std::vector<Point> PaintedIcons(const Dialog& dialog) { return WindowOf(dialog).painted_icons; }
bool HasTimer(const Dialog& dialog, int id) { return WindowOf(dialog).timers.count(id) != 0; }

std::vector<std::string> TextLog(int template_id, int control_id) {
  return TheDesktop().text_log[{template_id, control_id}];
}

}  // namespace headless
}  // namespace platform::ui
