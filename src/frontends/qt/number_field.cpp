#include "frontends/qt/number_field.hpp"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>

#include "frontends/qt/text.hpp"
#include "settings_dialog/settings_dialog.hpp"

namespace jacassine::platform::qt {
namespace {

char DecimalSeparator() {
  const std::string separator = ToCp1252(QLocale().decimalPoint());
  return separator.empty() ? '.' : separator.front();
}

bool Accepts(const QString& text) {
  const char separator = DecimalSeparator();
  for (const char c : ToCp1252(text)) {
    if (!settings_dialog::NumberFieldAcceptsChar(static_cast<unsigned char>(c), separator)) {
      return false;
    }
  }
  return true;
}

}  // namespace

NumberField::NumberField(QWidget* parent) : QSpinBox(parent) {
  lineEdit()->installEventFilter(this);
}

// A typed character the rule refuses is dropped with a beep. Enter is left to the dialog, which
// presses its default button, as the Win32 dialog's keyboard handling does before the field sees
// it.
bool NumberField::eventFilter(QObject* watched, QEvent* event) {
  if (watched == lineEdit() && event->type() == QEvent::KeyPress) {
    const auto& key = static_cast<const QKeyEvent&>(*event);
    const QString typed = key.text();
    const bool enter = key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
    if (typed.size() == 1 && !enter && !Accepts(typed)) {
      QApplication::beep();
      return true;
    }
  }
  return QSpinBox::eventFilter(watched, event);
}

// Any text made of characters the rule takes stands, as in the Win32 field; the core reads it.
QValidator::State NumberField::validate(QString& input, int&) const {
  return Accepts(input) ? QValidator::Acceptable : QValidator::Invalid;
}

int NumberField::valueFromText(const QString& text) const {
  return settings_dialog::NumberFieldValueOf(ToCp1252(text));
}

}  // namespace jacassine::platform::qt
