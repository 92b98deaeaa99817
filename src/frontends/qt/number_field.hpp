// The dialog's number field on Qt: a spin box that takes what the core's typing rule takes
// (settings_dialog::NumberFieldAcceptsChar), refuses any other typed character with a beep, and
// reads its text as the core reads it (settings_dialog::NumberFieldValueOf).
#pragma once

#include <QSpinBox>

namespace jacassine::platform::qt {

class NumberField final : public QSpinBox {
 public:
  explicit NumberField(QWidget* parent);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  QValidator::State validate(QString& input, int& position) const override;
  int valueFromText(const QString& text) const override;
};

}  // namespace jacassine::platform::qt
