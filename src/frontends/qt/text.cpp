/*
 * Converts both ways through UTF-8: base::cp1252 handles the code page and QString the UTF-8, with
 * explicit lengths, so no terminating zero is relied on.
 */
#include "frontends/qt/text.hpp"

#include "base/cp1252.hpp"

namespace jacassine::platform::qt {

QString FromCp1252(std::string_view text) {
  const std::string utf8 = base::cp1252::ToUtf8(text);
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

std::string ToCp1252(const QString& text) {
  const QByteArray utf8 = text.toUtf8();
  return base::cp1252::FromUtf8(
      std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
}

}  // namespace jacassine::platform::qt
