#include "frontends/qt/dialog_widget.hpp"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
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
#include "frontends/qt/text.hpp"

namespace jacassine::platform::qt {
namespace {

constexpr QSize kDesignClientSize(240, 145);  // pixels at 96 dpi
const char* const kCredit = "Jacassine " JACASSINE_VERSION " - phrases au hasard";

}  // namespace

DialogWidget::DialogWidget(DialogEvents& events, LoopControl& loop)
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                           Qt::MSWindowsFixedSizeDialogHint),
      events_(events),
      loop_(loop),
      spin_(new QSpinBox(this)),
      spin_text_(spin_->findChild<QLineEdit*>()),
      ok_(new QPushButton(QStringLiteral("OK"), this)),
      cancel_(new QPushButton(QStringLiteral("Annuler"), this)),
      font_(new QPushButton(QStringLiteral("police"), this)) {
  setWindowTitle(QStringLiteral("Jacassine - configuration"));
  QFont bold = font();
  bold.setBold(true);
  setFont(bold);

  ok_->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
  cancel_->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
  ok_->setDefault(true);
  connect(ok_, &QPushButton::clicked, this, [this] { events_.ConfirmPressed(); });
  connect(cancel_, &QPushButton::clicked, this, [this] { events_.CancelPressed(); });
  connect(font_, &QPushButton::clicked, this, [this] { events_.FontPressed(); });

  // Every change of the field's text by the user: typing, reported by its line edit even when Qt's
  // spin box would not report it yet (an empty or unfinished number), and steps by the arrows,
  // which only the spin box reports. The program's own changes are blocked in SetSpinValue.
  spin_->setRange(INT_MIN, INT_MAX);
  spin_->setSingleStep(1);
  spin_->setAccelerated(false);
  reported_text_ = spin_->text();
  connect(spin_text_, &QLineEdit::textChanged, this, &DialogWidget::ReportText);
  connect(spin_, &QSpinBox::textChanged, this, &DialogWidget::ReportText);

  setTabOrder(ok_, cancel_);
  setTabOrder(cancel_, spin_);
  setTabOrder(spin_, font_);
  BuildControls();
  Place();
  ok_->setFocus();
  loop_.Register(this);
}

void DialogWidget::BuildControls() {
  auto* bevel = new QFrame(this);
  bevel->setFrameShape(QFrame::Box);
  bevel->setFrameShadow(QFrame::Sunken);
  bevel->lower();
  auto* credit = new QLabel(QString::fromUtf8(kCredit), this);
  QFont small = font();
  small.setBold(false);
  small.setPointSizeF(std::max(6.0, small.pointSizeF() * 0.75));
  credit->setFont(small);
  placements_ = {
      {bevel, QRect(11, 8, 222, 81)},
      {new QLabel(QStringLiteral("Une phrase toutes les"), this), QRect(58, 18, 125, 13)},
      {new QLabel(QStringLiteral("("), this), QRect(48, 41, 5, 13)},
      {spin_, QRect(59, 37, 52, 22)},
      {new QLabel(QStringLiteral(" ) Secondes"), this), QRect(113, 41, 69, 13)},
      {credit, QRect(129, 90, 90, 11)},
      {ok_, QRect(12, 106, 57, 27)},
      {cancel_, QRect(80, 106, 73, 27)},
      {font_, QRect(160, 106, 75, 27)},
  };
  for (const auto& placement : placements_) {
    if (auto* label = qobject_cast<QLabel*>(placement.widget)) label->setTextFormat(Qt::PlainText);
  }
}

// The design's bounds, all multiplied by one factor: the screen's dpi over 96, or more when a
// control needs more room with the platform's fonts, so the proportions stay and nothing is
// clipped. Again when the number field's range changes, since its width follows the range.
void DialogWidget::Place() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  double scale = screen != nullptr ? screen->logicalDotsPerInch() / 96.0 : 1.0;
  for (const auto& [widget, design] : placements_) {
    if (qobject_cast<QFrame*>(widget) != nullptr && qobject_cast<QLabel*>(widget) == nullptr) continue;
    const QSize needed = widget->sizeHint();
    scale = std::max({scale, needed.width() / static_cast<double>(design.width()),
                      needed.height() / static_cast<double>(design.height())});
  }
  const auto scaled = [scale](int v) { return static_cast<int>(std::ceil(v * scale)); };
  for (const auto& [widget, design] : placements_) {
    widget->setGeometry(scaled(design.x()), scaled(design.y()), scaled(design.width()),
                        scaled(design.height()));
  }
  setFixedSize(scaled(kDesignClientSize.width()), scaled(kDesignClientSize.height()));
  if (screen != nullptr) move(screen->availableGeometry().center() - rect().center());
}

// Both signals carry the same change; the core hears of it once.
void DialogWidget::ReportText(const QString& text) {
  if (text == reported_text_) return;
  reported_text_ = text;
  events_.IntervalEdited(ToCp1252(text));
}

void DialogWidget::SetSpinValue(int value) {
  const QSignalBlocker block_spin(spin_);
  const QSignalBlocker block_text(spin_text_);
  spin_->setValue(value);
  reported_text_ = spin_->text();
}

void DialogWidget::SetSpinRange(int minimum, int maximum) {
  const QSignalBlocker block_spin(spin_);
  const QSignalBlocker block_text(spin_text_);
  spin_->setRange(minimum, maximum);
  reported_text_ = spin_->text();
  Place();
}

void DialogWidget::Close() {
  hide();
  if (loop_.IsMain(this)) loop_.Quit();
}

bool DialogWidget::ChooseFont(FontChoice& font) {
  const LoopControl::ModalScope modal(loop_);
  return FontChooser::Run(this, font);
}

void DialogWidget::reject() { events_.CancelPressed(); }

void DialogWidget::closeEvent(QCloseEvent* event) {
  event->ignore();
  events_.CancelPressed();
}

}  // namespace jacassine::platform::qt
