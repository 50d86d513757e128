// Draws TORVEN's first screen, the title screen, at build time.
#include "kit/program/first_screen_capture.h"
#include "torven/title_screen.h"

int main(int argc, char** argv) {
  return kit::capture_first_screen(argc, argv, torven::run_title_screen);
}
