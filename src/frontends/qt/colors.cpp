#include "frontends/qt/colors.hpp"

#include <QGuiApplication>
#include <QPalette>

namespace jacassine::platform::qt {

QColor ToQColor(std::int32_t colorref) {
  const auto value = static_cast<std::uint32_t>(colorref);
  return QColor(static_cast<int>(value & 0xFFu), static_cast<int>(value >> 8 & 0xFFu),
                static_cast<int>(value >> 16 & 0xFFu));
}

std::int32_t ToColorRef(const QColor& color) {
  const QColor rgb = color.toRgb();
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(rgb.red()) |
                                   static_cast<std::uint32_t>(rgb.green()) << 8 |
                                   static_cast<std::uint32_t>(rgb.blue()) << 16);
}

std::int32_t SystemColor(int index) {
  // Win32's COLOR_* numbers, matched to the palette roles that play the same part.
  struct Role {
    int index;
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
  };
  static constexpr Role kRoles[] = {
      {0, QPalette::Active, QPalette::Button},              // scroll bar
      {1, QPalette::Active, QPalette::Window},              // desktop
      {2, QPalette::Active, QPalette::Highlight},           // active caption
      {3, QPalette::Inactive, QPalette::Highlight},         // inactive caption
      {4, QPalette::Active, QPalette::Window},              // menu
      {5, QPalette::Active, QPalette::Base},                // window
      {6, QPalette::Active, QPalette::Shadow},              // window frame
      {7, QPalette::Active, QPalette::WindowText},          // menu text
      {8, QPalette::Active, QPalette::Text},                // window text
      {9, QPalette::Active, QPalette::HighlightedText},     // caption text
      {10, QPalette::Active, QPalette::Button},             // active border
      {11, QPalette::Inactive, QPalette::Button},           // inactive border
      {12, QPalette::Active, QPalette::Dark},               // application workspace
      {13, QPalette::Active, QPalette::Highlight},          // highlight
      {14, QPalette::Active, QPalette::HighlightedText},    // highlighted text
      {15, QPalette::Active, QPalette::Button},             // button face
      {16, QPalette::Active, QPalette::Mid},                // button shadow
      {17, QPalette::Disabled, QPalette::Text},             // grey text
      {18, QPalette::Active, QPalette::ButtonText},         // button text
      {19, QPalette::Inactive, QPalette::HighlightedText},  // inactive caption text
      {20, QPalette::Active, QPalette::Light},              // button highlight
      {21, QPalette::Active, QPalette::Shadow},             // 3-D dark shadow
      {22, QPalette::Active, QPalette::Midlight},           // 3-D light
      {23, QPalette::Active, QPalette::ToolTipText},        // tooltip text
      {24, QPalette::Active, QPalette::ToolTipBase},        // tooltip background
      {26, QPalette::Active, QPalette::Link},               // hot-tracked item
      {27, QPalette::Active, QPalette::Highlight},          // active caption gradient
      {28, QPalette::Inactive, QPalette::Highlight},        // inactive caption gradient
      {29, QPalette::Active, QPalette::Highlight},          // menu highlight
      {30, QPalette::Active, QPalette::Window},             // menu bar
  };
  const QPalette palette = QGuiApplication::palette();
  for (const Role& role : kRoles) {
    if (role.index == index) return ToColorRef(palette.color(role.group, role.role));
  }
  return 0;
}

}  // namespace jacassine::platform::qt
