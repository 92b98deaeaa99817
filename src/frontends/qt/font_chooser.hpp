// The font chooser: face, size and colour in one small dialog (Qt's own font dialog has no colour).
#pragma once

#include <QColor>
#include <QDialog>

#include "platform/dialog_window.hpp"

class QFontComboBox;
class QLabel;
class QPushButton;
class QSpinBox;

namespace jacassine::platform::qt {

class FontChooser final : public QDialog {
 public:
  FontChooser(QWidget* parent, const Font& initial);

  // Runs the chooser modally; on confirm, `font` takes the choice and the result is true.
  static bool Run(QWidget* parent, Font& font);

  Font Choice() const;
  QFontComboBox* FaceBox() const { return face_; }
  QSpinBox* SizeBox() const { return size_; }
  QPushButton* ColorButton() const { return color_button_; }
  void SetColor(const QColor& color);

 private:
  void PickColor();
  void UpdatePreview();

  QFontComboBox* face_;
  QSpinBox* size_;
  QPushButton* color_button_;
  QLabel* preview_;
  QColor color_;
};

}  // namespace jacassine::platform::qt
