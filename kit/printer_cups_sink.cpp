// The CUPS sink, on libcups: its own connection to the server with the
// printer timeout on every wait; Create-Job with the job held; one
// Send-Document whose body is streamed as the lines come; at the end of the
// run the document is closed and the job released, and only then printed. A
// sink destroyed before that cancels the job on a fresh connection; should the
// spooler not answer, the job stays held and is never printed.
#include "kit/printer_cups_sink.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <utility>
#include <variant>

#include "kit/printer_cups_library.h"

namespace kit {

namespace {

using std::chrono::milliseconds;

// The library the sink calls, loaded by the time a sink is opened.
const CupsLibrary& cups() {
  const CupsLibrary* library = system_cups_library();
  if (library == nullptr) std::abort();
  return *library;
}

// The job's text options: 10 characters and 6 lines to the inch with no top
// margin; the bottom margin takes what is left of the sheet below 66 lines
// (nothing on an 11-inch sheet, about 0.7 inch on A4), and the side margins
// leave room for 80 columns on a letter-wide sheet and 77 on A4.
constexpr int lines_per_sheet = 66;
constexpr int points_per_line = 12;  // 72 points to the inch
constexpr std::pair<const char*, const char*> fixed_text_options[] = {
    {"cpi", "10"},
    {"lpi", "6"},
    {"page-top", "0"},
    {"page-left", "18"},
    {"page-right", "18"},
    // Held until the run has ended: a spooler that gets only part of the
    // document, because the run broke off, must not print that part.
    {"job-hold-until", "indefinite"},
};

// A queue that may print, with what the run needs to know of it.
struct CheckedQueue {
  std::string name;
  int bottom_margin_points = 0;
};

int give_up_waiting(http_t*, void*) {
  return 0;
}

struct CupsServer {
  std::string host;
  int port = 0;
  milliseconds timeout{0};

  // A connection whose every wait ends after the timeout; nullptr when the
  // server cannot be reached.
  http_t* connect() const {
    http_t* http =
        cups().httpConnect2(host.c_str(), port, nullptr, AF_UNSPEC, cups().cupsEncryption(), 1,
                            static_cast<int>(timeout.count()), nullptr);
    if (http != nullptr)
      cups().httpSetTimeout(http, timeout.count() / 1000.0, give_up_waiting, nullptr);
    return http;
  }

  // Cancels the job on a connection of its own, the job's one being unusable.
  void cancel(const std::string& queue, int job_id) const {
    if (http_t* http = connect()) {
      cups().cupsCancelJob2(http, queue.c_str(), job_id, 0);
      cups().httpClose(http);
    }
  }
};

CupsServer server_of_environment(milliseconds timeout) {
  cups().cupsSetServer(nullptr);  // forget what was read before: read CUPS_SERVER anew
  return CupsServer{cups().cupsServer(), cups().ippPort(), timeout};
}

bool timed_out(http_t* http) {
  const int error = cups().httpError(http);
  return error == ETIMEDOUT || error == EWOULDBLOCK;  // libcups uses both for a wait given up
}

PrinterFault fault_of_request(http_t* http) {
  if (timed_out(http)) return PrinterFault::device_timeout;
  switch (cups().cupsLastError()) {
    case IPP_STATUS_ERROR_NOT_FOUND:
    case IPP_STATUS_ERROR_SERVICE_UNAVAILABLE:
      return PrinterFault::device_unavailable;
    default:
      return PrinterFault::io_error;
  }
}

class CupsJobSink final : public PrinterSink {
 public:
  CupsJobSink(CupsServer server, http_t* http, std::string queue, int job_id)
      : server_(std::move(server)), http_(http), queue_(std::move(queue)), job_id_(job_id) {}
  ~CupsJobSink() override;
  CupsJobSink(const CupsJobSink&) = delete;
  CupsJobSink& operator=(const CupsJobSink&) = delete;

  std::optional<PrinterFault> send(std::string_view bytes) override;
  std::optional<PrinterFault> finish() override;

 private:
  CupsServer server_;
  http_t* http_;
  std::string queue_;
  int job_id_;
  bool released_ = false;
};

// The job is cancelled while its document is still open, so that the spooler
// never takes the part it has for a whole document.
CupsJobSink::~CupsJobSink() {
  if (!released_) server_.cancel(queue_, job_id_);
  cups().httpClose(http_);
}

// libcups drops its buffer when a flush fails and still reports the write as
// done, so the connection's error is looked at after every write.
std::optional<PrinterFault> CupsJobSink::send(std::string_view bytes) {
  const http_status_t status = cups().cupsWriteRequestData(http_, bytes.data(), bytes.size());
  if (status == HTTP_STATUS_CONTINUE && cups().httpError(http_) == 0) return std::nullopt;
  return timed_out(http_) ? PrinterFault::device_timeout : PrinterFault::io_error;
}

// Closes the document, then releases the job, which was held from its start.
std::optional<PrinterFault> CupsJobSink::finish() {
  if (cups().cupsFinishDocument(http_, queue_.c_str()) > IPP_STATUS_OK_CONFLICTING) {
    return fault_of_request(http_);
  }
  char job_uri[HTTP_MAX_URI];
  cups().httpAssembleURIf(HTTP_URI_CODING_ALL, job_uri, sizeof job_uri, "ipp", nullptr, "localhost",
                          cups().ippPort(), "/jobs/%d", job_id_);
  ipp_t* request = cups().ippNewRequest(IPP_OP_RELEASE_JOB);
  cups().ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, job_uri);
  cups().ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr,
                      cups().cupsUser());
  cups().ippDelete(cups().cupsDoRequest(http_, request, "/jobs/"));
  if (cups().cupsLastError() > IPP_STATUS_OK_CONFLICTING) return fault_of_request(http_);
  released_ = true;
  return std::nullopt;
}

// The part of the destination's default sheet below its 66th line, in
// points; 0 when the sheet is not known (as on a raw queue).
int bottom_margin_points(http_t* http, cups_dest_t* dest) {
  const char* uri = cups().cupsGetOption("printer-uri-supported", dest->num_options, dest->options);
  if (uri == nullptr) return 0;
  ipp_t* request = cups().ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
  cups().ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
  cups().ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr,
                      "media-default");
  ipp_t* response = cups().cupsDoRequest(http, request, "/");
  ipp_attribute_t* media = cups().ippFindAttribute(response, "media-default", IPP_TAG_KEYWORD);
  pwg_media_t* sheet =
      media ? cups().pwgMediaForPWG(cups().ippGetString(media, 0, nullptr)) : nullptr;
  const int length_points = sheet ? sheet->length * 72 / 2540 : 0;  // from 1/100 mm
  cups().ippDelete(response);
  return std::max(0, length_points - lines_per_sheet * points_per_line);
}

// The destination as the server knows it, or the fault that stops a run on it
// before it starts. The server's list is asked on the sink's own connection,
// so the timeout holds; the default is the one CUPS picks from LPDEST,
// PRINTER, the lpoptions files and the server.
std::variant<CheckedQueue, PrinterFault> checked_destination(http_t* http,
                                                             const std::string& queue) {
  cups_dest_t* dests = nullptr;
  const int num_dests = cups().cupsGetDests2(http, &dests);
  if (timed_out(http)) {
    cups().cupsFreeDests(num_dests, dests);
    return PrinterFault::device_timeout;
  }
  cups_dest_t* dest =
      cups().cupsGetDest(queue.empty() ? nullptr : queue.c_str(), nullptr, num_dests, dests);
  if (dest == nullptr) {
    cups().cupsFreeDests(num_dests, dests);
    return PrinterFault::device_unavailable;
  }
  const char* state = cups().cupsGetOption("printer-state", dest->num_options, dest->options);
  const char* reasons =
      cups().cupsGetOption("printer-state-reasons", dest->num_options, dest->options);
  const auto fault = fault_from_queue_state(state ? state : "", reasons ? reasons : "");
  CheckedQueue checked{dest->name, fault ? 0 : bottom_margin_points(http, dest)};
  cups().cupsFreeDests(num_dests, dests);
  if (fault) return *fault;
  return checked;
}

// Creates the job and opens its document; the job id, or the fault.
std::variant<int, PrinterFault> started_job(const CupsServer& server, http_t* http,
                                            const CheckedQueue& queue) {
  const char* name = queue.name.c_str();
  cups_option_t* options = nullptr;
  int num_options = 0;
  for (const auto& [option, value] : fixed_text_options) {
    num_options = cups().cupsAddOption(option, value, num_options, &options);
  }
  const std::string bottom = std::to_string(queue.bottom_margin_points);
  num_options = cups().cupsAddOption("page-bottom", bottom.c_str(), num_options, &options);
  const char* title = program_invocation_short_name;
  const int job_id = cups().cupsCreateJob(http, name, title, num_options, options);
  cups().cupsFreeOptions(num_options, options);
  if (job_id == 0) return fault_of_request(http);
  if (cups().cupsStartDocument(http, name, job_id, title, CUPS_FORMAT_TEXT, 1) !=
      HTTP_STATUS_CONTINUE) {
    const PrinterFault fault = fault_of_request(http);
    server.cancel(queue.name, job_id);
    return fault;
  }
  return job_id;
}

bool has_reason(std::string_view reasons, std::string_view keyword) {
  while (!reasons.empty()) {
    const auto comma = reasons.find(',');
    std::string_view reason = reasons.substr(0, comma);
    reasons.remove_prefix(comma == std::string_view::npos ? reasons.size() : comma + 1);
    for (std::string_view severity : {"-error", "-warning"}) {
      if (reason.ends_with(severity)) reason.remove_suffix(severity.size());
    }
    if (reason == keyword) return true;
  }
  return false;
}

}  // namespace

std::optional<PrinterFault> fault_from_queue_state(std::string_view state,
                                                   std::string_view reasons) {
  if (has_reason(reasons, "media-empty") || has_reason(reasons, "media-needed")) {
    return PrinterFault::out_of_paper;
  }
  const std::string_view stopped = "5";  // IPP_PSTATE_STOPPED
  if (state == stopped) return PrinterFault::device_timeout;
  return std::nullopt;
}

PrinterSinkOpening open_cups_sink(const std::string& queue, milliseconds timeout) {
  if (system_cups_library() == nullptr) return PrinterFault::device_unavailable;
  CupsServer server = server_of_environment(timeout);
  http_t* http = server.connect();
  if (http == nullptr) return PrinterFault::device_unavailable;
  auto destination = checked_destination(http, queue);
  if (auto* fault = std::get_if<PrinterFault>(&destination)) {
    cups().httpClose(http);
    return *fault;
  }
  const CheckedQueue& checked = std::get<CheckedQueue>(destination);
  auto job = started_job(server, http, checked);
  if (auto* fault = std::get_if<PrinterFault>(&job)) {
    cups().httpClose(http);
    return *fault;
  }
  return std::make_unique<CupsJobSink>(std::move(server), http, checked.name, std::get<int>(job));
}

}  // namespace kit
