// The host window on the X server, asked directly: Qt 6.4 reports a foreign window's size as 0x0
// and tells nothing of its resizes or its end. Through Qt's own xcb connection.
#pragma once

#include <QAbstractNativeEventFilter>
#include <QPoint>
#include <QSize>
#include <cstdint>
#include <functional>
#include <optional>

struct xcb_connection_t;

namespace jacassine::platform::qt {

class X11Host : public QAbstractNativeEventFilter {
 public:
  // The host `id`, or the default screen's root window when `root`; nothing when the display is
  // not X11 or the id names no window. Watches the host's size and end from then on.
  static std::optional<std::uint32_t> Find(bool root, std::uint64_t id);

  X11Host(std::uint32_t window, std::function<void(QSize)> on_resize, std::function<void()> on_end);
  ~X11Host() override;
  X11Host(const X11Host&) = delete;
  X11Host& operator=(const X11Host&) = delete;

  std::uint32_t window() const { return window_; }
  // The host's size, and where its top-left corner is on the root window.
  QSize Size() const;
  QPoint Origin() const;
  // The root window's size: the screen the host lies on.
  QSize RootSize() const;

  bool nativeEventFilter(const QByteArray& type, void* message, qintptr* result) override;

 private:
  xcb_connection_t* connection_;
  std::uint32_t window_;
  std::function<void(QSize)> on_resize_;
  std::function<void()> on_end_;
};

}  // namespace jacassine::platform::qt
