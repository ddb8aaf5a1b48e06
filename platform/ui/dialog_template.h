#pragma once
#include <string>
#include <vector>

namespace ui {

enum class ControlKind { kPushButton, kDefaultPushButton, kCheckBox, kGroupBox, kEdit, kStatic };

// Control styles, combined with |.
enum ControlStyle : unsigned {
  kControlPlain = 0,
  kControlHidden = 1,
  kControlRightAligned = 2,
  kControlAutoHScroll = 4,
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

}  // namespace ui
