#include "frontends/qt/label_drawing.hpp"

#include <QFontMetrics>
#include <QPainter>

#include "frontends/qt/text.hpp"

namespace jacassine::platform::qt {

Size MeasureLabelText(const QPaintDevice* device, std::string_view caption, const Font& font,
                      int width) {
  const QFontMetrics metrics(ToQFont(font), device);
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
