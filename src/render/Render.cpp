/*
 * Runs one figure headlessly and writes its outputs. RenderFigure looks the figure up, gives it a
 * private copy of the settings file, and builds a canvas and shared state. It then opens the trace
 * and GIF files and attaches the trace writer, the GIF change observer and the shape recorder to
 * the canvas before drawing. A ScriptedHost driven by a ScriptedUser plays the figure, and each
 * pacing also feeds the animation. Afterwards the observers are detached. Data errors and output
 * failures fold into one exit status, in which the first problem wins, and an optional replay
 * check redraws the figure and compares the pixels.
 */
#include "render/Render.hpp"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "canvas/Canvas.hpp"
#include "engine/Drawing.hpp"
#include "export/DrawingRecorder.hpp"
#include "export/SvgWriter.hpp"
#include "figures/FigureSet.hpp"
#include "platform/ReplacingFile.hpp"
#include "platform/TempFolder.hpp"
#include "render/GifAnimation.hpp"
#include "render/ScriptedHost.hpp"
#include "render/ScriptedUser.hpp"
#include "render/TraceWriter.hpp"

namespace vortema::render {
namespace {

namespace fs = std::filesystem;

// A private copy of the settings file, so that what the run saves never touches the user's.
class PrivateSettings {
 public:
  explicit PrivateSettings(const std::optional<std::string>& source) : folder_("vortema-render") {
    // An empty path means the temporary folder could not be made; why_ keeps its default message
    // for that case.
    ok_ = !folder_.Path().empty();
    path_ = folder_.Path() / "Vatrone.INI";
    // With no --ini nothing is copied, and the host is still given the path inside the temporary
    // folder.
    if (ok_ && source) {
      std::error_code ec;
      fs::copy_file(*source, path_, fs::copy_options::overwrite_existing, ec);
      // The copy is the run's own to write, whatever marks the user's file has.
      if (!ec)
        fs::permissions(path_, fs::perms::owner_read | fs::perms::owner_write,
                        fs::perm_options::add, ec);
      // A failed copy and a failed permission change both make the settings unusable, with the
      // system's message as the reason.
      if (ec) {
        ok_ = false;
        why_ = ec.message();
      }
    }
  }
  bool Ok() const { return ok_; }
  const std::string& Why() const { return why_; }
  std::string Path() const { return path_.string(); }

 private:
  platform::TempFolder folder_;
  fs::path path_;
  bool ok_ = true;
  std::string why_ = "no private folder";
};

int CannotWrite(const std::string& path, const std::string& why) {
  // Returns the status so that callers can either return it at once or pass it to note().
  std::fprintf(stderr, "vortema-render: cannot write %s: %s\n", path.c_str(), why.c_str());
  return kRenderCannotWrite;
}

// Standard output for "-": written as it comes, failing if anything could not be written.
bool PutStdout(std::string_view text) {
  // A short count from fwrite means a write error.
  return std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
}

// The user of a render: types the rows and presses Play at the data entry, keeps Play pressed,
// presses Stop at the chosen pacing (or at the limit), and gives up on a rejected entry.
UserPlan RenderPlan(const RenderOptions& o) {
  UserPlan plan;
  // Without --stop-after the plan carries kPacingLimit instead, so an endless figure is still
  // stopped; with --stop-after, no limit applies.
  plan.rows = o.rows;
  plan.orario = o.orario;
  // Only row 4 is planned for later entries; it is typed at every data entry after the first.
  if (o.h4) plan.laterRows[4] = *o.h4;
  if (o.stopAfter) {
    plan.stopAtPacing = *o.stopAfter;
  } else {
    plan.pacingLimit = kPacingLimit;
  }
  return plan;
}

// Writes the values list; 0, or the exit status after saying why not.
int WriteValues(const std::string& path, const std::vector<std::string>& lines) {
  std::string text;
  // Every line, the last included, ends in a newline; an empty list gives an empty file.
  for (const auto& line : lines) text += line + "\n";
  if (path == "-") {
    // The flush makes a buffered write error show now; errno is read only after a failure.
    return PutStdout(text) && std::fflush(stdout) == 0
               ? kRenderOk
               : CannotWrite("standard output", platform::ErrorText(errno));
  }
  int error = 0;
  if (!platform::ReplaceFileBytes(path, text, platform::ReplacingFile::Folder::MustExist, &error)) {
    return CannotWrite(path, platform::ErrorText(error));
  }
  return kRenderOk;
}

int WritePngFile(const platform::Surface& surface, const std::string& path) {
  const std::string bytes = PngBytes(surface);
  // An empty result carries no errno, so the reason is given in words.
  if (bytes.empty()) return CannotWrite(path, "the PNG image could not be made");
  int error = 0;
  if (!platform::ReplaceFileBytes(path, bytes, platform::ReplacingFile::Folder::MustExist,
                                  &error)) {
    return CannotWrite(path, platform::ErrorText(error));
  }
  return kRenderOk;
}

int WriteSvgFile(const exporting::DrawingRecorder& recorder, int width, int height,
                 const std::string& path) {
  const exporting::DrawingRecorder::Snapshot picture = recorder.Take();
  // The snapshot is incomplete when the recorder passed its limit since the last clear; no file is
  // written then.
  if (!picture.complete) {
    return CannotWrite(path, "more than " + std::to_string(recorder.Limit()) +
                                 " shapes since the last clear, too many for an SVG picture");
  }
  platform::ReplacingFile file(path);
  // The results of the individual Write calls are not checked; success is judged by Commit alone.
  exporting::WriteSvg(picture.shapes, width, height,
                      [&file](std::string_view text) { file.Write(text); });
  if (!file.Commit()) return CannotWrite(path, file.ErrorText());
  return kRenderOk;
}

}  // namespace

int RenderFigure(const RenderOptions& o) {
  const figures::FigureEntry* entry = figures::FindFigureByName(o.figure);
  figures::FigureSet figureSet;
  engine::Figure* figure = entry ? figureSet.Get(entry->figureId) : nullptr;
  // A name that parsing accepted can still have no figure in the set, and it is refused the same
  // way.
  if (!figure) {
    std::fprintf(stderr, "vortema-render: %s: not available yet\n", o.figure.c_str());
    return kRenderBadUsage;
  }
  PrivateSettings settings(o.ini);
  // A settings file that cannot be copied counts as bad usage (64), not as a write failure.
  if (!settings.Ok()) {
    std::fprintf(stderr, "vortema-render: cannot read %s: %s\n", o.ini ? o.ini->c_str() : "",
                 settings.Why().c_str());
    return kRenderBadUsage;
  }

  canvas::Canvas canvas(o.width, o.height);
  if (o.origin) canvas.SetOrigin(o.origin->first, o.origin->second);
  engine::SharedState state;
  state.Delay = 0;
  state.Orario = o.orario;
  state.FigureId = entry->figureId;
  state.Flags(entry->figureId).FigureOn = 1;
  state.FigureBusy = 1;
  canvas.SetRepaintHandler([&] { figures::ReplayShownFigures(figureSet, state, canvas); });

  // Files written while the figure draws are opened first, so that one that cannot be written
  // stops the render before it starts.
  std::unique_ptr<platform::ReplacingFile> traceFile;
  std::unique_ptr<TraceWriter> trace;
  if (o.trace) {
    if (*o.trace == "-") {
      // The results of the standard-output writes are dropped here; only the flush after the run
      // is checked.
      trace = std::make_unique<TraceWriter>([](std::string_view text) { PutStdout(text); });
    } else {
      traceFile = std::make_unique<platform::ReplacingFile>(*o.trace);
      if (traceFile->Failed()) return CannotWrite(*o.trace, traceFile->ErrorText());
      trace = std::make_unique<TraceWriter>(
          [file = traceFile.get()](std::string_view text) { file->Write(text); });
    }
    canvas.AddObserver(trace.get());
  }
  std::unique_ptr<platform::ReplacingFile> gifFile;
  std::unique_ptr<GifAnimation> gif;
  if (o.gif) {
    gifFile = std::make_unique<platform::ReplacingFile>(*o.gif);
    if (gifFile->Failed()) return CannotWrite(*o.gif, gifFile->ErrorText());
    gif = std::make_unique<GifAnimation>(
        canvas.Pixels(), GifOptions{o.gifEvery, o.gifDelayMs},
        [file = gifFile.get()](std::string_view bytes) { return file->Write(bytes); });
    canvas.AddObserver(&gif->Observer());
  }
  std::unique_ptr<exporting::DrawingRecorder> shapes;
  if (o.svg) {
    shapes = std::make_unique<exporting::DrawingRecorder>();
    canvas.AddObserver(shapes.get());
  }

  ScriptedHost host(state, platform::ProfileFile(settings.Path()));
  // Logged lines are kept only when --values asks for them.
  host.SetKeepValues(o.values.has_value());
  // A frame of the animation whenever the user would see a step.
  ScriptedUser user(RenderPlan(o),
                    [&gif](ScriptedHost&, ScriptedUser::Moment moment, std::int64_t) {
                      // This runs after the plan's own action for the same moment, so the pacing
                      // at which Stop is pressed still reaches the animation.
                      if (gif && moment == ScriptedUser::Moment::Pacing) gif->OnPacing();
                    });
  host.SetScript(user.Script());
  // Returns when the figure ends, either by itself or through the user's Stop.
  figures::RunFigureById(figureSet, state, canvas, host);
  // The observers come off before anything else, so the clear and redraw of the replay check reach
  // neither the trace, the GIF nor the recorder.
  if (trace) canvas.RemoveObserver(trace.get());
  if (gif) canvas.RemoveObserver(&gif->Observer());
  if (shapes) canvas.RemoveObserver(shapes.get());

  // Reaching the limit is only reported; it does not change the exit status.
  if (user.LimitReached()) {
    std::fprintf(stderr,
                 "vortema-render: the figure did not end by itself; stopped after %lld pacings\n",
                 kPacingLimit);
  }
  int status = kRenderOk;
  for (const auto& message : host.DataErrors()) {
    std::fprintf(stderr, "Errore Dati: %s\n", message.c_str());
    status = kRenderRejected;
  }
  // Keeps the first non-zero status: after a rejection (2), a later write failure (73) leaves the
  // status at 2.
  const auto note = [&status](int written) {
    if (status == kRenderOk) status = written;
  };
  if (traceFile && !traceFile->Commit()) note(CannotWrite(*o.trace, traceFile->ErrorText()));
  // Only a trace sent to standard output needs this flush check; a trace file reports through
  // Commit.
  if (o.trace && *o.trace == "-" && std::fflush(stdout) != 0) {
    note(CannotWrite("standard output", platform::ErrorText(errno)));
  }
  if (gif) {
    const bool encoded = gif->Finish();
    // When Finish fails, Commit is not reached; the reason is the file's own error when it has
    // one, else the encoder's.
    if (!encoded || !gifFile->Commit()) {
      note(CannotWrite(*o.gif, gifFile->Failed() ? gifFile->ErrorText()
                                                 : std::string("the GIF encoder failed")));
    }
  }
  // Each remaining output is still attempted after an earlier failure.
  if (o.values) note(WriteValues(*o.values, host.Values()));
  if (o.png) note(WritePngFile(canvas.Pixels(), *o.png));
  if (o.svg) note(WriteSvgFile(*shapes, canvas.CanvasWidth(), canvas.CanvasHeight(), *o.svg));
  // The check runs only when everything so far succeeded; it copies the run's pixels before the
  // canvas is cleared.
  if (o.replayCheck && status == kRenderOk) {
    const platform::Surface& pixels = canvas.Pixels();
    const std::vector<std::uint32_t> run(
        pixels.Data(), pixels.Data() + std::size_t(pixels.Width()) * pixels.Height());
    canvas.ClearCanvas(false);
    // A figure not marked as drawn is not replayed, so the run is compared with the cleared
    // canvas.
    if (state.Flags(entry->figureId).FigureDrawn) engine::ReplayFigure(*figure, entry->pen, canvas);
    // pixels refers to the same surface, which now holds the replay, and the comparison covers
    // width × height pixels.
    if (!std::equal(run.begin(), run.end(), pixels.Data())) {
      std::fprintf(stderr, "vortema-render: the replay differs from the run\n");
      status = kRenderReplayDiffers;
    }
  }
  return status;
}

}  // namespace vortema::render
