/*
 * Edits a font's face, size and colour in a modal dialog with a live preview. Run fills the
 * widgets from the caller's font and writes back only after acceptance, so cancelling leaves that
 * font untouched. The face and size live in their widgets and the colour in color_; Choice gathers
 * the three. Changes to any of them end in UpdatePreview.
 */
#include "frontends/qt/font_chooser.hpp"

#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFontComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>

#include "frontends/qt/colors.hpp"
#include "frontends/qt/text.hpp"

namespace jacassine::platform::qt {

FontChooser::FontChooser(QWidget* parent, const Font& initial)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      face_(new QFontComboBox(this)),
      size_(new QSpinBox(this)),
      color_button_(new QPushButton(QStringLiteral("Changer…"), this)),
      preview_(new QLabel(QStringLiteral("Une phrase au hasard."), this)) {
  setWindowTitle(QStringLiteral("Police"));

  // The face is kept as written even when this system has no font of that name (Qt then draws a
  // substitute): confirming without touching it must not rename it.
  const QString face = FromCp1252(initial.face);
  face_->setEditable(true);
  face_->setCurrentFont(QFont(face));
  // Must follow setCurrentFont, which sets the edit text itself and would overwrite the name as
  // written.
  face_->setEditText(face);
  // Any size the settings hold stays choosable, so confirming without touching it keeps it.
  size_->setRange(std::min(1, initial.size), std::max(999, initial.size));
  // Set after the range, since a spin box clamps to its current range: with Qt's default top of
  // 99, a size of 120 would become 99.
  size_->setValue(initial.size);
  size_->setSuffix(QStringLiteral(" pt"));
  preview_->setTextFormat(Qt::PlainText);
  preview_->setAlignment(Qt::AlignCenter);
  preview_->setMinimumSize(260, 70);
  // A label does not paint its background by default, so the black set below would not show
  // without this.
  preview_->setAutoFillBackground(true);
  QPalette black = preview_->palette();
  black.setColor(QPalette::Window, Qt::black);
  preview_->setPalette(black);

  auto* buttons = new QDialogButtonBox(this);
  buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole)->setDefault(true);
  buttons->addButton(QStringLiteral("Annuler"), QDialogButtonBox::RejectRole);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("Police :"), face_);
  form->addRow(QStringLiteral("Taille :"), size_);
  form->addRow(QStringLiteral("Couleur :"), color_button_);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(preview_);
  layout->addWidget(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  connect(color_button_, &QPushButton::clicked, this, &FontChooser::PickColor);
  connect(face_, &QComboBox::currentTextChanged, this, &FontChooser::UpdatePreview);
  connect(size_, &QSpinBox::valueChanged, this, &FontChooser::UpdatePreview);
  // Last, once the widgets hold their initial values: it draws the first swatch and the first
  // preview.
  SetColor(ToQColor(initial.color));
}

bool FontChooser::Run(QWidget* parent, Font& font) {
  FontChooser chooser(parent, font);
  if (chooser.exec() != QDialog::Accepted) return false;
  font = chooser.Choice();
  return true;
}

Font FontChooser::Choice() const {
  // Reads the text rather than the combo box's current font, so a name this system lacks is
  // returned unchanged.
  return Font{ToColorRef(color_), size_->value(), ToCp1252(face_->currentText())};
}

void FontChooser::SetColor(const QColor& color) {
  color_ = color;
  QPixmap swatch(24, 16);
  swatch.fill(color_);
  color_button_->setIcon(QIcon(swatch));
  UpdatePreview();
}

void FontChooser::PickColor() {
  const QColor chosen = QColorDialog::getColor(color_, this, QStringLiteral("Couleur"),
                                               QColorDialog::DontUseNativeDialog);
  // A cancelled colour dialog returns an invalid colour, and the present one stays.
  if (chosen.isValid()) SetColor(chosen);
}

void FontChooser::UpdatePreview() {
  QFont shown(face_->currentText());
  // Bounds the preview only: a size of 72 is drawn at 48, yet Choice still returns 72. The lower
  // bound matters because Qt refuses point sizes of zero or less.
  shown.setPointSize(std::clamp(size_->value(), 1, 48));
  preview_->setFont(shown);
  // Starts from the label's own palette to keep its black background.
  QPalette palette = preview_->palette();
  palette.setColor(QPalette::WindowText, color_);
  preview_->setPalette(palette);
}

}  // namespace jacassine::platform::qt
