// Helpers of the printer tests: an environment variable set for one scope, a
// temporary folder removed afterwards, and a fault handler that keeps what it
// was called with.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "kit/console/call_site.h"
#include "kit/printer/printer.h"

namespace kit::testing {

// Sets (or, with nullptr, unsets) an environment variable until the end of the scope.
class ScopedEnvironment {
 public:
  ScopedEnvironment(const char* name, const char* value) : name_(name) {
    if (const char* old = ::getenv(name)) old_ = old;
    if (value) {
      ::setenv(name, value, 1);
    } else {
      ::unsetenv(name);
    }
  }
  ~ScopedEnvironment() {
    if (old_) {
      ::setenv(name_.c_str(), old_->c_str(), 1);
    } else {
      ::unsetenv(name_.c_str());
    }
  }
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

 private:
  std::string name_;
  std::optional<std::string> old_;
};

class TemporaryFolder {
 public:
  TemporaryFolder() {
    char pattern[] = "/tmp/ovencraft-printer-XXXXXX";
    path_ = ::mkdtemp(pattern);
  }
  ~TemporaryFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;

  std::string operator/(const std::string& name) const { return (path_ / name).string(); }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

struct RecordedFault {
  PrinterFault fault;
  unsigned line;
  std::string cause;
};

// A failure handler that records each call and returns, as a test may.
class FaultRecorder {
 public:
  PrinterFailureHandler handler() {
    return [this](const PrinterFailure& failure, CallSite where) {
      faults_.push_back({failure.fault, static_cast<unsigned>(where.line), failure.cause});
    };
  }
  const std::vector<RecordedFault>& faults() const { return faults_; }

 private:
  std::vector<RecordedFault> faults_;
};

}  // namespace kit::testing
