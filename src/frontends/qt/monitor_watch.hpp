// The monitors on Qt: QScreens, the primary first, and a watch that reports their changes from
// the event loop.
#pragma once

#include <QMetaObject>
#include <QObject>
#include <vector>

class QScreen;

#include "platform/monitors.hpp"

namespace jacassine::platform::qt {

std::vector<Monitor> ListMonitors();

class MonitorWatch final : public QObject {
 public:
  // Reports to `events` from now on; nullptr stops the reports.
  void Watch(MonitorEvents* events);

 private:
  void Connect(QScreen* screen);
  void Changed();

  MonitorEvents* events_ = nullptr;
  bool pending_ = false;
  std::vector<QMetaObject::Connection> connections_;
};

}  // namespace jacassine::platform::qt
