#pragma once
#include <string>
#include <vector>

namespace platform::ui {

// kComboBox is a drop-down list; kRadioButton checks itself and unchecks the
// other radio buttons of its group when clicked.
enum class ControlKind {
  kPushButton,
  kDefaultPushButton,
  kCheckBox,
  kRadioButton,
  kGroupBox,
  kEdit,
  kStatic,
  kComboBox,
};

// Control styles, combined with |.
enum ControlStyle : unsigned {
  kControlPlain = 0,
  kControlHidden = 1,
  kControlRightAligned = 2,
  kControlAutoHScroll = 4,
  kControlDisabled = 8,
  // Starts a group: it runs to the next control with this style.
  kControlGroup = 16,
  // Radio buttons and drop-down lists are tab stops only with this style;
  // push buttons, check boxes and edit boxes always are.
  kControlTabStop = 32,
  kControlSorted = 64,  // a drop-down list keeps its entries sorted
  kControlVScroll = 128,
  kControlNoPrefix = 256,  // a static text shows '&' as it stands
};

// Positions and sizes are in dialog units of the template's font.
struct ControlTemplate {
  int id;
  ControlKind kind;
  std::string text;
  int x, y, cx, cy;
  unsigned style = kControlPlain;
};

// Dialog styles, combined with |.
enum DialogStyle : unsigned {
  kDialogPopup = 0,
  kDialogCaption = 1,
  kDialogSystemMenu = 2,
  kDialogModalFrame = 4,
  kDialogVisible = 8,
  kDialogMinimizeBox = 16,
  kDialogAppWindow = 32,  // on the taskbar even with an owner
};

// A dialog layout, declared once in C++ and turned into real windows (or
// in-memory controls) by the backend.
struct DialogTemplate {
  int id;
  unsigned style;
  std::string caption;
  int cx, cy;
  std::string font;
  int font_size;
  std::vector<ControlTemplate> controls;

  const ControlTemplate* Find(int control_id) const {
    for (const ControlTemplate& control : controls) {
      if (control.id == control_id) return &control;
    }
    return nullptr;
  }
};

}  // namespace platform::ui
