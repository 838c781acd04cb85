#include "render/GifAnimation.hpp"

#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <mutex>
#include <unordered_map>

#include "platform/Colour.hpp"

namespace vortema::render {
namespace {

using exporting::PixelRect;

// The fixed palette: the program's colours, then a spare, then the transparent entry.
constexpr int kPaletteSize = 8;
constexpr GifByteType kTransparentIndex = kPaletteSize - 1;
// The longest time one GIF frame can hold, in hundredths of a second.
constexpr std::int64_t kLongestDelayCs = 65535;

GifColorType GifColour(std::uint32_t argb) {
  return GifColorType{static_cast<GifByteType>((argb >> 16) & 0xFFu),
                      static_cast<GifByteType>((argb >> 8) & 0xFFu),
                      static_cast<GifByteType>(argb & 0xFFu)};
}

struct ColourMap {
  ColorMapObject* map;
  explicit ColourMap(const std::vector<std::uint32_t>& argb) {
    int size = 2;
    while (size < static_cast<int>(argb.size())) size *= 2;
    std::vector<GifColorType> colours(static_cast<std::size_t>(size), GifColorType{255, 255, 255});
    for (std::size_t i = 0; i < argb.size(); ++i) colours[i] = GifColour(argb[i]);
    map = GifMakeMapObject(size, colours.data());
  }
  ~ColourMap() { GifFreeMapObject(map); }
  ColourMap(const ColourMap&) = delete;
  ColourMap& operator=(const ColourMap&) = delete;
};

std::vector<std::uint32_t> ProgramArgb() {
  std::vector<std::uint32_t> argb;
  for (const platform::Colour c : GifAnimation::ProgramColours())
    argb.push_back(platform::ToArgb(c));
  return argb;
}

// Colour -> palette index, with the last answer kept: runs of one colour are the rule.
class FixedPalette {
 public:
  FixedPalette() : argb_(ProgramArgb()) {}
  // The index, or -1 for a colour the palette does not have.
  int Find(std::uint32_t argb) {
    if (argb == lastArgb_) return lastIndex_;
    for (std::size_t i = 0; i < argb_.size(); ++i) {
      if (argb_[i] == argb) {
        lastArgb_ = argb;
        lastIndex_ = static_cast<int>(i);
        return lastIndex_;
      }
    }
    return -1;
  }
  const std::vector<std::uint32_t>& Argb() const { return argb_; }

 private:
  std::vector<std::uint32_t> argb_;
  std::uint32_t lastArgb_ = 0;  // no colour of the surface: its pixels are opaque
  int lastIndex_ = -1;
};

// A palette made for one frame from the colours it holds: up to 255 of them exactly, any
// further one as the nearest of those (a figure never draws in so many colours).
class FramePalette {
 public:
  GifByteType Index(std::uint32_t argb) {
    const auto found = index_.find(argb);
    if (found != index_.end()) return found->second;
    if (argb_.size() < 255) {
      const auto index = static_cast<GifByteType>(argb_.size());
      argb_.push_back(argb);
      index_.emplace(argb, index);
      return index;
    }
    return Nearest(argb);
  }
  // Colours, then the transparent entry after them.
  std::vector<std::uint32_t> WithTransparent() const {
    std::vector<std::uint32_t> all = argb_;
    all.push_back(0xFFFFFFFFu);
    return all;
  }
  GifByteType TransparentIndex() const { return static_cast<GifByteType>(argb_.size()); }

 private:
  GifByteType Nearest(std::uint32_t argb) const {
    const auto channel = [](std::uint32_t c, int shift) { return int((c >> shift) & 0xFFu); };
    long best = std::numeric_limits<long>::max();
    GifByteType bestIndex = 0;
    for (std::size_t i = 0; i < argb_.size(); ++i) {
      long distance = 0;
      for (const int shift : {0, 8, 16}) {
        const long d = channel(argb, shift) - channel(argb_[i], shift);
        distance += d * d;
      }
      if (distance < best) {
        best = distance;
        bestIndex = static_cast<GifByteType>(i);
      }
    }
    return bestIndex;
  }

  std::vector<std::uint32_t> argb_;
  std::unordered_map<std::uint32_t, GifByteType> index_;
};

// The rows [top, bottom) of `rect` narrowed to the pixels where `now` differs from `before`.
PixelRect Differences(const PixelRect& rect, const std::uint32_t* now, const std::uint32_t* before,
                      int width) {
  PixelRect found{rect.right, rect.bottom, rect.left, rect.top};
  for (int y = rect.top; y < rect.bottom; ++y) {
    const std::size_t row = static_cast<std::size_t>(y) * width;
    const std::uint32_t* a = now + row;
    const std::uint32_t* b = before + row;
    int first = rect.left;
    while (first < rect.right && a[first] == b[first]) ++first;
    if (first == rect.right) continue;
    int last = rect.right - 1;
    while (a[last] == b[last]) --last;
    found.left = std::min(found.left, first);
    found.right = std::max(found.right, last + 1);
    found.top = std::min(found.top, y);
    found.bottom = y + 1;
  }
  return found.Empty() ? PixelRect{} : found;
}

}  // namespace

struct GifAnimation::Frame {
  PixelRect rect;
  std::vector<GifByteType> indices;    // rect's pixels, row by row
  std::vector<std::uint32_t> colours;  // a palette of its own; empty: the program's
  int transparent = NO_TRANSPARENT_COLOR;
  std::int64_t delayMs = 0;
};

// giflib's writer, streaming to the sink.
class GifAnimation::Encoder {
 public:
  Encoder(Sink sink, int width, int height) : sink_(std::move(sink)) {
    int error = 0;
    gif_ = EGifOpen(this, &Encoder::Output, &error);
    if (!gif_) {
      ok_ = false;
      return;
    }
    EGifSetGifVersion(gif_, true);
    std::vector<std::uint32_t> palette = ProgramArgb();
    palette.resize(kPaletteSize, 0xFFFFFFFFu);  // the spare and the transparent entry
    const ColourMap map(palette);
    ok_ = EGifPutScreenDesc(gif_, width, height, 8, 0, map.map) == GIF_OK;
    // Loop for ever.
    static const GifByteType kNetscape[] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
    static const GifByteType kLoopForEver[] = {1, 0, 0};
    ok_ = ok_ && EGifPutExtensionLeader(gif_, APPLICATION_EXT_FUNC_CODE) == GIF_OK &&
          EGifPutExtensionBlock(gif_, sizeof kNetscape, kNetscape) == GIF_OK &&
          EGifPutExtensionBlock(gif_, sizeof kLoopForEver, kLoopForEver) == GIF_OK &&
          EGifPutExtensionTrailer(gif_) == GIF_OK;
  }
  ~Encoder() { Close(); }
  Encoder(const Encoder&) = delete;
  Encoder& operator=(const Encoder&) = delete;

  bool Ok() const { return ok_; }

  // One image of the frame, shown for delayCs hundredths of a second.
  bool Put(Frame& frame, std::int64_t delayCs) {
    if (!ok_) return false;
    GraphicsControlBlock control{};
    control.DisposalMode = DISPOSE_DO_NOT;  // the next frame is drawn over this one
    control.UserInputFlag = false;
    control.DelayTime = static_cast<int>(delayCs);
    control.TransparentColor = frame.transparent;
    GifByteType extension[4];
    EGifGCBToExtension(&control, extension);
    std::unique_ptr<ColourMap> own;
    if (!frame.colours.empty()) own = std::make_unique<ColourMap>(frame.colours);
    // giflib keeps a copy of an image's own colour map until the next image, and an image
    // without one drops that copy without freeing it (giflib 5.2): free it here. A giflib
    // that frees it itself then finds nothing to free.
    if (!own && gif_->Image.ColorMap != nullptr) {
      GifFreeMapObject(gif_->Image.ColorMap);
      gif_->Image.ColorMap = nullptr;
    }
    const PixelRect& r = frame.rect;
    ok_ = EGifPutExtension(gif_, GRAPHICS_EXT_FUNC_CODE, sizeof extension, extension) == GIF_OK &&
          EGifPutImageDesc(gif_, r.left, r.top, r.right - r.left, r.bottom - r.top, false,
                           own ? own->map : nullptr) == GIF_OK &&
          EGifPutLine(gif_, frame.indices.data(), static_cast<int>(frame.indices.size())) == GIF_OK;
    return ok_;
  }

  // Writes the end of the file.
  bool Close() {
    if (!gif_) return ok_;
    int error = 0;
    ok_ = EGifCloseFile(gif_, &error) == GIF_OK && ok_;
    gif_ = nullptr;
    return ok_;
  }

 private:
  static int Output(GifFileType* gif, const GifByteType* bytes, int length) {
    auto* self = static_cast<Encoder*>(gif->UserData);
    const std::string_view piece(reinterpret_cast<const char*>(bytes),
                                 static_cast<std::size_t>(length));
    return self->sink_(piece) ? length : 0;
  }

  Sink sink_;
  GifFileType* gif_ = nullptr;
  bool ok_ = true;
};

const std::vector<platform::Colour>& GifAnimation::ProgramColours() {
  static const std::vector<platform::Colour> colours{platform::kWhite, platform::kBlack,
                                                     platform::kGrey,  platform::kBlue,
                                                     platform::kGreen, platform::kRed};
  return colours;
}

GifAnimation::GifAnimation(const platform::Surface& surface, GifOptions options, Sink sink)
    : surface_(surface),
      options_(options),
      changed_(surface.Width(), surface.Height()),
      encoder_(std::make_unique<Encoder>(std::move(sink), surface.Width(), surface.Height())),
      shown_(static_cast<std::size_t>(surface.Width()) * surface.Height(), 0) {
  failed_ = !encoder_->Ok();
}

GifAnimation::~GifAnimation() = default;

void GifAnimation::OnPacing() {
  if (finished_ || failed_) return;
  ++pacings_;
  if (pacings_ % std::max(options_.every, 1) != 0) return;
  // A step that changed nothing lengthens the frame before it.
  if (!Capture(options_.delayMs) && pending_) pending_->delayMs += options_.delayMs;
}

bool GifAnimation::Finish() {
  if (finished_) return !failed_;
  // When the final picture is the latest frame, that frame is held instead.
  if (!Capture(options_.lastMs) && pending_) {
    pending_->delayMs = std::max<std::int64_t>(pending_->delayMs, options_.lastMs);
  }
  WritePending();
  finished_ = true;
  if (!encoder_->Close()) failed_ = true;
  return !failed_;
}

bool GifAnimation::Capture(int delayMs) {
  if (failed_) return false;
  const int width = surface_.Width();
  const int height = surface_.Height();
  const PixelRect dirty = changed_.Take();
  std::lock_guard lock(surface_.Mutex());
  const std::uint32_t* now = surface_.Data();

  auto frame = std::make_unique<Frame>();
  frame->delayMs = delayMs;
  const bool first = !started_;
  if (first) {
    // The first frame is the whole canvas, every pixel opaque: viewers start from nothing.
    frame->rect = PixelRect{0, 0, width, height};
    started_ = true;
  } else {
    frame->rect = Differences(dirty, now, shown_.data(), width);
    if (frame->rect.Empty()) return false;
  }
  const PixelRect& r = frame->rect;
  const std::size_t rectWidth = static_cast<std::size_t>(r.right - r.left);
  frame->indices.resize(rectWidth * static_cast<std::size_t>(r.bottom - r.top));

  // The program's palette, unless a pixel has a colour it lacks.
  FixedPalette fixed;
  bool fits = true;
  GifByteType* out = frame->indices.data();
  for (int y = r.top; y < r.bottom && fits; ++y) {
    const std::size_t row = static_cast<std::size_t>(y) * width;
    for (int x = r.left; x < r.right; ++x) {
      const std::uint32_t colour = now[row + x];
      if (!first && colour == shown_[row + x]) {
        *out++ = kTransparentIndex;
        continue;
      }
      const int index = fixed.Find(colour);
      if (index < 0) {
        fits = false;
        break;
      }
      *out++ = static_cast<GifByteType>(index);
    }
  }
  if (!first) frame->transparent = kTransparentIndex;
  if (!fits) {
    FramePalette own;
    std::vector<GifByteType> unchanged;
    out = frame->indices.data();
    for (int y = r.top; y < r.bottom; ++y) {
      const std::size_t row = static_cast<std::size_t>(y) * width;
      for (int x = r.left; x < r.right; ++x, ++out) {
        const std::uint32_t colour = now[row + x];
        // Marked for now: the transparent index is known once every colour is counted.
        if (!first && colour == shown_[row + x]) {
          *out = 0;
          unchanged.push_back(1);
        } else {
          *out = own.Index(colour);
          unchanged.push_back(0);
        }
      }
    }
    if (!first) {
      for (std::size_t i = 0; i < unchanged.size(); ++i) {
        if (unchanged[i]) frame->indices[i] = own.TransparentIndex();
      }
      frame->transparent = own.TransparentIndex();
    }
    frame->colours = own.WithTransparent();
  }
  for (int y = r.top; y < r.bottom; ++y) {
    const std::size_t row = static_cast<std::size_t>(y) * width;
    std::memcpy(shown_.data() + row + r.left, now + row + r.left,
                rectWidth * sizeof(std::uint32_t));
  }

  WritePending();
  pending_ = std::move(frame);
  return true;
}

void GifAnimation::WritePending() {
  if (!pending_ || failed_) return;
  // GIF counts hundredths of a second, at most 65535 to a frame: a longer time goes on in
  // frames of one transparent pixel.
  std::int64_t delayCs = (std::max<std::int64_t>(pending_->delayMs, 0) + 5) / 10;
  Frame* frame = pending_.get();
  Frame filler;
  filler.rect = PixelRect{0, 0, 1, 1};
  filler.indices = {kTransparentIndex};
  filler.transparent = kTransparentIndex;
  do {
    const std::int64_t now = std::min(delayCs, kLongestDelayCs);
    if (!encoder_->Put(*frame, now)) {
      failed_ = true;
      break;
    }
    ++frames_;
    delayCs -= now;
    frame = &filler;
  } while (delayCs > 0);
  pending_.reset();
}

}  // namespace vortema::render
