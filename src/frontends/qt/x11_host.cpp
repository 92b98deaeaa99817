/*
 * Follows one window on the X server through Qt's xcb connection. Find turns a request into a
 * usable window id, the constructor selects structure events on that window and installs the
 * object as a native event filter, and the filter turns resize and destroy notices into the two
 * callbacks. Size and Origin ask the server at each call, while RootSize reads the setup data
 * received when the connection opened. Construction needs a live X11 connection, which a value
 * from Find implies.
 */
#include "frontends/qt/x11_host.hpp"

#include <QCoreApplication>

#include "frontends/qt/x11_connection.hpp"

namespace jacassine::platform::qt {

std::optional<std::uint32_t> X11Host::Find(bool root, std::uint64_t id) {
  xcb_connection_t* connection = X11Connection();
  if (connection == nullptr) return std::nullopt;
  if (root) return xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
  // X ids are 32 bits wide: without this check 0x100000001 would be cut to 1 and name another
  // window.
  if (id == 0 || id > 0xFFFFFFFFu) return std::nullopt;
  const auto window = static_cast<std::uint32_t>(id);
  // Window attributes, unlike the geometry, exist only for windows (not for pixmaps).
  xcb_generic_error_t* error = nullptr;
  auto attributes = Own(xcb_get_window_attributes_reply(
      connection, xcb_get_window_attributes(connection, window), &error));
  std::free(error);
  if (!attributes) return std::nullopt;
  // The host's end is selected before the window is known to exist: destroyed before the
  // selection, it refuses it; after, it reports its destruction.
  const std::uint32_t mask = attributes->your_event_mask | XCB_EVENT_MASK_STRUCTURE_NOTIFY;
  error = xcb_request_check(connection, xcb_change_window_attributes_checked(
                                            connection, window, XCB_CW_EVENT_MASK, &mask));
  const bool gone = error != nullptr;
  std::free(error);
  if (gone) return std::nullopt;
  return window;
}

X11Host::X11Host(std::uint32_t window, std::function<void(QSize)> on_resize,
                 std::function<void()> on_end)
    : connection_(X11Connection()),
      window_(window),
      on_resize_(std::move(on_resize)),
      on_end_(std::move(on_end)) {
  // Event masks are kept per client: ours is added to, and the host's own is left alone.
  auto attributes = Own(xcb_get_window_attributes_reply(
      connection_, xcb_get_window_attributes(connection_, window_), nullptr));
  // Setting the mask replaces this client's previous one, so the old bits are carried over: 0x8000
  // becomes 0x28000.
  const std::uint32_t mask =
      (attributes ? attributes->your_event_mask : 0u) | XCB_EVENT_MASK_STRUCTURE_NOTIFY;
  xcb_change_window_attributes(connection_, window_, XCB_CW_EVENT_MASK, &mask);
  // No reply is awaited that would force the request out, so it is sent now.
  xcb_flush(connection_);
  QCoreApplication::instance()->installNativeEventFilter(this);
}

X11Host::~X11Host() { QCoreApplication::instance()->removeNativeEventFilter(this); }

QSize X11Host::Size() const {
  auto geometry =
      Own(xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, window_), nullptr));
  // A failed request gives QSize(), which is invalid (-1 by -1) and so differs from a real size.
  return geometry ? QSize(geometry->width, geometry->height) : QSize();
}

QSize X11Host::RootSize() const {
  const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
  return QSize(screen->width_in_pixels, screen->height_in_pixels);
}

QPoint X11Host::Origin() const {
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
  auto place = Own(xcb_translate_coordinates_reply(
      connection_, xcb_translate_coordinates(connection_, window_, root, 0, 0), nullptr));
  return place ? QPoint(place->dst_x, place->dst_y) : QPoint();
}

bool X11Host::nativeEventFilter(const QByteArray& type, void* message, qintptr*) {
  if (type != "xcb_generic_event_t") return false;
  const auto* event = static_cast<const xcb_generic_event_t*>(message);
  // The top bit marks events sent by another client with SendEvent; without it 0x96 reads as 0x16,
  // XCB_CONFIGURE_NOTIFY.
  switch (event->response_type & 0x7F) {
    case XCB_CONFIGURE_NOTIFY: {
      const auto* configure = static_cast<const xcb_configure_notify_event_t*>(message);
      // The filter sees events for Qt's own windows too, hence the id check. Moves and restacking
      // also arrive here, so the callback can get an unchanged size.
      if (configure->window == window_) on_resize_(QSize(configure->width, configure->height));
      break;
    }
    case XCB_DESTROY_NOTIFY: {
      const auto* destroy = static_cast<const xcb_destroy_notify_event_t*>(message);
      if (destroy->window == window_) on_end_();
      break;
    }
    default:
      break;
  }
  return false;  // Qt goes on handling every event
}

}  // namespace jacassine::platform::qt
