// A cover on Qt: a black, frameless, always-on-top widget over one monitor other than the primary,
// shown without taking the focus. It draws the label while the sentence is on its monitor.
#pragma once

#include <QRect>
#include <QWidget>

#include "frontends/qt/label_drawing.hpp"
#include "platform/monitors.hpp"

namespace jacassine::platform::qt {

class QtCoverWindow final : public QWidget, public CoverWindow {
 public:
  explicit QtCoverWindow(const Monitor& monitor);

  Size MeasureLabel(std::string_view caption, const Font& font, int width) override;
  void ShowLabel(std::string_view caption, const Font& font, Rect bounds) override;
  void HideLabel() override;

  // Where the label is drawn now; empty while there is none (for tests).
  QRect LabelBounds() const { return has_label_ ? label_.bounds : QRect(); }

 protected:
  void closeEvent(QCloseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  bool has_label_ = false;
  LabelDrawing label_;
};

}  // namespace jacassine::platform::qt
