/*
 * Lists the built-in route names, reads a route's text line by line and fetches a route's bytes
 * from the program's embedded data. RouteLines yields each line. isRouteCommandLine trims the line
 * in place and drops empty and '#' lines. countRouteCommands combines both to count a route's
 * steps.
 */
#include "engine/tools/autopilot/routes.h"

#include <stdexcept>

#include "platform/embedded_data.h"

namespace halvex {

const std::vector<std::string>& routeNames() {
  static const std::vector<std::string> names = {
      "01_tessival",    "02_dorf",         "03_ovlen",       "04_pyk",          "05_bibliothek",
      "06_keller",      "07_sternwarte",   "08_quorrin",     "09_karte",        "10_winter",
      "11_keddos",      "12_spruch",       "13_faehre",      "14_mirkol",       "15_sumpf",
      "16_palast",      "17_kloster",      "18_muehle",      "19_kanal",        "20_tempel",
      "21_pelkendras",  "22_ventil",       "23_drossmoor",   "24_kelbrinn",     "25_grabung",
      "26_ubek",        "27_trevask",      "28_brellinghoss", "29_wulvenstrak", "30_tavrenik",
      "31_schwarztamb", "32_halvexpalast", "33_thronsaal",   "34_finale",
  };
  return names;
}

bool isRouteCommandLine(std::string& line) {
  while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
  return !line.empty() && line.front() != '#';
}

std::int32_t countRouteCommands(std::string_view text) {
  RouteLines lines(text);
  std::string line;
  std::int32_t count = 0;
  while (lines.next(line)) {
    if (isRouteCommandLine(line)) ++count;
  }
  return count;
}

bool RouteLines::next(std::string& line) {
  if (at_ >= text_.size()) return false;
  // A missing LF gives npos, which is clamped to the text size so the last line is taken whole;
  // at_ then moves past the end and the next call returns false. Example: "a\nb" gives "a", then
  // "b", then false, and "a\n" gives only "a".
  const std::size_t end = std::min(text_.find('\n', at_), text_.size());
  line.assign(text_.substr(at_, end - at_));
  at_ = end + 1;
  ++lineNumber_;
  return true;
}

Route builtInRoute(const std::string& name) {
  const auto bytes = krv::platform::programData().find(krv::platform::kEmbeddedRawData, "route_" + name);
  if (!bytes) throw std::runtime_error("Route " + name + " fehlt in der Exe");
  return Route{name, std::string(reinterpret_cast<const char*>(bytes->data()), bytes->size())};
}

}  // namespace halvex
