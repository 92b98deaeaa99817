// The label as a Qt window draws it: measured and painted with one set of flags, on black.
// Shared by the saver window, the covers and the hosted window.
#pragma once

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>
#include <string_view>

#include "platform/font.hpp"
#include "platform/geometry.hpp"

class QPaintDevice;
class QPainter;

namespace jacassine::platform::qt {

// The label's font as Qt draws it at its PixelHeight: a negative height is the characters' height
// in pixels (Qt's pixel size); a positive one is the character cell's height, leading included, so
// the pixel size is scaled down until the cell fits; 0 keeps the default size. Regular style
// always.
QFont ToQFont(const Font& font);

// Wrapping at word boundaries, "&" marking a mnemonic: one set of flags for measuring and drawing.
inline constexpr int kLabelFlags =
    Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap | Qt::TextShowMnemonic;

// The size of `caption` wrapped within `width` in `font` on `device`, exactly as Paint draws it.
Size MeasureLabelText(const QPaintDevice* device, std::string_view caption, const Font& font,
                      int width);

struct LabelDrawing {
  QString caption;
  QFont font;
  QColor color;
  QRect bounds;

  void Set(std::string_view text, const Font& label_font, Rect label_bounds);
  // Black over `area`, and the label over it.
  void Paint(QPainter& painter, const QRect& area) const;
};

}  // namespace jacassine::platform::qt
