#include "frontends/qt/x11_screen_hold.hpp"

#include <QCoreApplication>
#include <QScreen>
#include <QWindow>

#include <algorithm>
#include <chrono>
#include <set>
#include <vector>

#include "frontends/qt/x11_connection.hpp"

namespace jacassine::platform::qt {
namespace {

constexpr std::uint32_t kPointerEvents =
    XCB_EVENT_MASK_BUTTON_PRESS | XCB_EVENT_MASK_BUTTON_RELEASE | XCB_EVENT_MASK_POINTER_MOTION |
    XCB_EVENT_MASK_ENTER_WINDOW | XCB_EVENT_MASK_LEAVE_WINDOW;

// A window of another program can go at any moment: its error is taken here, not left for Qt to
// report.
template <class Reply, class Cookie>
ReplyPtr<Reply> Ask(Reply* (*reply)(xcb_connection_t*, Cookie, xcb_generic_error_t**),
                    xcb_connection_t* connection, Cookie cookie) {
  xcb_generic_error_t* error = nullptr;
  auto answer = Own(reply(connection, cookie, &error));
  std::free(error);
  return answer;
}

std::vector<QWindow*> VisibleTopLevels() {
  std::vector<QWindow*> windows;
  for (QWindow* window : QGuiApplication::topLevelWindows()) {
    if (window->isVisible() && window->handle() != nullptr) windows.push_back(window);
  }
  return windows;
}

}  // namespace

std::unique_ptr<X11ScreenHold> X11ScreenHold::Start(QWindow& saver, std::function<void()> on_lost) {
  xcb_connection_t* connection = X11Connection();
  if (connection == nullptr) return nullptr;
  return std::unique_ptr<X11ScreenHold>(new X11ScreenHold(connection, saver, std::move(on_lost)));
}

X11ScreenHold::X11ScreenHold(xcb_connection_t* connection, QWindow& saver,
                             std::function<void()> on_lost)
    : connection_(connection),
      saver_id_(static_cast<std::uint32_t>(saver.winId())),
      root_(xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root),
      on_lost_(std::move(on_lost)) {
  // Every window mapped or restacked on the screen is reported through the root window. Event
  // masks are kept per client: Qt's own on the root is added to, and given back at the end.
  auto attributes = Own(xcb_get_window_attributes_reply(
      connection_, xcb_get_window_attributes(connection_, root_), nullptr));
  root_mask_ = attributes ? attributes->your_event_mask : 0u;
  const std::uint32_t mask = root_mask_ | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
  xcb_change_window_attributes(connection_, root_, XCB_CW_EVENT_MASK, &mask);
  QCoreApplication::instance()->installNativeEventFilter(this);

  grab_retry_.setInterval(kGrabRetryMs);
  connect(&grab_retry_, &QTimer::timeout, this, [this] { TryGrabs(); });
  restack_.setSingleShot(true);
  restack_.setInterval(answers_.Ms());
  connect(&restack_, &QTimer::timeout, this, [this] { Restack(); });
  // The saver window is not mapped yet: the first grab that can succeed follows its map.
  TryGrabs();
}

X11ScreenHold::~X11ScreenHold() {
  QCoreApplication::instance()->removeNativeEventFilter(this);
  xcb_ungrab_keyboard(connection_, XCB_CURRENT_TIME);
  xcb_ungrab_pointer(connection_, XCB_CURRENT_TIME);
  xcb_change_window_attributes(connection_, root_, XCB_CW_EVENT_MASK, &root_mask_);
  // The grabs end now, not whenever the connection is next flushed.
  xcb_flush(connection_);
}

void X11ScreenHold::TryGrabs() {
  // Events for the program's own windows go to them as they would without the grabs (the covers'
  // moves, an error box's keys); the rest comes to the saver window. No cursor of its own: the
  // saver's hidden one stays; confined nowhere.
  if (!keyboard_) {
    auto reply =
        Own(xcb_grab_keyboard_reply(connection_,
                                    xcb_grab_keyboard(connection_, 1, saver_id_, XCB_CURRENT_TIME,
                                                      XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC),
                                    nullptr));
    keyboard_ = reply && reply->status == XCB_GRAB_STATUS_SUCCESS;
  }
  if (!pointer_) {
    auto reply = Own(xcb_grab_pointer_reply(
        connection_,
        xcb_grab_pointer(connection_, 1, saver_id_, kPointerEvents, XCB_GRAB_MODE_ASYNC,
                         XCB_GRAB_MODE_ASYNC, XCB_NONE, XCB_NONE, XCB_CURRENT_TIME),
        nullptr));
    pointer_ = reply && reply->status == XCB_GRAB_STATUS_SUCCESS;
  }
  if (keyboard_ && pointer_) {
    grab_retry_.stop();
  } else if (!grab_retry_.isActive()) {
    grab_retry_.start();
  }
}

bool X11ScreenHold::IsOurs(std::uint32_t window) const {
  for (const QWindow* ours : QGuiApplication::topLevelWindows()) {
    if (ours->handle() != nullptr && static_cast<std::uint32_t>(ours->winId()) == window)
      return true;
  }
  return false;
}

// The root's child that holds `window`: the window itself, or a window manager's frame around it.
std::uint32_t X11ScreenHold::RootChildOf(std::uint32_t window) const {
  for (int depth = 0; depth < 8; ++depth) {
    auto tree = Ask(xcb_query_tree_reply, connection_, xcb_query_tree(connection_, window));
    if (!tree || tree->parent == root_ || tree->parent == XCB_NONE) return window;
    window = tree->parent;
  }
  return window;
}

void X11ScreenHold::Schedule() {
  if (!restack_.isActive()) restack_.start();
}

bool X11ScreenHold::Reinstate(const std::vector<QWindow*>& windows) {
  bool acted = false;
  for (QWindow* window : windows) {
    const auto id = static_cast<xcb_window_t>(window->winId());
    auto attributes = Ask(xcb_get_window_attributes_reply, connection_,
                          xcb_get_window_attributes(connection_, id));
    if (attributes && attributes->map_state == XCB_MAP_STATE_UNMAPPED) {
      xcb_map_window(connection_, id);
      acted = true;
    }
    // A full-screen window goes back over its monitor; under a window manager (the window in a
    // frame of its own) the manager places it.
    if (window->transientParent() != nullptr || !(window->windowStates() & Qt::WindowFullScreen) ||
        RootChildOf(id) != id) {
      continue;
    }
    const QScreen* screen = id == saver_id_ ? QGuiApplication::primaryScreen() : window->screen();
    if (screen == nullptr) continue;
    // In the X server's pixels: Qt keeps a scaled screen's corner where it is, and divides its
    // size.
    const qreal ratio = window->devicePixelRatio();
    const QRect logical = screen->geometry();
    const QRect wanted(logical.topLeft(),
                       QSize(qRound(logical.width() * ratio), qRound(logical.height() * ratio)));
    auto geometry = Ask(xcb_get_geometry_reply, connection_, xcb_get_geometry(connection_, id));
    if (geometry && QRect(geometry->x, geometry->y, geometry->width, geometry->height) != wanted) {
      const std::uint32_t values[] = {
          static_cast<std::uint32_t>(wanted.x()), static_cast<std::uint32_t>(wanted.y()),
          static_cast<std::uint32_t>(wanted.width()), static_cast<std::uint32_t>(wanted.height())};
      xcb_configure_window(connection_, id,
                           XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH |
                               XCB_CONFIG_WINDOW_HEIGHT,
                           values);
      acted = true;
    }
  }
  return acted;
}

void X11ScreenHold::Restack() {
  std::vector<QWindow*> screens;  // the saver window and the covers
  std::vector<QWindow*> boxes;    // windows that belong to one of them
  for (QWindow* window : VisibleTopLevels()) {
    (window->transientParent() == nullptr ? screens : boxes).push_back(window);
  }
  bool acted = Reinstate(screens);
  acted = Reinstate(boxes) || acted;

  auto tree = Own(xcb_query_tree_reply(connection_, xcb_query_tree(connection_, root_), nullptr));
  if (!tree) return;
  const xcb_window_t* children = xcb_query_tree_children(tree.get());
  const int count = xcb_query_tree_children_length(tree.get());
  std::set<xcb_window_t> ours;
  std::set<xcb_window_t> held;
  for (QWindow* window : screens)
    held.insert(RootChildOf(static_cast<std::uint32_t>(window->winId())));
  ours = held;
  for (QWindow* window : boxes)
    ours.insert(RootChildOf(static_cast<std::uint32_t>(window->winId())));
  // Children come bottom first: is any window of another program that shows above our lowest?
  int lowest = 0;
  while (lowest < count && held.count(children[lowest]) == 0) ++lowest;
  std::vector<xcb_get_window_attributes_cookie_t> above;
  for (int i = lowest + 1; i < count; ++i) {
    if (ours.count(children[i]) == 0)
      above.push_back(xcb_get_window_attributes(connection_, children[i]));
  }
  bool covered = false;
  for (const auto& cookie : above) {
    auto attributes = Ask(xcb_get_window_attributes_reply, connection_, cookie);
    if (attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE &&
        attributes->_class == XCB_WINDOW_CLASS_INPUT_OUTPUT) {
      covered = true;
    }
  }
  if (covered) {
    // Without a window manager this restacks at once; with one, it asks it to.
    for (QWindow* window : screens) window->raise();
    for (QWindow* window : boxes) window->raise();
    acted = true;
  }
  if (!acted) return;
  xcb_flush(connection_);
  // Acting again soon after the last time: a rival undoes what the saver does. Each next answer
  // waits twice as long, up to the most; after a calm, at once again.
  answers_.Answered(std::chrono::steady_clock::now());
  restack_.setInterval(answers_.Ms());
}

bool X11ScreenHold::nativeEventFilter(const QByteArray& type, void* message, qintptr*) {
  if (type != "xcb_generic_event_t") return false;
  const auto* event = static_cast<const xcb_generic_event_t*>(message);
  const bool ours_on_root = (root_mask_ & XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY) == 0;
  switch (event->response_type & 0x7F) {
    case XCB_MAP_NOTIFY: {
      const auto* map = static_cast<const xcb_map_notify_event_t*>(message);
      if (map->event == saver_id_ && map->window == saver_id_) {
        // Mapped (again): a grab ends when its window is unmapped, and needs a viewable window.
        keyboard_ = pointer_ = false;
        QTimer::singleShot(0, this, [this] { TryGrabs(); });
      }
      if (map->event != root_) return false;
      if (!IsOurs(map->window)) Schedule();
      return ours_on_root;
    }
    case XCB_CONFIGURE_NOTIFY: {
      // Another window restacked, or one of ours lowered or moved.
      const auto* configure = static_cast<const xcb_configure_notify_event_t*>(message);
      if (configure->event != root_ || configure->window == root_) return false;
      Schedule();
      return ours_on_root;
    }
    case XCB_CIRCULATE_NOTIFY: {
      const auto* circulate = static_cast<const xcb_circulate_notify_event_t*>(message);
      if (circulate->event != root_) return false;
      Schedule();
      return ours_on_root;
    }
    case XCB_CREATE_NOTIFY:
      return ours_on_root &&
             static_cast<const xcb_create_notify_event_t*>(message)->parent == root_;
    case XCB_DESTROY_NOTIFY: {
      const auto* destroy = static_cast<const xcb_destroy_notify_event_t*>(message);
      // Another program destroyed the saver window: the saver cannot show again, and ends.
      if (destroy->window == saver_id_ && on_lost_) {
        const auto lost = std::move(on_lost_);
        on_lost_ = nullptr;
        lost();
      }
      return ours_on_root && destroy->event == root_ && destroy->window != root_;
    }
    case XCB_UNMAP_NOTIFY: {
      // One of ours unmapped by another program shows again (Qt's own hiding goes with the
      // window's end or a closed box, which the next pass no longer counts as visible).
      const auto* unmap = static_cast<const xcb_unmap_notify_event_t*>(message);
      if (IsOurs(unmap->window)) Schedule();
      return ours_on_root && unmap->event == root_ && unmap->window != root_;
    }
    case XCB_REPARENT_NOTIFY:
    case XCB_GRAVITY_NOTIFY: {
      // Laid out alike: the window the event was selected on comes first.
      const auto* notify = static_cast<const xcb_unmap_notify_event_t*>(message);
      return ours_on_root && notify->event == root_ && notify->window != root_;
    }
    default:
      return false;
  }
}

}  // namespace jacassine::platform::qt
