/*
 * Entry point of the renderer. It parses the arguments, answers help or version on standard
 * output, and otherwise renders the figure and returns that status.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "VortemaVersion.hpp"
#include "platform/FileSizeSignal.hpp"
#include "render/Render.hpp"

int main(int argc, char** argv) {
  using namespace vortema::render;
  vortema::platform::IgnoreFileSizeSignal();  // a file too large fails its write, cleanly
  const std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  const auto options = ParseRenderOptions(args, error);
  if (!options) {
    std::fprintf(stderr, "vortema-render: %s\n%s", error.c_str(), kRenderUsage);
    return kRenderBadUsage;
  }
  if (options->help) {
    std::fputs(kRenderUsage, stdout);
    // A failed flush turns help output into the bad-usage status, so a lost write is not reported
    // as success.
    return std::fflush(stdout) == 0 ? kRenderOk : kRenderBadUsage;
  }
  if (options->version) {
    std::printf("vortema-render %s\n", vortema::kVersion);
    return std::fflush(stdout) == 0 ? kRenderOk : kRenderBadUsage;
  }
  return RenderFigure(*options);
}
