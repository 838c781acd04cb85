#pragma once
#include <string>

#include "platform/Surface.hpp"
#include "render/RenderOptions.hpp"

namespace vortema::render {

enum RenderExit { kRenderOk = 0, kRenderRejected = 2, kRenderReplayDiffers = 3, kRenderBadUsage = 64 };

// Runs one figure headlessly as the options say and writes what it drew. Messages for the user
// go to stderr. Returns the program's exit status.
int RenderFigure(const RenderOptions& options);

// Writes the surface as a PNG; false when the file could not be written.
bool WritePng(const platform::Surface& surface, const std::string& path);

// Pacings after which a figure that never ends by itself is stopped.
inline constexpr long long kPacingLimit = 1'000'000;

}  // namespace vortema::render
