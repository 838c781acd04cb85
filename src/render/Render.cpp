#include "render/Render.hpp"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "canvas/Canvas.hpp"
#include "engine/Drawing.hpp"
#include "figures/FigureSet.hpp"
#include "platform/TempFolder.hpp"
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
    ok_ = !folder_.Path().empty();
    path_ = folder_.Path() / "Vatrone.INI";
    if (ok_ && source) {
      std::error_code ec;
      fs::copy_file(*source, path_, fs::copy_options::overwrite_existing, ec);
      if (ec) ok_ = false;
    }
  }
  bool Ok() const { return ok_; }
  std::string Path() const { return path_.string(); }

 private:
  platform::TempFolder folder_;
  fs::path path_;
  bool ok_ = true;
};

struct FileCloser {
  void operator()(std::FILE* f) const {
    if (f && f != stdout) std::fclose(f);
  }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

FilePtr OpenOutput(const std::string& path) {
  if (path == "-") return FilePtr(stdout);
  return FilePtr(std::fopen(path.c_str(), "w"));
}

// The user of a render: types the rows and presses Play at the data entry, keeps Play pressed,
// presses Stop at the chosen pacing (or at the limit), and gives up on a rejected entry.
UserPlan RenderPlan(const RenderOptions& o) {
  UserPlan plan;
  plan.rows = o.rows;
  plan.orario = o.orario;
  if (o.h4) plan.laterRows[4] = *o.h4;
  if (o.stopAfter) {
    plan.stopAtPacing = *o.stopAfter;
  } else {
    plan.pacingLimit = kPacingLimit;
  }
  return plan;
}

bool WriteValues(const std::string& path, const std::vector<std::string>& lines) {
  FilePtr out = OpenOutput(path);
  if (!out) return false;
  for (const auto& line : lines) std::fprintf(out.get(), "%s\n", line.c_str());
  return std::ferror(out.get()) == 0;
}

}  // namespace

int RenderFigure(const RenderOptions& o) {
  const figures::FigureEntry* entry = figures::FindFigureByName(o.figure);
  figures::FigureSet figureSet;
  engine::Figure* figure = entry ? figureSet.Get(entry->figureId) : nullptr;
  if (!figure) {
    std::fprintf(stderr, "vortema-render: %s: not available yet\n", o.figure.c_str());
    return kRenderBadUsage;
  }
  PrivateSettings settings(o.ini);
  if (!settings.Ok()) {
    std::fprintf(stderr, "vortema-render: cannot read %s\n", o.ini->c_str());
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

  FilePtr traceFile;
  std::unique_ptr<TraceWriter> trace;
  if (o.trace) {
    traceFile = OpenOutput(*o.trace);
    if (!traceFile) {
      std::fprintf(stderr, "vortema-render: cannot write %s\n", o.trace->c_str());
      return kRenderCannotWrite;
    }
    trace = std::make_unique<TraceWriter>(traceFile.get());
    canvas.AddObserver(trace.get());
  }

  ScriptedHost host(state, platform::ProfileFile(settings.Path()));
  ScriptedUser user(RenderPlan(o));
  host.SetScript(user.Script());
  figures::RunFigureById(figureSet, state, canvas, host);
  canvas.RemoveObserver(trace.get());
  traceFile.reset();

  if (user.LimitReached()) {
    std::fprintf(stderr, "vortema-render: the figure did not end by itself; stopped after %lld pacings\n",
                 kPacingLimit);
  }
  int status = kRenderOk;
  for (const auto& message : host.DataErrors()) {
    std::fprintf(stderr, "Errore Dati: %s\n", message.c_str());
    status = kRenderRejected;
  }
  if (o.values && !WriteValues(*o.values, host.Values())) {
    std::fprintf(stderr, "vortema-render: cannot write %s\n", o.values->c_str());
    status = status ? status : kRenderCannotWrite;
  }
  if (o.png && !WritePng(canvas.Pixels(), *o.png)) {
    std::fprintf(stderr, "vortema-render: cannot write %s\n", o.png->c_str());
    status = status ? status : kRenderCannotWrite;
  }
  if (o.replayCheck && status == kRenderOk) {
    const platform::Surface& pixels = canvas.Pixels();
    const std::vector<std::uint32_t> run(pixels.Data(),
                                         pixels.Data() + std::size_t(pixels.Width()) * pixels.Height());
    canvas.ClearCanvas(false);
    if (state.Flags(entry->figureId).FigureDrawn) engine::ReplayFigure(*figure, entry->pen, canvas);
    if (!std::equal(run.begin(), run.end(), pixels.Data())) {
      std::fprintf(stderr, "vortema-render: the replay differs from the run\n");
      status = kRenderReplayDiffers;
    }
  }
  return status;
}

}  // namespace vortema::render
