// The configuration dialog's Qt side: its texts and layout, and what its keys and buttons report.
#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QFontComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QTimer>

#include "frontends/qt/dialog_window.hpp"
#include "frontends/qt/font_chooser.hpp"
#include "frontends/qt/loop_control.hpp"
#include "frontends/qt/text.hpp"
#include "qt_fixture.hpp"
#include "settings_dialog/dialog_design.hpp"

namespace jacassine::platform::qt {
namespace {

using testing::SendKey;

// Each test starts with a shown, active dialog, its number field ranging from 0 to 65. What the
// dialog reports is collected as strings in events_.
class DialogWindowTest : public testing::QtTest {
 protected:
  DialogWindowTest() {
    dialog_.SetNumberFieldRange(0, 65);
    dialog_.show();
    dialog_.activateWindow();
    // Activation arrives through the event loop. Until the window is active,
    // QApplication::focusWidget() does not name its widgets, and the tests on focus and keys
    // depend on that.
    testing::ProcessUntil([&] { return dialog_.isActiveWindow(); });
  }
  // Finds a button by its exact text, or gives null when there is none.
  QPushButton* Button(const char* text) {
    for (auto* b : dialog_.findChildren<QPushButton*>()) {
      if (b->text() == QString::fromUtf8(text)) return b;
    }
    return nullptr;
  }

  // Declared before dialog_, whose constructor takes both: members are built in this order and
  // destroyed in reverse, so the dialog goes first.
  testing::RecordingDialogEvents events_;
  LoopControl loop_;
  QtDialogWindow dialog_{events_, loop_, WindowRole::kMain};
};

TEST_F(DialogWindowTest, ShowsTheDesignedTextsWithNothingClipped) {
  EXPECT_EQ(dialog_.windowTitle(), FromCp1252(settings_dialog::kDialogCaption));
  QStringList texts;
  for (auto* label : dialog_.findChildren<QLabel*>()) texts << label->text();
  // Only labels and credits are looked up among the QLabel texts; rows of other kinds are passed
  // over.
  for (const settings_dialog::ControlRow& row : settings_dialog::kDialogLayout) {
    if (row.kind != settings_dialog::ControlKind::kLabel &&
        row.kind != settings_dialog::ControlKind::kCredit) {
      continue;
    }
    EXPECT_TRUE(texts.contains(FromCp1252(row.caption))) << row.caption;
  }
  for (const settings_dialog::IdleStartRow& row : settings_dialog::kIdleStartLayout) {
    if (row.control == settings_dialog::IdleStartControl::kMinutesLabel) {
      EXPECT_TRUE(texts.contains(FromCp1252(row.caption))) << row.caption;
    } else if (row.control == settings_dialog::IdleStartControl::kCheckBox) {
      EXPECT_EQ(dialog_.IdleStartBox()->text(), FromCp1252(row.caption));
    }
  }
  // Direct children only, because geometry() is relative to the parent: the line edit inside a
  // spin box could not be compared with the dialog's own rectangle.
  for (QWidget* child : dialog_.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (qobject_cast<QAbstractSpinBox*>(child) || qobject_cast<QAbstractButton*>(child) ||
        qobject_cast<QLabel*>(child)) {
      EXPECT_GE(child->width(), child->sizeHint().width()) << child->metaObject()->className();
      EXPECT_GE(child->height(), child->sizeHint().height()) << child->metaObject()->className();
      EXPECT_TRUE(dialog_.rect().contains(child->geometry())) << child->metaObject()->className();
    }
  }
  EXPECT_EQ(dialog_.minimumSize(), dialog_.maximumSize()) << "fixed size";
  // 240/205 is about 1.171, so ratios from about 1.151 to 1.191 pass, which leaves room for
  // rounding to whole pixels.
  const double ratio = dialog_.width() / static_cast<double>(dialog_.height());
  EXPECT_NEAR(ratio, 240.0 / 205.0, 0.02);
  // The distance is |dx| + |dy| between the two centres, so a few pixels of rounding are allowed.
  EXPECT_LE(
      (dialog_.geometry().center() - QGuiApplication::primaryScreen()->availableGeometry().center())
          .manhattanLength(),
      4);
}

TEST_F(DialogWindowTest, TabOrderAndDefaults) {
  QPushButton* ok = Button("OK");
  ASSERT_NE(ok, nullptr);
  EXPECT_TRUE(ok->isDefault());
  EXPECT_EQ(QApplication::focusWidget(), ok);
  // A full turn of the Tab ring: it starts from OK, which has the focus, and comes back to it. Tab
  // skips disabled widgets, so the minutes field must be enabled here without a call to
  // SetIdleStart.
  const std::vector<QWidget*> order = {Button("Annuler"),          dialog_.IntervalField(),
                                       Button("police"),           dialog_.IdleStartBox(),
                                       dialog_.IdleMinutesField(), ok};
  for (QWidget* next : order) {
    SendKey(dialog_, QEvent::KeyPress, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), next) << next->metaObject()->className();
  }
}

TEST_F(DialogWindowTest, KeysAndButtonsReportToTheCore) {
  // Five actions, five reports in the same order: Return gives "ok", Escape "cancel", the two
  // clicks "cancel" and "font", and the close box "cancel" again.
  SendKey(dialog_, QEvent::KeyPress, Qt::Key_Return);
  SendKey(dialog_, QEvent::KeyPress, Qt::Key_Escape);
  Button("Annuler")->click();
  Button("police")->click();
  dialog_.close();  // the close box
  EXPECT_EQ(events_.calls, (std::vector<std::string>{"ok", "cancel", "cancel", "font", "cancel"}));
  EXPECT_TRUE(dialog_.isVisible()) << "closing is the core's decision";
}

TEST_F(DialogWindowTest, EnterInTheNumberFieldPressesOk) {
  // With the focus in the spin box and not on OK, Return still has to reach the default button.
  dialog_.IntervalField()->setFocus();
  SendKey(dialog_, QEvent::KeyPress, Qt::Key_Return);
  EXPECT_EQ(events_.calls, std::vector<std::string>{"ok"});
}

TEST_F(DialogWindowTest, UserEditsAreReportedProgramChangesAreNot) {
  dialog_.SetNumberFieldValue(4);
  EXPECT_EQ(dialog_.IntervalField()->value(), 4);
  EXPECT_TRUE(events_.calls.empty());
  dialog_.IntervalField()->setFocus();
  SendKey(dialog_, QEvent::KeyPress, Qt::Key_Up);
  // A spin box keeps its text in a child line edit. Selecting all of it there lets one Backspace
  // clear the field, which is reported once, with empty text.
  QLineEdit* edit = dialog_.IntervalField()->findChild<QLineEdit*>();
  edit->selectAll();
  SendKey(dialog_, QEvent::KeyPress, Qt::Key_Backspace);
  SendKey(dialog_, QEvent::KeyPress, Qt::Key_1, Qt::NoModifier, "1");
  SendKey(dialog_, QEvent::KeyPress, Qt::Key_2, Qt::NoModifier, "2");
  // Up takes 4 to 5, Backspace leaves nothing, then "1" and "2" are typed. The value 4 set at the
  // start is not in the list.
  EXPECT_EQ(events_.calls, (std::vector<std::string>{"field 5", "field ", "field 1", "field 12"}));
  // The field holds 12, above the new maximum of 10, so its value has to change; the count of
  // reports must stay at 4.
  dialog_.SetNumberFieldRange(0, 10);
  EXPECT_EQ(events_.calls.size(), 4u) << "clamping to a new range is the program's change";
}

TEST_F(DialogWindowTest, TheFieldTakesWhatTheCoresTypingRuleTakes) {
  dialog_.SetNumberFieldValue(4);
  dialog_.IntervalField()->setFocus();
  QLineEdit* edit = dialog_.IntervalField()->findChild<QLineEdit*>();
  // Puts the cursor behind the "4", so that what is typed next is appended to it.
  edit->setCursorPosition(1);
  SendKey(dialog_, QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, "x");  // refused with a beep
  SendKey(dialog_, QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " ");
  EXPECT_EQ(edit->text(), QStringLiteral("4"));
  // The separator depends on the locale of the test run, so it is asked for and not written out.
  // The line edit inserts the event's text, whatever the key code says.
  const QString separator = QLocale().decimalPoint();
  SendKey(dialog_, QEvent::KeyPress, Qt::Key_Period, Qt::NoModifier,
          separator);  // taken, reads as 0
  SendKey(dialog_, QEvent::KeyPress, Qt::Key_5, Qt::NoModifier, "5");
  EXPECT_EQ(edit->text(), "4" + separator + "5");
  // Four keys but two reports: the refused "x" and space leave no trace. The text is reported in
  // Windows-1252, hence the conversion of the separator.
  EXPECT_EQ(events_.calls, (std::vector<std::string>{"field 4" + ToCp1252(separator),
                                                     "field 4" + ToCp1252(separator) + "5"}));
}

TEST_F(DialogWindowTest, TheIdleStartRowShowsTheCoresStateAndReportsTheUsersChanges) {
  EXPECT_TRUE(dialog_.OffersIdleStart());
  dialog_.SetIdleStart(false, 10, 1, 1440);
  QSpinBox* minutes = dialog_.IdleMinutesField();
  EXPECT_FALSE(dialog_.IdleStartBox()->isChecked());
  EXPECT_EQ(minutes->value(), 10);
  EXPECT_FALSE(minutes->isEnabled()) << "no minutes to set while it is off";
  EXPECT_EQ(minutes->minimum(), 1);
  EXPECT_EQ(minutes->maximum(), 1440);
  EXPECT_TRUE(events_.calls.empty()) << "the program's own changes are not reported";

  dialog_.IdleStartBox()->setFocus();
  // A check box toggles when Space is released, so both the press and the release are needed.
  SendKey(dialog_, QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " ");
  SendKey(dialog_, QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, " ");
  ASSERT_TRUE(minutes->isEnabled());
  minutes->setFocus();
  SendKey(dialog_, QEvent::KeyPress, Qt::Key_Up);
  dialog_.IdleStartBox()->click();
  // Space turns the box on with the 10 minutes set before, Up makes them 11, and the last click
  // turns it off. The report for "off" still carries the minutes.
  EXPECT_EQ(events_.calls, (std::vector<std::string>{"idle on 10", "idle on 11", "idle off 11"}));
  // 5000 is beyond the maximum and becomes 1440. Both the box and the minutes change here, yet the
  // count stays at the three reports of the user's own changes.
  dialog_.SetIdleStart(true, 5000, 1, 1440);
  EXPECT_EQ(minutes->value(), 1440);
  EXPECT_EQ(events_.calls.size(), 3u);
}

TEST_F(DialogWindowTest, CloseHidesAndEndsTheLoopOfTheMainWindow) {
  ASSERT_TRUE(loop_.IsMain(&dialog_));
  // Not QWidget::close(), which only reports "cancel" and leaves the window open: this is the call
  // that really hides it and asks the loop to quit.
  dialog_.Close();
  EXPECT_FALSE(dialog_.isVisible());
  EXPECT_TRUE(loop_.QuitRequested());
}

// Runs `act` on the chooser as soon as it is open.
void WhenChooserOpens(const std::function<void(FontChooser&)>& act) {
  // Must be called before ChooseFont, which blocks until the chooser is closed: the timer then
  // fires inside the chooser's own event loop. `act` is captured by copy because this function has
  // returned by that time.
  QTimer::singleShot(0, [act] {
    testing::ProcessUntil(
        [] { return dynamic_cast<FontChooser*>(QApplication::activeModalWidget()) != nullptr; });
    act(*dynamic_cast<FontChooser*>(QApplication::activeModalWidget()));
  });
}

TEST_F(DialogWindowTest, FontChooserConfirmsFaceSizeAndColourTogether) {
  Font font{0x00FF0000, 20, "Arial"};
  WhenChooserOpens([](FontChooser& chooser) {
    EXPECT_EQ(chooser.FaceBox()->currentText(), QStringLiteral("Arial")) << "kept as written";
    EXPECT_EQ(chooser.SizeBox()->value(), 20);
    chooser.FaceBox()->setEditText(QStringLiteral("DejaVu Serif"));
    chooser.SizeBox()->setValue(33);
    chooser.SetColor(QColor(0x12, 0x34, 0x56));
    chooser.accept();
  });
  ASSERT_TRUE(dialog_.ChooseFont(font));
  // Red is in the lowest byte of the colour and blue in the third, so QColor(0x12, 0x34, 0x56)
  // comes back as 0x00563412.
  EXPECT_EQ(font, (Font{0x00563412, 33, "DejaVu Serif"}));
}

TEST_F(DialogWindowTest, FontChooserCancelChangesNothing) {
  Font font{255, -4, "Nulle Part"};
  WhenChooserOpens([](FontChooser& chooser) {
    EXPECT_EQ(chooser.SizeBox()->value(), -4) << "an odd size from the file survives";
    // A change made before the cancel, so the test would notice if it reached the caller's font.
    chooser.SizeBox()->setValue(50);
    chooser.reject();
  });
  EXPECT_FALSE(dialog_.ChooseFont(font));
  EXPECT_EQ(font, (Font{255, -4, "Nulle Part"}));
}

TEST_F(DialogWindowTest, ColourButtonOpensTheColourDialog) {
  Font font;
  WhenChooserOpens([](FontChooser& chooser) {
    // Queued before the click below, since the click blocks while the colour dialog is open.
    QTimer::singleShot(0, [&chooser] {
      testing::ProcessUntil(
          [] { return qobject_cast<QColorDialog*>(QApplication::activeModalWidget()) != nullptr; });
      auto* colours = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
      colours->setCurrentColor(QColor(0, 255, 0));
      colours->accept();
      // The chooser is accepted from a later event and not inside this callback. With the chooser
      // as context, the call is dropped if it is destroyed first.
      QTimer::singleShot(0, &chooser, &QDialog::accept);
    });
    chooser.ColorButton()->click();
  });
  ASSERT_TRUE(dialog_.ChooseFont(font));
  EXPECT_EQ(font.color, 0x0000FF00);
}

}  // namespace
}  // namespace jacassine::platform::qt
