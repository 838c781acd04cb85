#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "export/ChangedArea.hpp"
#include "platform/Surface.hpp"

namespace vortema::render {

struct GifOptions {
  int every = 1;      // every Kth pacing becomes a frame
  int delayMs = 40;   // how long each frame shows
  int lastMs = 2000;  // how long the final picture shows
};

// A run written as an animated GIF while it is drawn: a frame whenever the user would see a
// step (every `every`-th pacing), and the final picture, held longer. The animation loops.
//
// Lossless and small: one fixed palette of the program's colours (the pens, white and the
// pixels' black; a frame holding any other colour carries a palette of its own), and each frame
// is only the rectangle that changed since the previous one, its unchanged pixels transparent.
// A frame looks only at the area the drawing calls since the previous frame may have changed (the
// observer below, which must watch the canvas), so it costs time in proportion to that area, not
// to the canvas. A frame that changed nothing lengthens the one before it instead.
//
// The bytes go to `sink` as they are made; once the sink answers false, nothing more is written
// and Finish answers false.
class GifAnimation {
 public:
  using Sink = std::function<bool(std::string_view bytes)>;

  GifAnimation(const platform::Surface& surface, GifOptions options, Sink sink);
  ~GifAnimation();
  GifAnimation(const GifAnimation&) = delete;
  GifAnimation& operator=(const GifAnimation&) = delete;

  // Add this to the canvas before drawing starts.
  canvas::CallObserver& Observer() { return changed_; }

  // A pacing: the moment a step is shown.
  void OnPacing();
  // The final picture and the end of the file. False when anything could not be written.
  bool Finish();

  bool Failed() const { return failed_; }
  // Frames written so far.
  int Frames() const { return frames_; }

  // The palette every frame uses unless it holds another colour, as 0x00BBGGRR.
  static const std::vector<platform::Colour>& ProgramColours();

 private:
  struct Frame;
  class Encoder;

  // Takes the picture as it is now into a frame shown for `delayMs`; false when nothing changed
  // since the previous frame (and then no frame is made).
  bool Capture(int delayMs);
  void WritePending();

  const platform::Surface& surface_;
  const GifOptions options_;
  exporting::ChangedArea changed_;
  std::unique_ptr<Encoder> encoder_;
  std::vector<std::uint32_t> shown_;  // the picture after the frames so far (0xFFRRGGBB)
  std::unique_ptr<Frame> pending_;    // the latest frame, whose time may still grow
  std::int64_t pacings_ = 0;
  int frames_ = 0;
  bool started_ = false;
  bool finished_ = false;
  bool failed_ = false;
};

}  // namespace vortema::render
