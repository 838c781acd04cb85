#include <cstdio>
#include <string>
#include <vector>

#include "render/Render.hpp"

int main(int argc, char** argv) {
  using namespace vortema::render;
  const std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  const auto options = ParseRenderOptions(args, error);
  if (!options) {
    std::fprintf(stderr, "vortema-render: %s\n%s", error.c_str(), kRenderUsage);
    return kRenderBadUsage;
  }
  return RenderFigure(*options);
}
