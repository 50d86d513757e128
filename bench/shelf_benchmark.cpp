// Benchmarks of a search of the book: its full-text index made in memory from
// the compiled catalogue (as each search makes it), against the floor of
// gathering the same pieces without an index; and a whole search.
#include <benchmark/benchmark.h>

#include "shelf/library/search.h"

namespace {

void BM_BookPiecesGathered(benchmark::State& state) {
  for (auto _ : state) {
    std::size_t pieces = 0;
    for (const catalogue::Category& category : catalogue::the_catalogue().categories) {
      for (int n = 1; n <= category.recipe_count(); ++n) {
        pieces += shelf::page_pieces(category.recipe(n), shelf::SearchIn::title_and_text).size();
      }
    }
    benchmark::DoNotOptimize(pieces);
  }
}
BENCHMARK(BM_BookPiecesGathered)->Unit(benchmark::kMillisecond);

void BM_BookIndexMade(benchmark::State& state) {
  const auto where = static_cast<shelf::SearchIn>(state.range(0));
  for (auto _ : state) {
    shelf::MemoryIndex index;
    benchmark::DoNotOptimize(shelf::add_book(index, where));
    benchmark::DoNotOptimize(index.find({"eggs"}, where));
  }
}
BENCHMARK(BM_BookIndexMade)
    ->Arg(static_cast<int>(shelf::SearchIn::title_and_text))
    ->Arg(static_cast<int>(shelf::SearchIn::ingredients))
    ->Unit(benchmark::kMillisecond);

void BM_BookSearched(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(shelf::search({"sugar", "cherries"}));
}
BENCHMARK(BM_BookSearched)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
