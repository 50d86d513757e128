// Key decoding: what real terminals send becomes the PC keyboard's keys, unknown
// or broken sequences yield nothing, and no input can make the decoder misbehave.
#include "kit/console/key_decoder.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace kit {
namespace {

std::vector<Key> decode(std::string_view bytes, bool pause_at_end = true) {
  KeyDecoder decoder;
  std::vector<Key> keys;
  for (unsigned char b : bytes) {
    decoder.feed(b);
    while (auto key = decoder.take()) keys.push_back(*key);
  }
  if (pause_at_end) decoder.timeout();
  while (auto key = decoder.take()) keys.push_back(*key);
  return keys;
}

TEST(KeyDecoder, SequencesOfRealTerminals) {
  struct Case {
    const char* bytes;
    std::uint8_t scan;
  };
  const Case cases[] = {
      {"\x1b[A", scan::up},
      {"\x1bOA", scan::up},  // xterm both modes
      {"\x1b[D", scan::left},
      {"\x1bOC", scan::right},  //
      {"\x1b[H", scan::home},
      {"\x1b[F", scan::end},  // xterm/VTE
      {"\x1b[1~", scan::home},
      {"\x1b[4~", scan::end},  // tmux, screen, linux
      {"\x1b[7~", scan::home},
      {"\x1b[8~", scan::end},  // rxvt
      {"\x1b[2~", scan::ins},
      {"\x1b[3~", scan::del},  //
      {"\x1b[5~", scan::page_up},
      {"\x1b[6~", scan::page_down},  //
      {"\x1bOP", scan::f1},
      {"\x1b[11~", scan::f1},  // xterm, rxvt
      {"\x1b[[A", scan::f1},
      {"\x1b[[E", 63},  // linux console F1, F5
      {"\x1b[21~", 68},
      {"\x1b[23~", scan::f11},  //
      {"\x1b[24~", scan::f12},
      {"\x1b[1;5D", scan::ctrl_left},  // xterm modifiers
      {"\x1b[1;5C", scan::ctrl_right},
      {"\x1b[1;5F", scan::ctrl_end},
      {"\x1b[1;5H", scan::ctrl_home},
      {"\x1b[5;5~", scan::ctrl_page_up},
      {"\x1b[6;5~", scan::ctrl_page_down},
      {"\x1bOd", scan::ctrl_left},  // rxvt
      {"\x1b[8^", scan::ctrl_end},
      {"\x1b[1;2P", 84},  // SHIFT+F1
      {"\x1b[15;5~", 98},
      {"\x1b[21;3~", 113},  // CTRL+F5, ALT+F10
      {"\x1b[23;2~", 135},
      {"\x1b[24;5~", 138},  // SHIFT+F11, CTRL+F12
      {"\x1b[24;3~", 140},
      {"\x1b[Z", scan::shift_tab},
      {"\x1bq", 16},
      {"\x1bP", 25},  // ALT+Q, ALT+P
      {"\x1b"
       "a",
       30},
      {"\x1bl", 38},
      {"\x1bz", 44},
      {"\x1bm", 50},
      {"\x1b"
       "1",
       120},
      {"\x1b=", 131},
  };
  for (const Case& c : cases) {
    const auto keys = decode(c.bytes);
    ASSERT_EQ(keys.size(), 1u) << c.bytes + 1;
    EXPECT_EQ(keys[0], Key::extended(c.scan)) << c.bytes + 1;
  }
}

TEST(KeyDecoder, CharacterKeys) {
  EXPECT_EQ(decode("a\r"), (std::vector{Key::character('a'), Key::character(13)}));
  EXPECT_EQ(decode("\x7f\x08"), (std::vector{Key::character(8), Key::character(8)}));
  EXPECT_EQ(decode("\x03"), std::vector{Key::character(3)});
  EXPECT_EQ(decode("\x1b"), std::vector{Key::character(27)});  // ESC alone, after the wait
  EXPECT_EQ(decode("\x1b\x1b"), (std::vector{Key::character(27), Key::character(27)}));
}

TEST(KeyDecoder, UnshowableCharactersAreOneKeyEach) {
  EXPECT_EQ(decode(std::string_view("\0", 1)), std::vector{Key::unshowable(0)});
  EXPECT_EQ(decode("\xc3\xa9x"), (std::vector{Key::unshowable(0xc3), Key::character('x')}));
  EXPECT_EQ(decode("\xe2\x82\xac"), std::vector{Key::unshowable(0xe2)});
  EXPECT_EQ(decode("\xf0\x9f\x8d\xb0"), std::vector{Key::unshowable(0xf0)});
  EXPECT_EQ(decode("\xff"), std::vector{Key::unshowable(0xff)});
}

TEST(KeyDecoder, UnknownAndBrokenSequencesYieldNothing) {
  const char* inputs[] = {"\x1b[99~", "\x1b[1;5X", "\x1b[?1;2c",       "\x1b[200~",
                          "\x1b[",    "\x1b[12;",  "\x1b]0;title\x07", "\x1b]11;rgb:0/0/0"};
  for (const char* bytes : inputs) EXPECT_TRUE(decode(bytes).empty()) << bytes + 1;
  // A control byte breaks a sequence and counts itself.
  EXPECT_EQ(decode("\x1b[1\r"), std::vector{Key::character(13)});
}

TEST(KeyDecoder, WhatATerminalSendsThatIsNoKeyIsDroppedWhole) {
  const std::string inputs[] = {
      "\x1bP1$r0m\x1b\\",                             // a setting reported back
      "\x1bP>|xterm(390)\x1b\\",                      // the terminal's version
      "\x1bP1+r544e=787465726d\x1b\\",                // a terminfo capability
      "\x1bP1+r" + std::string(300, '6') + "\x1b\\",  // a long one
      "\x1b]11;" + std::string(300, 'a') + "\x07",
      "\x1b[" + std::string(100, '1') + "m",  // a sequence far too long for a key
      "\x1b[?" + std::string(40, '2') + ";1$y",
      "\x1b[M !!",  // mouse reports: button, column and row
      "\x1b[M#\xff\xf0",
      "\x1b[M\x20\x7f\x1b",
      "\x1b[<0;120;45M",
  };
  for (const std::string& bytes : inputs) {
    EXPECT_EQ(decode(bytes + "7"), std::vector{Key::character('7')}) << bytes.substr(1);
  }
  // ESC P with nothing that could start a string after it is ALT+P.
  EXPECT_EQ(decode("\x1bP\r"), (std::vector{Key::extended(25), Key::character(13)}));
}

TEST(KeyDecoder, WaitsLongerOnceASequenceHasBegun) {
  KeyDecoder decoder;
  EXPECT_EQ(decoder.wait_needed(), KeyDecoder::Wait::none);
  decoder.feed(27);
  EXPECT_EQ(decoder.wait_needed(), KeyDecoder::Wait::lone_escape);
  decoder.feed('[');
  EXPECT_EQ(decoder.wait_needed(), KeyDecoder::Wait::rest_of_sequence);
  decoder.feed('A');
  EXPECT_EQ(decoder.take(), Key::extended(scan::up));
}

TEST(KeyDecoder, RandomBytesNeverCrashOrLeakEscapeBytes) {
  std::mt19937 random(12345);
  KeyDecoder decoder;
  for (int i = 0; i < 200000; ++i) {
    decoder.feed(static_cast<unsigned char>(random() % 256));
    if (random() % 50 == 0) decoder.timeout();
    while (auto key = decoder.take()) {
      if (key->kind == Key::Kind::character) {
        EXPECT_LT(key->code, 128);
      }
    }
  }
}

}  // namespace
}  // namespace kit
