/*
 * Turns the core's font and caption into Qt's, then measures and paints them. MeasureLabelText and
 * LabelDrawing both go through ToQFont and kLabelFlags, which keeps the measured size in step with
 * the drawn text. Set has to come before Paint, which draws from the stored values.
 */
#include "frontends/qt/label_drawing.hpp"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "frontends/qt/colors.hpp"
#include "frontends/qt/text.hpp"

namespace jacassine::platform::qt {

QFont ToQFont(const Font& font) {
  QFont result(FromCp1252(font.face));
  result.setWeight(QFont::Normal);
  result.setStyle(QFont::StyleNormal);
  const int height = PixelHeight(font);
  if (height < 0) {
    result.setPixelSize(-height);
  } else if (height > 0) {
    result.setPixelSize(height);
    const int cell = QFontMetrics(result).height();
    // A height of 20 whose cell measures 24 gives 20 * 20 / 24 = 16.67, so 16 pixels. At least 1
    // is kept, as Qt refuses a pixel size of 0.
    if (cell > height) {
      const double scaled = std::floor(height * static_cast<double>(height) / cell);
      result.setPixelSize(std::max(1, static_cast<int>(scaled)));
    }
  }
  return result;
}

Size MeasureLabelText(const QPaintDevice* device, std::string_view caption, const Font& font,
                      int width) {
  const QFontMetrics metrics(ToQFont(font), device);
  // The huge height leaves the width as the only limit on wrapping.
  const QRect measured =
      metrics.boundingRect(QRect(0, 0, width, 1 << 24), kLabelFlags, FromCp1252(caption));
  return Size{measured.width(), measured.height()};
}

void LabelDrawing::Set(std::string_view text, const Font& label_font, Rect label_bounds) {
  caption = FromCp1252(text);
  font = ToQFont(label_font);
  color = ToQColor(label_font.color);
  bounds = QRect(label_bounds.left, label_bounds.top, label_bounds.width, label_bounds.height);
}

void LabelDrawing::Paint(QPainter& painter, const QRect& area) const {
  painter.fillRect(area, Qt::black);
  painter.setFont(font);
  painter.setPen(color);
  painter.drawText(bounds, kLabelFlags, caption);
}

}  // namespace jacassine::platform::qt
