// The animation, decoded again frame by frame: each shown step exactly, and small frames.
#include <gif_lib.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "canvas/Canvas.hpp"
#include "render/GifAnimation.hpp"

namespace vortema::render {
namespace {

using Pixels = std::vector<std::uint32_t>;

struct Shown {
  Pixels picture;  // what a viewer shows after the frame
  int delayCs;
  exporting::PixelRect rect;  // the part the frame paints
};

struct Decoded {
  bool ok = false;
  bool loops = false;
  std::vector<Shown> frames;
};

struct Reader {
  const std::string* bytes;
  std::size_t at = 0;
  static int Read(GifFileType* gif, GifByteType* out, int length) {
    auto* self = static_cast<Reader*>(gif->UserData);
    const std::size_t n =
        std::min(static_cast<std::size_t>(length), self->bytes->size() - self->at);
    std::memcpy(out, self->bytes->data() + self->at, n);
    self->at += n;
    return static_cast<int>(n);
  }
};

// Plays the animation as a viewer does: each image over the picture so far, transparent pixels
// leaving what is there.
Decoded Decode(const std::string& bytes) {
  Decoded d;
  Reader reader{&bytes};
  int error = 0;
  GifFileType* gif = DGifOpen(&reader, &Reader::Read, &error);
  if (!gif) return d;
  if (DGifSlurp(gif) != GIF_OK) {
    DGifCloseFile(gif, &error);
    return d;
  }
  Pixels picture(static_cast<std::size_t>(gif->SWidth) * gif->SHeight, 0);
  for (int i = 0; i < gif->ImageCount; ++i) {
    const SavedImage& image = gif->SavedImages[i];
    for (int e = 0; e < image.ExtensionBlockCount; ++e) {
      const ExtensionBlock& block = image.ExtensionBlocks[e];
      if (block.Function == APPLICATION_EXT_FUNC_CODE && block.ByteCount == 11 &&
          std::memcmp(block.Bytes, "NETSCAPE2.0", 11) == 0) {
        d.loops = true;
      }
    }
    GraphicsControlBlock control{};
    DGifSavedExtensionToGCB(gif, i, &control);
    const ColorMapObject* map =
        image.ImageDesc.ColorMap ? image.ImageDesc.ColorMap : gif->SColorMap;
    const GifImageDesc& at = image.ImageDesc;
    for (int y = 0; y < at.Height; ++y) {
      for (int x = 0; x < at.Width; ++x) {
        const int index = image.RasterBits[y * at.Width + x];
        if (index == control.TransparentColor) continue;
        const GifColorType c = map->Colors[index];
        picture[static_cast<std::size_t>(at.Top + y) * gif->SWidth + at.Left + x] =
            0xFF000000u | (std::uint32_t{c.Red} << 16) | (std::uint32_t{c.Green} << 8) | c.Blue;
      }
    }
    d.frames.push_back(
        {picture, control.DelayTime, {at.Left, at.Top, at.Left + at.Width, at.Top + at.Height}});
  }
  d.ok = true;
  DGifCloseFile(gif, &error);
  return d;
}

// A canvas whose run is animated: the test draws steps and paces.
struct Animated {
  canvas::Canvas canvas{60, 40};
  platform::DeviceContext dc{canvas.Pixels()};
  std::string bytes;
  GifAnimation gif;
  explicit Animated(GifOptions options = {})
      : gif(canvas.Pixels(), options, [this](std::string_view b) {
          bytes.append(b);
          return true;
        }) {
    canvas.AddObserver(&gif.Observer());
    dc.SelectBrush(platform::kHollowBrush);
  }
  ~Animated() { canvas.RemoveObserver(&gif.Observer()); }
  Pixels Now() const {
    const auto& s = canvas.Pixels();
    return Pixels(s.Data(), s.Data() + std::size_t(s.Width()) * s.Height());
  }
};

TEST(GifAnimation, EveryShownStepExactlyInFramesOfWhatChanged) {
  Animated a;
  std::vector<Pixels> expected;
  a.canvas.DrawCircle(a.dc, 20, 20, 8);
  a.gif.OnPacing();
  expected.push_back(a.Now());
  a.dc.SelectPen(platform::Pen::Solid(platform::kBlue));
  a.canvas.DrawLine(a.dc, 40, 5, 50, 9);
  a.canvas.PutPixel(a.dc, 45, 30, platform::kRed);
  a.gif.OnPacing();
  expected.push_back(a.Now());
  a.gif.OnPacing();  // a step that drew nothing
  a.dc.SelectPen(platform::kBlackPen);
  a.canvas.DrawCircle(a.dc, 20, 20, 8);  // drawn again over itself: no change either
  a.gif.OnPacing();
  a.canvas.ClearCanvas(false);
  a.canvas.DrawCircle(a.dc, 30, 20, 5);
  a.gif.OnPacing();
  expected.push_back(a.Now());
  // Colours the program's palette lacks still come out exactly.
  a.canvas.PutPixel(a.dc, 3, 3, 0x123456);
  a.dc.SelectPen(platform::Pen::Solid(0xABCDEF));
  a.canvas.DrawLine(a.dc, 0, 39, 59, 39);
  a.gif.OnPacing();
  expected.push_back(a.Now());
  a.dc.SelectPen(platform::Pen::Solid(platform::kGreen));
  a.canvas.DrawCircle(a.dc, 50, 30, 6);  // drawn after the last pacing
  expected.push_back(a.Now());
  ASSERT_TRUE(a.gif.Finish());

  const Decoded d = Decode(a.bytes);
  ASSERT_TRUE(d.ok);
  EXPECT_TRUE(d.loops);
  ASSERT_EQ(d.frames.size(), expected.size());
  const int delays[] = {4, 12, 4, 4, 200};  // the unchanged steps lengthen the second frame
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_TRUE(d.frames[i].picture == expected[i]) << "frame " << i;
    EXPECT_EQ(d.frames[i].delayCs, delays[i]) << "frame " << i;
  }
  EXPECT_EQ(d.frames[0].rect, (exporting::PixelRect{0, 0, 60, 40}));
  // Only the changed pixels: the line's and the red pixel's box, the circle's, ...
  EXPECT_EQ(d.frames[1].rect, (exporting::PixelRect{40, 5, 50, 31}));
  EXPECT_EQ(d.frames[4].rect, (exporting::PixelRect{44, 24, 56, 36}));
  EXPECT_EQ(a.gif.Frames(), 5);
}

TEST(GifAnimation, KeepsEveryKthStepAndHoldsTheFinalPicture) {
  Animated a(GifOptions{3, 100});
  std::vector<Pixels> expected;
  for (int step = 1; step <= 7; ++step) {
    a.canvas.PutPixel(a.dc, 5 * step, 10, platform::kBlack);
    a.gif.OnPacing();
    if (step % 3 == 0) expected.push_back(a.Now());
  }
  // The final picture has the seventh pixel, which no kept step showed.
  expected.push_back(a.Now());
  ASSERT_TRUE(a.gif.Finish());
  const Decoded d = Decode(a.bytes);
  ASSERT_EQ(d.frames.size(), 3u);
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_TRUE(d.frames[i].picture == expected[i]) << "frame " << i;
  }
  EXPECT_EQ(d.frames[0].delayCs, 10);
  EXPECT_EQ(d.frames[2].delayCs, 200);

  // When the final picture is the last frame, that frame holds the two seconds.
  Animated b;
  b.canvas.DrawCircle(b.dc, 20, 20, 8);
  b.gif.OnPacing();
  ASSERT_TRUE(b.gif.Finish());
  const Decoded e = Decode(b.bytes);
  ASSERT_EQ(e.frames.size(), 1u);
  EXPECT_EQ(e.frames[0].delayCs, 200);
}

TEST(GifAnimation, AHoldLongerThanAFrameCanKeepGoesOnInEmptyFrames) {
  Animated a(GifOptions{1, 40, 1'000'000});
  a.canvas.PutPixel(a.dc, 1, 1, platform::kBlack);
  ASSERT_TRUE(a.gif.Finish());
  const Decoded d = Decode(a.bytes);
  ASSERT_TRUE(d.ok);
  int total = 0;
  for (const Shown& frame : d.frames) {
    total += frame.delayCs;
    EXPECT_TRUE(frame.picture == a.Now());
  }
  EXPECT_EQ(total, 100'000);
  EXPECT_GT(d.frames.size(), 1u);
}

TEST(GifAnimation, AFailingSinkFailsTheAnimation) {
  canvas::Canvas canvas(60, 40);
  int writes = 0;
  GifAnimation gif(canvas.Pixels(), GifOptions{},
                   [&writes](std::string_view) { return ++writes < 3; });
  canvas.AddObserver(&gif.Observer());
  platform::DeviceContext dc(canvas.Pixels());
  for (int step = 0; step < 20; ++step) {
    canvas.DrawLine(dc, 0, step, 59, 39 - step);
    gif.OnPacing();
  }
  EXPECT_FALSE(gif.Finish());
  EXPECT_TRUE(gif.Failed());
  canvas.RemoveObserver(&gif.Observer());
}

}  // namespace
}  // namespace vortema::render
