// The time of one reload of each price model, as the window runs it after every fetch: reset,
// read and parse each page file of the model, compute the statistics. Reads the fixture pages.
#include <benchmark/benchmark.h>

#include <string>

#include "KvFiles.h"
#include "OrvantiText.h"
#include "OrvantiTextQ.h"

namespace {

const std::string kPages = std::string(ORVANTI_FIXTURES) + "/both/Orvanti";

void Reload(TPorssihinnat& model) {
  model.Tyhjenna();
  bool parsed = false;
  for (const std::string& name : model.PageFiles()) {
    if (model.LueSivu(name)) parsed = model.Tulkitse();
  }
  if (parsed) model.Laske();
}

template <typename Model>
void BM_Reload(benchmark::State& state) {
  Model model;
  model.PerusNimi = kPages;
  Reload(model);
  if (model.Paivays.empty() || !model.HuomennaTiedossa) {
    state.SkipWithError("fixture pages not found or not parsed");
    return;
  }
  for (auto _ : state) {
    Reload(model);
    benchmark::DoNotOptimize(model.KeskiarvoKayra[0][0]);
    benchmark::ClobberMemory();
  }
}

BENCHMARK_TEMPLATE(BM_Reload, TPorssihinnat)->Name("ReloadHourly")->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_Reload, TPorssihinnatQ)->Name("ReloadQuarterHour")->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
