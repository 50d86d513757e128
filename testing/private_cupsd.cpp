// The private CUPS daemon fixture. The daemon runs as root in the foreground
// with "User lp" for its jobs, so the folder is left readable for lp; every
// request goes over the private socket with a permissive policy, so no
// password is ever asked. The listener serves one connection at a time, the
// way the socket backend sends one job per connection.
#include "testing/private_cupsd.h"

#include <arpa/inet.h>
#include <cups/cups.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>
#include <utility>

namespace kit {

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// Runs a real cupsd whose queues deliver their jobs back to the test over a loopback TCP port.
// start() writes the configuration, forks the daemon, waits until its socket answers and then
// starts the listener; the listener's port goes into the device address of each queue, so queues
// can be added only after that. Queues are made by an IPP request or by running lpadmin. A printed
// job passes through the daemon to the listener's thread, which stores it under a mutex for the
// test to copy. Setup steps report failure as text, with the empty string for success.
constexpr const char* cupsd_program = "/usr/sbin/cupsd";
constexpr const char* lpadmin_program = "/usr/sbin/lpadmin";
// Bounds the daemon's start and also each run of lpadmin. The messages that say "10 seconds" spell
// the number out and must change with it.
constexpr milliseconds start_limit{10'000};
constexpr milliseconds stop_limit{5'000};
// The pause between two checks, and also the longest poll of the listener's thread before it looks
// at its stop flag again.
constexpr milliseconds check_step{20};
constexpr int request_timeout_ms = 5'000;

bool write_file(const std::string& path, const std::string& text) {
  std::ofstream file(path);
  file << text;
  return static_cast<bool>(file);
}

std::string printer_uri(const std::string& queue) {
  char uri[HTTP_MAX_URI];
  httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", 0,
                   "/printers/%s", queue.c_str());
  return uri;
}

// The caller owns the request until it hands it to send_request, which frees it on every path.
ipp_t* queue_request(ipp_op_t operation, const std::string& queue) {
  ipp_t* request = ippNewRequest(operation);
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr,
               printer_uri(queue).c_str());
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr,
               cupsUser());
  return request;
}

// Runs the program with the arguments, its output to `output`; empty when it
// ended with status 0 within the time allowed.
std::string run_program(std::vector<const char*> arguments, const std::string& output) {
  // Checked before the fork, so that a missing program is reported by name and not as a bare exit
  // status 127.
  if (::access(arguments[0], X_OK) != 0) return std::string(arguments[0]) + " is not installed";
  arguments.push_back(nullptr);
  const pid_t pid = ::fork();
  if (pid < 0) return "cannot fork";
  // The child leaves by _exit when execv fails, so it neither flushes the stdio buffers copied
  // from the test process nor runs its exit handlers.
  if (pid == 0) {
    const int out = ::open(output.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    ::dup2(out, 1);
    ::dup2(out, 2);
    ::execv(arguments[0], const_cast<char* const*>(arguments.data()));
    ::_exit(127);
  }
  const auto deadline = Clock::now() + start_limit;
  int status = 0;
  // waitpid returns 0 while the program still runs, so each round either waits one more step or
  // gives up at the deadline. After a kill the program is still waited for, or it would stay
  // behind as a zombie.
  while (::waitpid(pid, &status, WNOHANG) == 0) {
    if (Clock::now() >= deadline) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
      return std::string(arguments[0]) + " did not end within 10 seconds";
    }
    std::this_thread::sleep_for(check_step);
  }
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return {};
  // The output file is opened for appending, so the text can also hold what earlier runs with the
  // same file wrote.
  std::ifstream file(output);
  std::stringstream text;
  text << file.rdbuf();
  return std::string(arguments[0]) + " failed: " + text.str();
}

}  // namespace

// Accepts the socket backend's connections on 127.0.0.1 and keeps the bytes of
// each as one job once the backend has closed its side.
class PrivateCupsd::Listener {
 public:
  Listener() = default;
  ~Listener() { stop(); }
  Listener(const Listener&) = delete;
  Listener& operator=(const Listener&) = delete;

  std::string start();
  void stop();
  int port() const { return port_; }
  std::vector<std::string> jobs(std::size_t count, milliseconds timeout);

 private:
  void serve();
  void receive(int connection);

  int fd_ = -1;
  int port_ = 0;
  // Set by the test's thread and read by the listener's thread without the mutex, hence atomic.
  std::atomic<bool> stopping_{false};
  std::thread thread_;
  // Guards jobs_, which the listener's thread fills while the test's thread waits and copies.
  std::mutex mutex_;
  std::condition_variable job_arrived_;
  std::vector<std::string> jobs_;
};

// Binds to port 0, so the kernel picks a free port and tests running side by side do not collide;
// getsockname then tells which one it was. The thread starts last, when fd_ and port_ are already
// set. After a failure the socket may still be open, and stop() closes it.
std::string PrivateCupsd::Listener::start() {
  fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address = {};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
      ::listen(fd_, 4) != 0 ||
      ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    return std::string("the listener on 127.0.0.1 could not be set up: ") + std::strerror(errno);
  }
  port_ = ntohs(address.sin_port);
  thread_ = std::thread([this] { serve(); });
  return {};
}

// The thread is joined before the socket is closed, so serve() never polls a descriptor that is
// gone or reused. A second call finds no thread to join and fd_ at -1, and does nothing.
void PrivateCupsd::Listener::stop() {
  stopping_ = true;
  if (thread_.joinable()) thread_.join();
  if (fd_ >= 0) ::close(std::exchange(fd_, -1));
}

void PrivateCupsd::Listener::serve() {
  while (!stopping_) {
    pollfd waiting = {fd_, POLLIN, 0};
    // The short timeout lets the loop see stopping_; a blocking accept could hold up the join in
    // stop() for good.
    if (::poll(&waiting, 1, static_cast<int>(check_step.count())) <= 0) continue;
    const int connection = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (connection < 0) continue;
    receive(connection);
    ::close(connection);
  }
}

// Collects one connection until a read returns 0, which means the sender has closed its side. The
// bytes stay in a local string until then, so jobs() never shows a job that is still arriving.
void PrivateCupsd::Listener::receive(int connection) {
  std::string bytes;
  char buffer[4096];
  while (!stopping_) {
    pollfd waiting = {connection, POLLIN, 0};
    if (::poll(&waiting, 1, static_cast<int>(check_step.count())) <= 0) continue;
    const ssize_t got = ::read(connection, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    bytes.append(buffer, static_cast<std::size_t>(got));
  }
  // A job cut short by stop() is dropped instead of being stored as if it were whole.
  if (stopping_) return;
  std::lock_guard lock(mutex_);
  jobs_.push_back(std::move(bytes));
  job_arrived_.notify_all();
}

// Returns every job so far, which may be more or fewer than `count`: asked for 2 when only 1
// arrives, it waits the whole timeout and returns that 1. The copy is made under the lock, so the
// caller can use it while further jobs come in.
std::vector<std::string> PrivateCupsd::Listener::jobs(std::size_t count, milliseconds timeout) {
  std::unique_lock lock(mutex_);
  job_arrived_.wait_for(lock, timeout, [&] { return jobs_.size() >= count; });
  return jobs_;
}

PrivateCupsd::PrivateCupsd() = default;

// The daemon has to be gone before its folder is removed, since it keeps its spool and logs there.
// The folder name is empty when start() never got as far as making one.
PrivateCupsd::~PrivateCupsd() {
  stop();
  if (!folder_.empty()) {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
}

// Needs folder_ and socket_ to be set. It works once per folder, because mkdir fails on a
// directory that already exists. The log directory must be there before start() forks, as the
// child opens its output file in it.
std::string PrivateCupsd::write_configuration() const {
  for (const char* sub : {"/conf", "/spool", "/cache", "/state", "/tmp", "/log"}) {
    if (::mkdir((folder_ + sub).c_str(), 0755) != 0) return "cannot make " + folder_ + sub;
  }
  ::chmod((folder_ + "/tmp").c_str(), 01777);  // the filters of a queue make their files here
  const std::string conf =
      "Listen " + socket_ + "\n" +
      "LogLevel debug\nBrowsing No\nBrowseLocalProtocols none\nWebInterface No\n"
      "DefaultAuthType None\n"
      "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
      "<Policy default>\n  <Limit All>\n    Order deny,allow\n    Allow all\n  </Limit>\n"
      "</Policy>\n";
  const std::pair<const char*, const char*> places[] = {
      {"ServerRoot", "/conf"},
      {"RequestRoot", "/spool"},
      {"CacheDir", "/cache"},
      {"StateDir", "/state"},
      {"TempDir", "/tmp"},
      {"Printcap", "/state/printcap"},
      {"ErrorLog", "/log/error_log"},
      {"AccessLog", "/log/access_log"},
      {"PageLog", "/log/page_log"},
  };
  std::string files = "User lp\nGroup lp\nSystemGroup root\n";
  // Each place becomes one line, such as "ServerRoot" followed by the folder and "/conf", which
  // keeps the daemon away from the system's own CUPS directories.
  for (const auto& [directive, place] : places) {
    files += std::string(directive) + " " + folder_ + place + "\n";
  }
  if (!write_file(folder_ + "/conf/cupsd.conf", conf) ||
      !write_file(folder_ + "/conf/cups-files.conf", files)) {
    return "cannot write the configuration in " + folder_;
  }
  return {};
}

// On failure the folder, the process and the socket made so far stay as they are; stop() and the
// destructor clean up from whichever members were set.
std::string PrivateCupsd::start() {
  if (::access(cupsd_program, X_OK) != 0) {
    return std::string(cupsd_program) + " is not installed (Debian package cups-daemon)";
  }
  char pattern[] = "/tmp/ovencraft-cupsd-XXXXXX";
  if (::mkdtemp(pattern) == nullptr) return "cannot make a temporary folder";
  // mkdtemp creates the folder with mode 0700, which would shut out the jobs that run as another
  // user, so the mode is widened next.
  folder_ = pattern;
  ::chmod(folder_.c_str(), 0755);  // the jobs run as lp
  socket_ = folder_ + "/cups.sock";
  if (auto why = write_configuration(); !why.empty()) return why;

  const std::string conf = folder_ + "/conf/cupsd.conf";
  const std::string files = folder_ + "/conf/cups-files.conf";
  const std::string output = folder_ + "/log/cupsd.out";
  // "-f" keeps cupsd in the foreground, so this process id stays the daemon's own and can be
  // signalled and waited for.
  pid_ = ::fork();
  if (pid_ < 0) return "cannot fork";
  if (pid_ == 0) {
    const int out = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int none = ::open("/dev/null", O_RDONLY);
    ::dup2(none, 0);
    ::dup2(out, 1);
    ::dup2(out, 2);
    ::execl(cupsd_program, "cupsd", "-f", "-c", conf.c_str(), "-s", files.c_str(), nullptr);
    ::_exit(127);
  }
  if (auto why = wait_until_listening(); !why.empty()) return why;
  listener_ = std::make_unique<Listener>();
  return listener_->start();
}

// Tries to connect until the daemon answers, because a successful fork does not yet mean that the
// socket exists. Each round first looks whether the daemon has ended, so a bad configuration is
// reported at once and not after the full time limit.
std::string PrivateCupsd::wait_until_listening() {
  const auto deadline = Clock::now() + start_limit;
  while (Clock::now() < deadline) {
    int status = 0;
    if (::waitpid(pid_, &status, WNOHANG) == pid_) {
      // The process has been reaped, so its id may be given to another one; -1 keeps stop(),
      // freeze() and thaw() from signalling it.
      pid_ = -1;
      return "cupsd ended at its start (status " + std::to_string(status) + "): " + log_tail();
    }
    if (http_t* http = httpConnect2(socket_.c_str(), 0, nullptr, AF_LOCAL, HTTP_ENCRYPTION_NEVER, 1,
                                    200, nullptr)) {
      httpClose(http);
      return {};
    }
    std::this_thread::sleep_for(check_step);
  }
  return "cupsd did not listen on " + socket_ + " within 10 seconds: " + log_tail();
}

// Asks the daemon to end, waits up to 5 seconds, then kills it. Calling it again is harmless to
// the daemon's state, as pid_ is -1 by then.
void PrivateCupsd::stop() {
  if (listener_) listener_->stop();
  if (pid_ <= 0) return;
  // A process stopped by freeze() does not act on SIGTERM until it is continued, and would use up
  // the whole time limit.
  thaw();
  ::kill(pid_, SIGTERM);
  const auto deadline = Clock::now() + stop_limit;
  while (Clock::now() < deadline) {
    if (::waitpid(pid_, nullptr, WNOHANG) == pid_) {
      pid_ = -1;
      return;
    }
    std::this_thread::sleep_for(check_step);
  }
  ::kill(pid_, SIGKILL);
  ::waitpid(pid_, nullptr, 0);
  pid_ = -1;
}

// The daemon's socket stays open while the process is stopped, so a client may still connect and
// then get no answer.
void PrivateCupsd::freeze() {
  if (pid_ > 0) ::kill(pid_, SIGSTOP);
}

void PrivateCupsd::thaw() {
  if (pid_ > 0) ::kill(pid_, SIGCONT);
}

// Joins the daemon's own output and its error log, in that order, and keeps the last 2000 bytes:
// of 2500 bytes the first 500 go. When the error log is long, only its end is left. A file that
// does not exist adds nothing.
std::string PrivateCupsd::log_tail() const {
  std::string text;
  for (const char* log : {"/log/cupsd.out", "/log/error_log"}) {
    std::ifstream file(folder_ + log);
    std::stringstream content;
    content << file.rdbuf();
    text += content.str();
  }
  constexpr std::size_t tail = 2000;
  return text.size() > tail ? text.substr(text.size() - tail) : text;
}

namespace {

// Sends the request (and frees it); empty when the daemon did it.
std::string send_request(const std::string& socket, ipp_t* request, const char* resource) {
  http_t* http = httpConnect2(socket.c_str(), 0, nullptr, AF_LOCAL, HTTP_ENCRYPTION_NEVER, 1,
                              request_timeout_ms, nullptr);
  if (http == nullptr) {
    // cupsDoRequest frees the request it is given, but it is not reached here, so the request is
    // freed by hand.
    ippDelete(request);
    return "cannot reach cupsd at " + socket;
  }
  // cupsDoRequest returns the daemon's answer, which is freed unread; the outcome is taken from
  // cupsLastError below.
  ippDelete(cupsDoRequest(http, request, resource));
  httpClose(http);
  // The successful IPP statuses run from 0 to this one, so answers with ignored or conflicting
  // attributes count as success too.
  if (cupsLastError() <= IPP_STATUS_OK_CONFLICTING) return {};
  return cupsLastErrorString();
}

}  // namespace

// Needs listener_, which the callers check first. With "snmp=false" the socket backend does not
// query the device over SNMP, which the listener could not answer.
std::string PrivateCupsd::device_uri() const {
  return "socket://127.0.0.1:" + std::to_string(listener_->port()) + "/?snmp=false";
}

// The request names no driver or PPD, so the queue passes its jobs on unfiltered.
std::string PrivateCupsd::add_raw_queue(const std::string& queue) {
  if (!listener_) return "cupsd is not running";
  const std::string device = device_uri();
  ipp_t* request = queue_request(IPP_OP_CUPS_ADD_MODIFY_PRINTER, queue);
  ippAddString(request, IPP_TAG_PRINTER, IPP_TAG_URI, "device-uri", nullptr, device.c_str());
  // This attribute and the idle state below make the new queue take jobs and print them, as "-E"
  // does for lpadmin.
  ippAddBoolean(request, IPP_TAG_PRINTER, "printer-is-accepting-jobs", 1);
  ippAddInteger(request, IPP_TAG_PRINTER, IPP_TAG_ENUM, "printer-state", IPP_PSTATE_IDLE);
  return send_request(socket_, request, "/admin/");
}

std::string PrivateCupsd::add_postscript_queue(const std::string& queue,
                                               const std::string& page_size) {
  if (!listener_) return "cupsd is not running";
  // The filters are looked for beforehand, so a missing one is named here and does not show up
  // only later as a job that never arrives.
  for (const char* filter : {"texttopdf", "pdftopdf", "pdftops"}) {
    const std::string path = std::string("/usr/lib/cups/filter/") + filter;
    if (::access(path.c_str(), X_OK) != 0) return path + " is not installed";
  }
  const std::string page_option = "PageSize=" + page_size;
  // "-E" has to follow "-p": before it, lpadmin reads it as a demand for encryption. The temporary
  // string from device_uri() lives until run_program returns, so its pointer holds for the whole
  // run.
  return run_program(
      {lpadmin_program, "-h", socket_.c_str(), "-p", queue.c_str(), "-E", "-v",
       device_uri().c_str(), "-m", "drv:///sample.drv/generic.ppd", "-o", page_option.c_str()},
      folder_ + "/log/lpadmin.out");
}

namespace {

// A PDF printer of two sheets, A4 and Letter, each with margins of its own on
// all four sides (in points: left, bottom, right, top of the printable area),
// so that a job that keeps to them shows it read them.
constexpr const char* pdf_printer_ppd = R"ppd(*PPD-Adobe: "4.3"
*FormatVersion: "4.3"
*FileVersion: "1.0"
*LanguageVersion: English
*LanguageEncoding: ISOLatin1
*PCFileName: "OVPDF.PPD"
*Manufacturer: "Ovencraftworks"
*Product: "(Test PDF Printer)"
*ModelName: "Ovencraftworks Test PDF Printer"
*ShortNickName: "Ovencraftworks Test PDF"
*NickName: "Ovencraftworks Test PDF Printer"
*PSVersion: "(3010.000) 0"
*LanguageLevel: "3"
*ColorDevice: False
*DefaultColorSpace: Gray
*FileSystem: False
*Throughput: "1"
*LandscapeOrientation: Plus90
*TTRasterizer: Type42
*cupsFilter2: "application/vnd.cups-pdf application/pdf 0 -"
*OpenUI *PageSize/Media Size: PickOne
*OrderDependency: 10 AnySetup *PageSize
*DefaultPageSize: A4
*PageSize A4/A4: "<</PageSize[595 842]/ImagingBBox null>>setpagedevice"
*PageSize Letter/US Letter: "<</PageSize[612 792]/ImagingBBox null>>setpagedevice"
*CloseUI: *PageSize
*OpenUI *PageRegion/Media Size: PickOne
*OrderDependency: 10 AnySetup *PageRegion
*DefaultPageRegion: A4
*PageRegion A4/A4: "<</PageSize[595 842]/ImagingBBox null>>setpagedevice"
*PageRegion Letter/US Letter: "<</PageSize[612 792]/ImagingBBox null>>setpagedevice"
*CloseUI: *PageRegion
*DefaultImageableArea: A4
*ImageableArea A4/A4: "24 30 571 800"
*ImageableArea Letter/US Letter: "18 54 594 774"
*DefaultPaperDimension: A4
*PaperDimension A4/A4: "595 842"
*PaperDimension Letter/US Letter: "612 792"
)ppd";

}  // namespace

// Differs from the PostScript queue in its driver: the PPD above is written to a file and given
// with "-P". Its cupsFilter2 line has the printer take PDF, so pdftops is not needed.
std::string PrivateCupsd::add_pdf_queue(const std::string& queue, const std::string& page_size) {
  if (!listener_) return "cupsd is not running";
  for (const char* filter : {"texttopdf", "pdftopdf"}) {
    const std::string path = std::string("/usr/lib/cups/filter/") + filter;
    if (::access(path.c_str(), X_OK) != 0) return path + " is not installed";
  }
  // Named after the queue, so that two queues do not share a file.
  const std::string ppd = folder_ + "/tmp/" + queue + ".ppd";
  if (!write_file(ppd, pdf_printer_ppd)) return "cannot write " + ppd;
  const std::string page_option = "PageSize=" + page_size;
  return run_program({lpadmin_program, "-h", socket_.c_str(), "-p", queue.c_str(), "-E", "-v",
                      device_uri().c_str(), "-P", ppd.c_str(), "-o", page_option.c_str()},
                     folder_ + "/log/lpadmin.out");
}

std::string PrivateCupsd::pause_queue(const std::string& queue) {
  return send_request(socket_, queue_request(IPP_OP_PAUSE_PRINTER, queue), "/admin/");
}

std::string PrivateCupsd::resume_queue(const std::string& queue) {
  return send_request(socket_, queue_request(IPP_OP_RESUME_PRINTER, queue), "/admin/");
}

std::string PrivateCupsd::reject_jobs(const std::string& queue) {
  return send_request(socket_, queue_request(IPP_OP_CUPS_REJECT_JOBS, queue), "/admin/");
}

// Uses the same operation that creates a queue; for an existing one it changes only the attributes
// sent, here the reasons.
std::string PrivateCupsd::set_state_reasons(const std::string& queue, const std::string& reasons) {
  ipp_t* request = queue_request(IPP_OP_CUPS_ADD_MODIFY_PRINTER, queue);
  ippAddString(request, IPP_TAG_PRINTER, IPP_TAG_KEYWORD, "printer-state-reasons", nullptr,
               reasons.c_str());
  return send_request(socket_, request, "/admin/");
}

std::vector<std::string> PrivateCupsd::received_jobs(std::size_t count, milliseconds timeout) {
  if (!listener_) return {};
  return listener_->jobs(count, timeout);
}

std::vector<std::string> PrivateCupsd::job_states(const std::string& queue) {
  // A lambda without captures converts to the plain function pointer that jobs_by takes.
  return jobs_by(queue, [](const cups_job_t& job) -> std::string {
    return ippEnumString("job-state", job.state);
  });
}

std::vector<std::string> PrivateCupsd::job_titles(const std::string& queue) {
  return jobs_by(queue, [](const cups_job_t& job) -> std::string { return job.title; });
}

// An empty result can mean that the queue has no jobs or that the daemon could not be reached.
std::vector<std::string> PrivateCupsd::jobs_by(const std::string& queue,
                                               std::string (*text)(const cups_job_t&)) {
  http_t* http = httpConnect2(socket_.c_str(), 0, nullptr, AF_LOCAL, HTTP_ENCRYPTION_NEVER, 1,
                              request_timeout_ms, nullptr);
  if (http == nullptr) return {};
  cups_job_t* jobs = nullptr;
  // The 0 asks for the jobs of all users, and the last argument includes completed ones. A failure
  // gives -1, which the code below treats as no jobs.
  const int count = cupsGetJobs2(http, &jobs, queue.c_str(), 0, CUPS_WHICHJOBS_ALL);
  httpClose(http);
  // Job ids grow with each new job, so sorting by id puts the oldest first whatever order the
  // daemon answered in.
  std::sort(jobs, jobs + std::max(count, 0),
            [](const cups_job_t& a, const cups_job_t& b) { return a.id < b.id; });
  std::vector<std::string> texts;
  // The texts are copied into strings of their own before cupsFreeJobs releases the jobs they came
  // from.
  for (int i = 0; i < count; ++i) texts.push_back(text(jobs[i]));
  cupsFreeJobs(count, jobs);
  return texts;
}

}  // namespace kit
