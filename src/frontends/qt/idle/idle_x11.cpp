#include "frontends/qt/idle/idle_x11.hpp"

#include <xcb/screensaver.h>
#include <xcb/xcb.h>

#include <QSocketNotifier>
#include <QTimer>
#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace jacassine::platform::qt::idle {
namespace {

// The server counts its screen saver's time in seconds, in 16 signed bits (about nine hours).
// Longer times wait for the server's "on" at this, then for the rest of the time on a timer.
constexpr std::chrono::seconds kLongestServerTimeout{32767};
// The server fires on the second; its idle time may read a little short of it then.
constexpr std::chrono::milliseconds kSlack{1000};

template <class Reply>
std::unique_ptr<Reply, decltype(&std::free)> Own(Reply* reply) {
  return {reply, &std::free};
}

class X11IdleSource : public IdleSource {
 public:
  X11IdleSource(xcb_connection_t* connection, xcb_screen_t* screen, std::uint8_t first_event,
                const IdleEvents& events)
      : connection_(connection), root_(screen->root), first_event_(first_event), events_(events) {
    if (auto saver = Own(
            xcb_get_screen_saver_reply(connection_, xcb_get_screen_saver(connection_), nullptr))) {
      original_ = *saver;
    }
    // The server maps this window in place of blanking the screen; it shows nothing, and the
    // saver's own windows cover it. Refused when another client set one: the server then blanks
    // as it would have, under the saver.
    xcb_screensaver_set_attributes(connection_, root_, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                                   0, XCB_COPY_FROM_PARENT, 0, nullptr);
    xcb_screensaver_select_input(connection_, root_, XCB_SCREENSAVER_EVENT_NOTIFY_MASK);
    xcb_flush(connection_);
    notifier_ = std::make_unique<QSocketNotifier>(xcb_get_file_descriptor(connection_),
                                                  QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] { ReadEvents(); });
    rest_.setSingleShot(true);
    QObject::connect(&rest_, &QTimer::timeout, [this] { SaverOn(); });
  }

  ~X11IdleSource() override {
    notifier_.reset();
    if (!xcb_connection_has_error(connection_)) {
      xcb_set_screen_saver(connection_, original_.timeout, original_.interval,
                           original_.prefer_blanking, original_.allow_exposures);
      xcb_screensaver_select_input(connection_, root_, 0);
      xcb_screensaver_unset_attributes(connection_, root_);
      // A round trip: the server has done all of the above before the connection closes.
      free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
    }
    xcb_disconnect(connection_);
  }

  void Watch(std::chrono::milliseconds timeout) override {
    timeout_ = timeout;
    reported_ = false;
    rest_.stop();
    const auto seconds = std::clamp(std::chrono::ceil<std::chrono::seconds>(timeout),
                                    std::chrono::seconds(1), kLongestServerTimeout);
    xcb_set_screen_saver(connection_, static_cast<std::int16_t>(seconds.count()),
                         original_.interval, original_.prefer_blanking, original_.allow_exposures);
    // Already on (the user is away, or the time was shortened): as if it came on now.
    if (auto info = Query(); info && info->state == XCB_SCREENSAVER_STATE_ON) SaverOn();
    Later();
  }

  // As XResetScreenSaver: the server counts its idle time from now.
  void SimulateActivity() override {
    xcb_force_screen_saver(connection_, XCB_SCREEN_SAVER_RESET);
    xcb_flush(connection_);
  }

 private:
  std::unique_ptr<xcb_screensaver_query_info_reply_t, decltype(&std::free)> Query() {
    return Own(xcb_screensaver_query_info_reply(
        connection_, xcb_screensaver_query_info(connection_, root_), nullptr));
  }

  void ReadEvents() {
    while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
      if ((event->response_type & 0x7f) == first_event_ + XCB_SCREENSAVER_NOTIFY) {
        const auto* notify = reinterpret_cast<xcb_screensaver_notify_event_t*>(event);
        if (notify->state == XCB_SCREENSAVER_STATE_ON) {
          SaverOn();
        } else if (notify->state == XCB_SCREENSAVER_STATE_OFF) {
          SaverOff();
        }
      }
      free(event);
    }
    if (xcb_connection_has_error(connection_) && !lost_) {
      lost_ = true;
      notifier_->setEnabled(false);
      if (events_.lost) events_.lost();
    }
  }

  // Events the replies' reads took in wait in xcb's queue, where the notifier does not see them.
  void Later() {
    QTimer::singleShot(0, notifier_.get(), [this] { ReadEvents(); });
  }

  void SaverOn() {
    auto info = Query();
    if (!info || info->state != XCB_SCREENSAVER_STATE_ON || reported_) return;
    const std::chrono::milliseconds idle(info->ms_since_user_input);
    if (idle + kSlack >= timeout_) {
      reported_ = true;
      if (events_.idle) events_.idle();
    } else {
      rest_.start(timeout_ - idle);
    }
    Later();
  }

  void SaverOff() {
    rest_.stop();
    if (!reported_) return;
    reported_ = false;
    if (events_.active) events_.active();
  }

  xcb_connection_t* connection_;
  xcb_window_t root_;
  std::uint8_t first_event_;
  IdleEvents events_;
  xcb_get_screen_saver_reply_t original_{};
  std::unique_ptr<QSocketNotifier> notifier_;
  // The rest of a time longer than the server's longest.
  QTimer rest_;
  std::chrono::milliseconds timeout_{0};
  // `idle` was reported, and no input came since.
  bool reported_ = false;
  bool lost_ = false;
};

}  // namespace

std::unique_ptr<IdleSource> OpenX11IdleSource(const IdleEvents& events) {
  // In a Wayland session the X server is XWayland, which sees only the input of X windows: its
  // idle time would run while the user types in a Wayland window.
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if (wayland != nullptr && *wayland != '\0') return nullptr;
  const char* display = std::getenv("DISPLAY");
  if (display == nullptr || *display == '\0') return nullptr;
  int screen_number = 0;
  xcb_connection_t* connection = xcb_connect(display, &screen_number);
  if (xcb_connection_has_error(connection)) {
    xcb_disconnect(connection);
    return nullptr;
  }
  const xcb_query_extension_reply_t* extension =
      xcb_get_extension_data(connection, &xcb_screensaver_id);
  xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
  for (int i = 0; i < screen_number && screens.rem > 0; ++i) xcb_screen_next(&screens);
  if (extension == nullptr || !extension->present || screens.rem == 0) {
    xcb_disconnect(connection);
    return nullptr;
  }
  return std::make_unique<X11IdleSource>(connection, screens.data, extension->first_event, events);
}

}  // namespace jacassine::platform::qt::idle
