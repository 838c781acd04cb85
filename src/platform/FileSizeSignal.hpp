#pragma once

namespace vortema::platform {

// A write beyond the file-size limit (ulimit -f) raises SIGXFSZ, whose default action ends the
// process on the spot: a settings file half saved, a temporary file left behind. With the signal
// ignored the write fails with EFBIG instead, which every writer of the program handles (the old
// file stays, the temporary goes). Programs call this once at start.
void IgnoreFileSizeSignal();

}  // namespace vortema::platform
