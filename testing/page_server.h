// The saved recipe pages served on 127.0.0.1 for the tests of the import's
// fetch: testing/recipe_page_server.py started with a certificate made for
// the run by openssl, over http and https, until the server goes out of
// scope. The tests trust the certificate through OVENCRAFT_CA_FILE.
#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace pages {

class PageServer {
 public:
  // The server script and the folder of pages it serves.
  PageServer(const std::string& script, const std::string& pages) {
    char pattern[] = "/tmp/ovencraft-pages-XXXXXX";
    if (::mkdtemp(pattern) == nullptr) return;
    folder_ = pattern;
    const std::string made =
        "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 2 "
        "-subj /CN=127.0.0.1 -addext subjectAltName=IP:127.0.0.1,DNS:localhost -keyout " +
        key() + " -out " + certificate() + " 2>/dev/null";
    if (std::system(made.c_str()) != 0) return;
    int to_server[2], from_server[2];
    if (::pipe(to_server) != 0 || ::pipe(from_server) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::dup2(to_server[0], STDIN_FILENO);
      ::dup2(from_server[1], STDOUT_FILENO);
      ::close(to_server[1]);
      ::close(from_server[0]);
      ::execlp("python3", "python3", script.c_str(), pages.c_str(), certificate().c_str(),
               key().c_str(), nullptr);
      ::_exit(127);
    }
    ::close(to_server[0]);
    ::close(from_server[1]);
    stdin_ = to_server[1];
    FILE* ports = ::fdopen(from_server[0], "r");
    if (std::fscanf(ports, "http %d https %d", &http_port_, &https_port_) != 2) http_port_ = 0;
    std::fclose(ports);
  }
  ~PageServer() {
    if (stdin_ >= 0) ::close(stdin_);  // the server ends when its input closes
    if (pid_ > 0) {
      ::kill(pid_, SIGTERM);
      ::waitpid(pid_, nullptr, 0);
    }
    std::error_code ignored;
    if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
  }
  PageServer(const PageServer&) = delete;
  PageServer& operator=(const PageServer&) = delete;

  bool listening() const { return http_port_ > 0; }
  std::string http(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(http_port_) + path;
  }
  std::string https(const std::string& path) const {
    return "https://127.0.0.1:" + std::to_string(https_port_) + path;
  }
  std::string certificate() const { return (folder_ / "cert.pem").string(); }

 private:
  std::string key() const { return (folder_ / "key.pem").string(); }

  std::filesystem::path folder_;
  pid_t pid_ = -1;
  int stdin_ = -1;
  int http_port_ = 0, https_port_ = 0;
};

}  // namespace pages
