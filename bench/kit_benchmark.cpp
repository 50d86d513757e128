// Benchmarks of the pure logic: drawing a full menu screen into the screen model
// and rendering it, and decoding a long stream of mixed keys.
#include <benchmark/benchmark.h>

#include <random>
#include <string>

#include "catalogue/catalogue.h"
#include "kit/console/key_decoder.h"
#include "kit/console/menu_selection.h"
#include "kit/console/renderer.h"
#include "kit/console/screen.h"

namespace {

// Three Google Benchmark cases exercise the console kit in memory, with no terminal. Two redraw
// the cookie menu on a screen kept across passes: one takes the changes straight from the screen,
// the other has a renderer turn them into bytes. The third feeds a key stream, built once before
// the timed loop, to a decoder.
void draw_cookie_menu(kit::Screen& screen) {
  const catalogue::Category& cookies = catalogue::the_catalogue().category(4);
  screen.clear_screen();
  screen.move_to_column(cookies.heading_column);
  screen.put_line(cookies.heading);
  screen.move_to_column(cookies.heading_column);
  screen.put_line(std::string(cookies.heading.size(), '*'));
  for (int n = 1; n <= cookies.recipe_count(); ++n) {
    screen.put_line(kit::numbered_entry(n, cookies.recipe(n).menu_title));
  }
  screen.put_line(kit::numbered_entry(cookies.return_entry(), "Return To Main Menu"));
  screen.put_line("");
}

void BM_DrawMenuIntoTheModel(benchmark::State& state) {
  kit::Screen screen;
  for (auto _ : state) {
    draw_cookie_menu(screen);
    benchmark::DoNotOptimize(screen.take_changes());
  }
}
BENCHMARK(BM_DrawMenuIntoTheModel);

void BM_DrawAndRenderMenu(benchmark::State& state) {
  kit::Screen screen;
  kit::Renderer renderer;
  std::string out;
  for (auto _ : state) {
    draw_cookie_menu(screen);
    // Cleared on each pass, so the size read after the loop is that of the last pass alone, not a
    // sum.
    out.clear();
    renderer.render(screen, kit::Renderer::Scope::changes, out);
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["bytes"] = static_cast<double>(out.size());
}
BENCHMARK(BM_DrawAndRenderMenu);

void BM_DecodeMixedKeys(benchmark::State& state) {
  const char* pieces[] = {"7",      "\r",         "a",    "\x1b[A",   "\x1b[1;5D",
                          "\x1bOP", "\x1b[15;2~", "\x7f", "\xc3\xa9", "\x1b[[A",
                          "\x1bq",  "\x03",       "\t",   "\x1b[99~"};
  // The fixed seed gives the same stream in each run, so results compare. Whole pieces are added
  // until 65536 bytes are reached; the longest has 7, so the stream holds at most 65542.
  std::mt19937 random(7);
  std::string stream;
  while (stream.size() < 1 << 16) stream += pieces[random() % std::size(pieces)];
  for (auto _ : state) {
    kit::KeyDecoder decoder;
    int keys = 0;
    for (unsigned char b : stream) {
      // A byte may complete no key, so the inner loop counts only what take() yields.
      decoder.feed(b);
      while (decoder.take()) ++keys;
    }
    benchmark::DoNotOptimize(keys);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * stream.size()));
}
BENCHMARK(BM_DecodeMixedKeys);

}  // namespace

BENCHMARK_MAIN();
