// Qt's input events in the core's input vocabulary.
#pragma once

#include <QObject>
#include <optional>

#include "platform/input.hpp"
#include "platform/platform.hpp"

class QEvent;

namespace jacassine::platform::qt {

// The input `event` delivered to `receiver` carries, or nothing for an event that is none
// (activation, focus, painting, ...). Only events delivered to a top-level window count: Qt hands
// the same input on to the widget under it, which would count it twice.
std::optional<InputEvent> TranslateInput(const QObject* receiver, const QEvent* event);

// The application-wide event filter that hands the translated input to the loop's sink. It never
// stops an event: every event goes on to normal delivery.
class InputFeeder : public QObject {
 public:
  explicit InputFeeder(InputSink& sink) : sink_(sink) {}

 protected:
  bool eventFilter(QObject* receiver, QEvent* event) override;

 private:
  InputSink& sink_;
};

}  // namespace jacassine::platform::qt
