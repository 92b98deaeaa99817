// Opens one kind of idle source by its name and prints what it reports, a line each, for the
// idle end-to-end tests: "idle", "active", "inhibited 1|0", "locked 1|0", "lost". Usage:
// idle_probe KIND MILLISECONDS. A line "watch MILLISECONDS" on standard input replaces the watch.
// Status 0 after "lost", 2 when the kind is not there ("absent" on standard output).
#include <unistd.h>
#include <QCoreApplication>
#include <QSocketNotifier>
#include <cstdio>
#include <iostream>
#include <string>

#include "frontends/qt/idle/idle_source.hpp"

namespace idle = jacassine::platform::qt::idle;

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc != 3) {
    std::fprintf(stderr, "usage: idle_probe KIND MILLISECONDS\n");
    return 1;
  }
  auto say = [](const std::string& line) { std::cout << line << std::endl; };
  idle::IdleEvents events;
  events.idle = [&] { say("idle"); };
  events.active = [&] { say("active"); };
  events.inhibited = [&](bool on) { say(on ? "inhibited 1" : "inhibited 0"); };
  events.locked = [&](bool on) { say(on ? "locked 1" : "locked 0"); };
  events.lost = [&] {
    say("lost");
    QCoreApplication::exit(0);
  };
  std::unique_ptr<idle::IdleSource> source;
  for (const idle::IdleSourceKind& kind : idle::IdleSourceKinds()) {
    if (kind.name == argv[1]) source = kind.open(events);
  }
  if (!source) {
    say("absent");
    return 2;
  }
  source->Watch(std::chrono::milliseconds(std::stoll(argv[2])));
  say("watching");
  QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
  QObject::connect(&input, &QSocketNotifier::activated, [&] {
    std::string word;
    long long ms = 0;
    if (!(std::cin >> word >> ms)) {
      input.setEnabled(false);
      return;
    }
    if (word == "watch") source->Watch(std::chrono::milliseconds(ms));
  });
  return QCoreApplication::exec();
}
