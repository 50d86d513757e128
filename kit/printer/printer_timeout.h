// How long the printer may take: OVENCRAFT_PRINTER_TIMEOUT, a number of
// seconds from 0.1 to 86400 (30 when it is unset), read by one pure function,
// and the one line that refuses any other value, which the programs and the
// command line show at their start before anything is printed.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace kit {

inline constexpr const char* kPrinterTimeoutVariable = "OVENCRAFT_PRINTER_TIMEOUT";
inline constexpr std::chrono::milliseconds default_printer_timeout{30'000};

// The timeout a value of the variable (nullptr when unset) gives: the default
// when it is unset or empty; the seconds, rounded up to whole milliseconds,
// when they are a plain decimal number (blanks around it, an exponent, no
// sign) from 0.1 to 86400; nothing for any other value.
std::optional<std::chrono::milliseconds> printer_timeout_from(const char* value);

// The line that refuses the variable's value, "OVENCRAFT_PRINTER_TIMEOUT is
// 'abc', not a number of seconds from 0.1 to 86400", or nothing when the value
// gives a timeout.
std::optional<std::string> printer_timeout_refusal(const char* value);

// At a program's start: when the environment's value gives no timeout, writes
// "NAME: " and the refusal on standard error and exits with status 1.
void refuse_unusable_printer_timeout(std::string_view program_name);

}  // namespace kit
