// The configuration dialog on Qt: the dialog's design (settings_dialog/dialog_design.hpp) laid out
// and scaled as a whole so the platform's fonts fit, reporting its buttons and number field to
// the core.
#pragma once

#include <QDialog>
#include <QRect>
#include <string_view>
#include <vector>

#include "platform/dialog_window.hpp"
#include "platform/window_role.hpp"

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace jacassine::platform::qt {

class LoopControl;

class QtDialogWindow final : public QDialog, public DialogWindow {
 public:
  QtDialogWindow(DialogEvents& events, LoopControl& loop, WindowRole role);

  void SetNumberFieldValue(int value) override;
  void SetNumberFieldRange(int minimum, int maximum) override;
  void Close() override;
  bool ChooseFont(Font& font) override;
  bool OffersIdleStart() const override { return true; }
  void SetIdleStart(bool on, int minutes, int minimum, int maximum) override;
  bool StartIdleWatcher(const std::string& program) override;

  QSpinBox* IntervalField() const { return field_; }
  QCheckBox* IdleStartBox() const { return idle_box_; }
  QSpinBox* IdleMinutesField() const { return idle_minutes_; }

  void reject() override;  // Esc

 protected:
  void closeEvent(QCloseEvent* event) override;  // the close box

 private:
  void BuildControls();
  QLabel* NewLabel(std::string_view caption);
  QFrame* NewBevel();
  void BuildIdleStartRow(QWidget* previous_stop);
  void ReportIdleStart();
  void Place();
  void ReportText(const QString& text);

  DialogEvents& events_;
  LoopControl& loop_;
  QSpinBox* field_ = nullptr;
  QLineEdit* field_text_ = nullptr;
  QPushButton* ok_ = nullptr;
  QPushButton* cancel_ = nullptr;
  QPushButton* font_ = nullptr;
  QCheckBox* idle_box_ = nullptr;
  QSpinBox* idle_minutes_ = nullptr;
  QString reported_text_;  // the text the core last heard of, or set itself
  struct Placement {
    QWidget* widget;
    QRect design;  // pixels at 96 dpi
  };
  std::vector<Placement> placements_;
};

}  // namespace jacassine::platform::qt
