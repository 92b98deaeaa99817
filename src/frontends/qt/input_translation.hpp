// Qt's input events in the saver filter's vocabulary (Win32 message numbers and parameters).
#pragma once

#include <QObject>
#include <optional>

#include "platform/messages.hpp"
#include "platform/platform.hpp"

class QEvent;

namespace jacassine::platform::qt {

// The message Win32 would queue for `event` delivered to `receiver`, or nothing when Win32 would
// queue none (activation, focus, painting, ...). Only events delivered to a top-level window count:
// Qt hands the same input on to the widget under it, which would count it twice.
std::optional<Message> TranslateInput(const QObject* receiver, const QEvent* event);

// The application-wide event filter that hands the translated input to the loop's sink. It never
// stops an event: every event goes on to normal delivery, as the message hook leaves it.
class InputFeeder : public QObject {
 public:
  explicit InputFeeder(MessageSink& sink) : sink_(sink) {}

 protected:
  bool eventFilter(QObject* receiver, QEvent* event) override;

 private:
  MessageSink& sink_;
};

}  // namespace jacassine::platform::qt
