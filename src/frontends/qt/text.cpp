#include "frontends/qt/text.hpp"

#include <QFontMetrics>
#include <cmath>

#include "generator/cp1252.hpp"

namespace jacassine::platform::qt {

QString FromCp1252(std::string_view text) {
  const std::string utf8 = cp1252::ToUtf8(text);
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

std::string ToCp1252(const QString& text) {
  const QByteArray utf8 = text.toUtf8();
  return cp1252::FromUtf8(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
}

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

QFont ToQFont(const LabelFont& font) {
  QFont result(FromCp1252(font.face));
  result.setWeight(QFont::Normal);
  result.setStyle(QFont::StyleNormal);
  if (font.height < 0) {
    result.setPixelSize(-font.height);
  } else if (font.height > 0) {
    result.setPixelSize(font.height);
    const int cell = QFontMetrics(result).height();
    if (cell > font.height) {
      const double scaled = std::floor(font.height * static_cast<double>(font.height) / cell);
      result.setPixelSize(std::max(1, static_cast<int>(scaled)));
    }
  }
  return result;
}

}  // namespace jacassine::platform::qt
