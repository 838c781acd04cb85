#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace vortema::render {

struct RenderOptions {
  std::string figure;
  int width = 1000;
  int height = 800;
  std::optional<std::pair<int, int>> origin;
  std::map<int, std::string> rows;  // row -> typed text
  int orario = 1;
  std::optional<std::string> h4;
  std::optional<std::string> ini;
  std::optional<std::int64_t> stopAfter;
  std::optional<std::string> trace;
  std::optional<std::string> values;
  std::optional<std::string> png;
  std::optional<std::string> svg;
  std::optional<std::string> gif;
  int gifEvery = 1;     // every Kth frame of the animation is kept
  int gifDelayMs = 40;  // how long each frame shows
  bool replayCheck = false;
  // --help or --version: print that and draw nothing (no figure is needed then).
  bool help = false;
  bool version = false;
};

// Parses the command line (without the program name). On a mistake returns nothing and puts
// what was wrong into `error`. --help or --version anywhere wins over everything else.
std::optional<RenderOptions> ParseRenderOptions(const std::vector<std::string>& args,
                                                std::string& error);

extern const char* const kRenderUsage;

}  // namespace vortema::render
