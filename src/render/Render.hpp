#pragma once
#include <string>

#include "platform/Surface.hpp"
#include "render/RenderOptions.hpp"

namespace vortema::render {

// The renderer's exit statuses.
enum RenderExit {
  kRenderOk = 0,             // drawn (and every output written)
  kRenderRejected = 2,       // the figure refused its parameters; the message is on stderr
  kRenderReplayDiffers = 3,  // --replay-check: the replay did not give the run's picture
  kRenderBadUsage = 64,      // a bad command line (usage on stderr)
  // An output file (--trace, --values, --png, --svg, --gif) could not be written; no partial
  // file is left where it was to be.
  kRenderCannotWrite = 73,
};

// Runs one figure headlessly as the options say and writes what it drew. Messages for the user
// go to stderr. Returns the program's exit status.
int RenderFigure(const RenderOptions& options);

// The surface as a PNG file's bytes (taken under the surface's lock); empty if it cannot be made.
std::string PngBytes(const platform::Surface& surface);

// Pacings after which a figure that never ends by itself is stopped.
inline constexpr long long kPacingLimit = 1'000'000;

}  // namespace vortema::render
