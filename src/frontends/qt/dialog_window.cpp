#include "frontends/qt/dialog_window.hpp"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStyle>
#include <algorithm>
#include <climits>
#include <cmath>

#include "frontends/qt/font_chooser.hpp"
#include "frontends/qt/loop_control.hpp"
#include "frontends/qt/number_field.hpp"
#include "frontends/qt/text.hpp"
#include "settings_dialog/dialog_design.hpp"

namespace jacassine::platform::qt {

QtDialogWindow::QtDialogWindow(DialogEvents& events, LoopControl& loop, WindowRole role)
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                           Qt::MSWindowsFixedSizeDialogHint),
      events_(events),
      loop_(loop) {
  setWindowTitle(FromCp1252(settings_dialog::kDialogCaption));
  QFont bold = font();
  bold.setBold(true);
  setFont(bold);
  BuildControls();

  ok_->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
  cancel_->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
  connect(ok_, &QPushButton::clicked, this, [this] { events_.ConfirmPressed(); });
  connect(cancel_, &QPushButton::clicked, this, [this] { events_.CancelPressed(); });
  connect(font_, &QPushButton::clicked, this, [this] { events_.FontPressed(); });

  // Every change of the field's text by the user: typing, reported by its line edit even when Qt's
  // spin box would not report it yet (an empty or unfinished number), and steps by the arrows,
  // which only the spin box reports. The program's own changes are blocked in SetNumberFieldValue.
  field_->setRange(INT_MIN, INT_MAX);
  field_->setSingleStep(1);
  field_->setAccelerated(false);
  reported_text_ = field_->text();
  connect(field_text_, &QLineEdit::textChanged, this, &QtDialogWindow::ReportText);
  connect(field_, &QSpinBox::textChanged, this, &QtDialogWindow::ReportText);

  Place();
  ok_->setFocus();
  loop_.Register(this, role);
}

QLabel* QtDialogWindow::NewLabel(std::string_view caption) {
  auto* label = new QLabel(FromCp1252(caption), this);
  label->setTextFormat(Qt::PlainText);
  return label;
}

// A sunken frame, behind the group it frames.
QFrame* QtDialogWindow::NewBevel() {
  auto* bevel = new QFrame(this);
  bevel->setFrameShape(QFrame::Box);
  bevel->setFrameShadow(QFrame::Sunken);
  bevel->lower();
  return bevel;
}

// One widget per row of the design, in its order: the tab stops come first, in tab order.
void QtDialogWindow::BuildControls() {
  QWidget* previous_stop = nullptr;
  for (const settings_dialog::ControlRow& row : settings_dialog::kDialogLayout) {
    QWidget* widget = nullptr;
    switch (row.kind) {
      case settings_dialog::ControlKind::kDefaultButton:
      case settings_dialog::ControlKind::kButton: {
        auto* button = new QPushButton(FromCp1252(row.caption), this);
        if (row.control == settings_dialog::Control::kOk) ok_ = button;
        if (row.control == settings_dialog::Control::kCancel) cancel_ = button;
        if (row.control == settings_dialog::Control::kFont) font_ = button;
        button->setDefault(row.kind == settings_dialog::ControlKind::kDefaultButton);
        widget = button;
        break;
      }
      case settings_dialog::ControlKind::kNumberField:
        field_ = new NumberField(this);
        field_text_ = field_->findChild<QLineEdit*>();
        widget = field_;
        break;
      case settings_dialog::ControlKind::kLabel:
      case settings_dialog::ControlKind::kCredit: {
        QLabel* label = NewLabel(row.caption);
        if (row.kind == settings_dialog::ControlKind::kCredit) {
          QFont small = font();
          small.setBold(false);
          small.setPointSizeF(std::max(6.0, small.pointSizeF() * 0.75));
          label->setFont(small);
        }
        widget = label;
        break;
      }
      case settings_dialog::ControlKind::kBevel:
        widget = NewBevel();
        break;
    }
    if (settings_dialog::IsTabStop(row.kind)) {
      if (previous_stop != nullptr) setTabOrder(previous_stop, widget);
      previous_stop = widget;
    }
    placements_.push_back(
        {widget, QRect(row.bounds.left, row.bounds.top, row.bounds.width, row.bounds.height)});
  }
  BuildIdleStartRow(previous_stop);
}

// The row of the design's second table, after the others in the tab order.
void QtDialogWindow::BuildIdleStartRow(QWidget* previous_stop) {
  for (const settings_dialog::IdleStartRow& row : settings_dialog::kIdleStartLayout) {
    QWidget* widget = nullptr;
    switch (row.control) {
      case settings_dialog::IdleStartControl::kCheckBox:
        idle_box_ = new QCheckBox(FromCp1252(row.caption), this);
        widget = idle_box_;
        break;
      case settings_dialog::IdleStartControl::kMinutesField:
        idle_minutes_ = new QSpinBox(this);
        widget = idle_minutes_;
        break;
      case settings_dialog::IdleStartControl::kMinutesLabel:
        widget = NewLabel(row.caption);
        break;
      case settings_dialog::IdleStartControl::kBevel:
        widget = NewBevel();
        break;
    }
    if (widget == idle_box_ || widget == idle_minutes_) {
      setTabOrder(previous_stop, widget);
      previous_stop = widget;
    }
    placements_.push_back(
        {widget, QRect(row.bounds.left, row.bounds.top, row.bounds.width, row.bounds.height)});
  }
  connect(idle_box_, &QCheckBox::toggled, this, &QtDialogWindow::ReportIdleStart);
  connect(idle_minutes_, &QSpinBox::valueChanged, this, &QtDialogWindow::ReportIdleStart);
}

void QtDialogWindow::ReportIdleStart() {
  idle_minutes_->setEnabled(idle_box_->isChecked());
  events_.IdleStartEdited(idle_box_->isChecked(), idle_minutes_->value());
}

// The design's bounds, all multiplied by one factor: the screen's dpi over 96, or more when a
// control needs more room with the platform's fonts, so the proportions stay and nothing is
// clipped. Again when the number field's range changes, since its width follows the range.
void QtDialogWindow::Place() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  double scale = screen != nullptr ? screen->logicalDotsPerInch() / 96.0 : 1.0;
  for (const auto& [widget, design] : placements_) {
    if (qobject_cast<QFrame*>(widget) != nullptr && qobject_cast<QLabel*>(widget) == nullptr)
      continue;
    const QSize needed = widget->sizeHint();
    scale = std::max({scale, needed.width() / static_cast<double>(design.width()),
                      needed.height() / static_cast<double>(design.height())});
  }
  const auto scaled = [scale](int v) { return static_cast<int>(std::ceil(v * scale)); };
  for (const auto& [widget, design] : placements_) {
    widget->setGeometry(scaled(design.x()), scaled(design.y()), scaled(design.width()),
                        scaled(design.height()));
  }
  setFixedSize(scaled(settings_dialog::kDialogWithIdleStartClientSize.width),
               scaled(settings_dialog::kDialogWithIdleStartClientSize.height));
  if (screen != nullptr) move(screen->availableGeometry().center() - rect().center());
}

// Both signals carry the same change; the core hears of it once.
void QtDialogWindow::ReportText(const QString& text) {
  if (text == reported_text_) return;
  reported_text_ = text;
  events_.IntervalEdited(ToCp1252(text));
}

void QtDialogWindow::SetNumberFieldValue(int value) {
  const QSignalBlocker block_field(field_);
  const QSignalBlocker block_text(field_text_);
  field_->setValue(value);
  reported_text_ = field_->text();
}

void QtDialogWindow::SetNumberFieldRange(int minimum, int maximum) {
  const QSignalBlocker block_field(field_);
  const QSignalBlocker block_text(field_text_);
  field_->setRange(minimum, maximum);
  reported_text_ = field_->text();
  Place();
}

void QtDialogWindow::Close() {
  hide();
  if (loop_.IsMain(this)) loop_.Quit();
}

bool QtDialogWindow::ChooseFont(Font& font) { return FontChooser::Run(this, font); }

void QtDialogWindow::SetIdleStart(bool on, int minutes, int minimum, int maximum) {
  const QSignalBlocker block_box(idle_box_);
  const QSignalBlocker block_minutes(idle_minutes_);
  idle_minutes_->setRange(minimum, maximum);
  idle_minutes_->setValue(minutes);
  idle_box_->setChecked(on);
  idle_minutes_->setEnabled(on);
  Place();
}

bool QtDialogWindow::StartIdleWatcher(const std::string& program) {
  // Detached, it outlives the dialog; from the root folder, so that it holds no other one.
  return QProcess::startDetached(QFile::decodeName(QByteArray::fromStdString(program)),
                                 {QStringLiteral("--idle")}, QDir::rootPath());
}

void QtDialogWindow::reject() { events_.CancelPressed(); }

void QtDialogWindow::closeEvent(QCloseEvent* event) {
  event->ignore();
  events_.CancelPressed();
}

}  // namespace jacassine::platform::qt
