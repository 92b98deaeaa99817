/*
 * Chooses between Qt's blank shape and a see-through pixmap, whose pixels are undefined until the
 * fill.
 */
#include "frontends/qt/hidden_cursor.hpp"

#include <QPixmap>

#include "frontends/qt/platform_choice.hpp"

namespace jacassine::platform::qt {

QCursor HiddenCursor() {
  if (!OnWayland()) return QCursor(Qt::BlankCursor);
  QPixmap clear(16, 16);
  clear.fill(Qt::transparent);
  return QCursor(clear);
}

}  // namespace jacassine::platform::qt
