// The core's Windows-1252 text at the Qt edge: to and from QString.
#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace jacassine::platform::qt {

QString FromCp1252(std::string_view text);
std::string ToCp1252(const QString& text);

}  // namespace jacassine::platform::qt
