// The settings file at 50 MB: what a start (the general settings read), a figure's data entry (its
// rows read and written back) and a confirmed exit (the general settings written) cost when the
// file is full of other people's sections, of blank lines, or of one enormous section.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "settings/Settings.hpp"

namespace {

using namespace vortema;
namespace fs = std::filesystem;

constexpr std::size_t kFileBytes = std::size_t{50} << 20;

enum Shape : int64_t {
  kManySections = 0,  // 50 MB of sections the program does not know, before its own
  kBlankLines = 1,    // 50 MB of empty lines
  kHugeSection = 2,   // the program's own section holding 50 MB of keys it does not know
};

std::string ProgramSections() {
  return "[SETTAGGI]\nVoce=1\nEdit1=0.5\nEdit2=10\nDelay=1\nPasso=5\nOrario=1\nAssi=0\n"
         "[Spirale4]\nEdit1=0.5\nEdit2=10\nEdit3=100\n";
}

std::string Junk(Shape shape) {
  std::string text;
  text.reserve(kFileBytes + 4096);
  for (int n = 0; text.size() < kFileBytes; ++n) {
    switch (shape) {
      case kManySections:
        text += "[Altro" + std::to_string(n) + "]\n";
        for (int k = 0; k < 20; ++k) text += "Chiave" + std::to_string(k) + "=qualcosa di lungo\n";
        text += "; commento\n";
        break;
      case kBlankLines:
        text.append(4096, '\n');
        break;
      case kHugeSection:
        text += "Voce" + std::to_string(n) + "=x\n";
        break;
    }
  }
  return text;
}

std::string FileText(Shape shape) {
  if (shape == kHugeSection) return "[SETTAGGI]\n" + Junk(shape) + ProgramSections();
  return Junk(shape) + ProgramSections();
}

class Rows : public settings::RowFields {
 public:
  std::string RowText(int row) override { return texts_.at(static_cast<std::size_t>(row)); }
  void SetRowText(int row, const std::string& text) override {
    texts_.at(static_cast<std::size_t>(row)) = text;
  }

 private:
  std::array<std::string, 15> texts_{};
};

// A settings file of the given shape in a folder of its own, removed at the end.
class BigFile {
 public:
  explicit BigFile(Shape shape)
      : folder_(fs::temp_directory_path() /
                ("vortema-settings-bench-" + std::to_string(::getpid()))),
        text_(FileText(shape)) {
    fs::create_directories(folder_);
    Restore();
  }
  ~BigFile() {
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }
  BigFile(const BigFile&) = delete;
  BigFile& operator=(const BigFile&) = delete;

  void Restore() const {
    std::ofstream out(Path(), std::ios::binary | std::ios::trunc);
    out << text_;
  }
  std::string Path() const { return (folder_ / "Vatrone.INI").string(); }

 private:
  fs::path folder_;
  std::string text_;
};

void BM_SettingsLoad(benchmark::State& state) {
  const BigFile big(static_cast<Shape>(state.range(0)));
  const platform::ProfileFile file(big.Path());
  Rows rows;
  for (auto _ : state) {
    settings::GeneralSettings general;
    settings::SettingsLoad(file, general, 1000, 800, &rows);
    benchmark::DoNotOptimize(general);
  }
}
BENCHMARK(BM_SettingsLoad)->DenseRange(0, 2)->ArgNames({"shape"})->Unit(benchmark::kMillisecond);

// A changed value each time, so that every save really replaces the file.
void BM_SettingsSave(benchmark::State& state) {
  const BigFile big(static_cast<Shape>(state.range(0)));
  const platform::ProfileFile file(big.Path());
  Rows rows;
  settings::GeneralSettings general;
  for (auto _ : state) {
    ++general.Voce;
    settings::SettingsSave(file, general, 1000, 800, rows);
  }
}
BENCHMARK(BM_SettingsSave)->DenseRange(0, 2)->ArgNames({"shape"})->Unit(benchmark::kMillisecond);

// A figure's data entry: its 13 rows read, then written back changed.
void BM_FigureRows(benchmark::State& state) {
  const BigFile big(static_cast<Shape>(state.range(0)));
  const platform::ProfileFile file(big.Path());
  int n = 0;
  for (auto _ : state) {
    std::vector<std::string> texts =
        settings::LoadRowTexts(file, settings::kTetraspiraleSection, 13);
    texts[0] = std::to_string(++n);
    settings::SaveRowTexts(file, settings::kTetraspiraleSection, texts);
  }
}
BENCHMARK(BM_FigureRows)->DenseRange(0, 2)->ArgNames({"shape"})->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
