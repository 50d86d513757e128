// The CUPS sink, on libcups loaded at the first run: at the first character it
// checks on a connection of its own that the destination exists, answers and
// may print, and reads its default sheet and margins (media-col-default); the
// run's bytes are then kept, and at the end of the run sent as one Print-Job
// request on a fresh connection. A run that does not end (the program killed,
// the printer failing) so leaves nothing in the spooler: a Print-Job cut short
// never becomes a job.
#include "kit/printer/printer_cups_sink.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <utility>
#include <variant>

#include "kit/printer/printer_cups_library.h"

namespace kit {

namespace {

using std::chrono::milliseconds;

// The library the sink calls, loaded by the time a sink is opened.
const CupsLibrary& cups() {
  const CupsLibrary* library = system_cups_library();
  if (library == nullptr) std::abort();
  return *library;
}

constexpr int lines_per_sheet = 66;

// A queue that may print, with what its job needs.
struct CheckedQueue {
  std::string name;
  std::string uri;
  PaperSheet sheet;
};

using Clock = std::chrono::steady_clock;

// How long libcups waits at a time before it asks whether to go on waiting.
constexpr milliseconds wait_step{100};

int before_the_deadline(http_t*, void* deadline) {
  return Clock::now() < *static_cast<const Clock::time_point*>(deadline) ? 1 : 0;
}

// A connection to the CUPS server of the environment (CUPS_SERVER and the
// client settings, read anew), closed with the object. Every wait on it, in
// whatever request libcups makes, ends at one deadline.
class CupsConnection {
 public:
  explicit CupsConnection(Clock::time_point deadline) : deadline_(deadline) {
    cups().cupsSetServer(nullptr);  // forget what was read before: read CUPS_SERVER anew
    const auto left = std::chrono::duration_cast<milliseconds>(deadline - Clock::now());
    http_ = cups().httpConnect2(
        cups().cupsServer(), cups().ippPort(), nullptr, AF_UNSPEC, cups().cupsEncryption(), 1,
        static_cast<int>(std::max(left.count(), milliseconds::rep{1})), nullptr);
    if (http_ != nullptr) {
      const double step_seconds =
          std::chrono::duration<double>(std::min(wait_step, std::max(left, milliseconds{1})))
              .count();
      cups().httpSetTimeout(http_, step_seconds, before_the_deadline, &deadline_);
    }
  }
  ~CupsConnection() {
    if (http_ != nullptr) cups().httpClose(http_);
  }
  CupsConnection(const CupsConnection&) = delete;
  CupsConnection& operator=(const CupsConnection&) = delete;

  // nullptr when the server could not be reached.
  http_t* http() const { return http_; }
  // Why the server could not be reached: it is not there, or it took no
  // connection before the deadline.
  PrinterFault unreachable() const {
    return Clock::now() >= deadline_ ? PrinterFault::device_timeout
                                     : PrinterFault::device_unavailable;
  }

  bool timed_out() const {
    const int error = cups().httpError(http_);
    // libcups gives up a wait with either error; past the deadline nothing else counts
    return error == ETIMEDOUT || error == EWOULDBLOCK || Clock::now() >= deadline_;
  }

  // Whether the server answers a request at all, before the deadline. libcups
  // tries a request twice on a server that does not answer, and waits a second
  // of its own each time, so the lookup of a destination (several requests)
  // begins only once the server has answered this one.
  bool answers() const {
    cups().ippDelete(
        cups().cupsDoRequest(http_, cups().ippNewRequest(IPP_OP_CUPS_GET_DEFAULT), "/"));
    return !timed_out();
  }

  // The fault of the last request on the connection, or nothing when it was
  // done (even should its answer have come at the deadline itself).
  std::optional<PrinterFault> fault_of_request() const {
    const ipp_status_t status = cups().cupsLastError();
    if (status <= IPP_STATUS_OK_CONFLICTING) return std::nullopt;
    if (timed_out()) return PrinterFault::device_timeout;
    switch (status) {
      case IPP_STATUS_ERROR_NOT_FOUND:
      case IPP_STATUS_ERROR_SERVICE_UNAVAILABLE:
        return PrinterFault::device_unavailable;
      default:
        return PrinterFault::io_error;
    }
  }

 private:
  Clock::time_point deadline_;
  http_t* http_ = nullptr;
};

ipp_t* printer_request(ipp_op_t operation, const std::string& uri) {
  ipp_t* request = cups().ippNewRequest(operation);
  cups().ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri.c_str());
  cups().ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr,
                      cups().cupsUser());
  return request;
}

// The printer's answer to a Get-Printer-Attributes of one attribute; the
// caller deletes it.
ipp_t* printer_attribute(const CupsConnection& connection, const std::string& uri,
                         const char* attribute) {
  ipp_t* request = printer_request(IPP_OP_GET_PRINTER_ATTRIBUTES, uri);
  cups().ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr,
                      attribute);
  return cups().cupsDoRequest(connection.http(), request, "/");
}

// The member collection of a collection attribute, or nullptr.
ipp_t* member_collection(ipp_t* collection, const char* name) {
  ipp_attribute_t* member = cups().ippFindAttribute(collection, name, IPP_TAG_BEGIN_COLLECTION);
  return member ? cups().ippGetCollection(member, 0) : nullptr;
}

// Sets `value` to the integer member of the collection, if it has one.
void read_dimension(ipp_t* collection, const char* name, int& value) {
  if (ipp_attribute_t* member = cups().ippFindAttribute(collection, name, IPP_TAG_INTEGER)) {
    value = cups().ippGetInteger(member, 0);
  }
}

// The destination's default sheet as its media-col-default tells it; what it
// does not tell (all of it, on a raw queue) stays as PaperSheet has it.
PaperSheet default_sheet(const CupsConnection& connection, const std::string& uri) {
  PaperSheet sheet;
  ipp_t* response = printer_attribute(connection, uri, "media-col-default");
  if (ipp_t* media = member_collection(response, "media-col-default")) {
    if (ipp_t* size = member_collection(media, "media-size")) {
      read_dimension(size, "x-dimension", sheet.width);
      read_dimension(size, "y-dimension", sheet.length);
    }
    read_dimension(media, "media-top-margin", sheet.top);
    read_dimension(media, "media-bottom-margin", sheet.bottom);
    read_dimension(media, "media-left-margin", sheet.left);
    read_dimension(media, "media-right-margin", sheet.right);
  }
  cups().ippDelete(response);
  return sheet;
}

// The printer URI of a destination as the server names it, or one made from
// its name.
std::string printer_uri(cups_dest_t* dest) {
  if (const char* uri =
          cups().cupsGetOption("printer-uri-supported", dest->num_options, dest->options)) {
    return uri;
  }
  char uri[HTTP_MAX_URI];
  cups().httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost",
                          cups().ippPort(), "/printers/%s", dest->name);
  return uri;
}

// The fault that stops a run on the destination before it starts, or nothing
// when it may print: it rejects jobs, or it is out of paper.
std::optional<PrinterFault> fault_of_destination(cups_dest_t* dest) {
  const auto option = [dest](const char* name) {
    const char* value = cups().cupsGetOption(name, dest->num_options, dest->options);
    return std::string_view(value ? value : "");
  };
  // The Print-Job at the end would be refused, as a rejecting queue refuses any job.
  if (option("printer-is-accepting-jobs") == "false") return PrinterFault::io_error;
  return fault_from_state_reasons(option("printer-state-reasons"));
}

// How a cause names the destination: the queue, or the default one.
std::string named_destination(const std::string& queue) {
  return queue.empty() ? "the default CUPS destination"
                       : "the CUPS queue \"" + shown_name(queue) + "\"";
}

// The server took no request in time, or gave no answer.
PrinterFailure unanswered(const std::string& queue) {
  return {PrinterFault::device_timeout, "the CUPS server did not answer in time for " +
                                            named_destination(queue) +
                                            " (OVENCRAFT_PRINTER_TIMEOUT sets the seconds)"};
}

// What keeps a destination that exists from taking the run.
PrinterFailure refused_by(PrinterFault fault, const std::string& queue) {
  if (fault == PrinterFault::out_of_paper) {
    return {fault, named_destination(queue) + " is out of paper"};
  }
  return {fault, named_destination(queue) + " does not accept jobs (cupsaccept lets it)"};
}

PrinterFailure no_such_destination(const std::string& queue) {
  if (queue.empty()) {
    return {PrinterFault::device_unavailable,
            "no CUPS destination is set: set OVENCRAFT_PRINTER=cups:NAME, or =FILE to print into "
            "a file"};
  }
  return {PrinterFault::device_unavailable,
          named_destination(queue) + " does not exist (lpstat -p lists the queues)"};
}

// The destination as the server knows it, or the failure that stops a run on
// it before it starts. The server's list is asked on the sink's own
// connection, so the timeout holds; the default is the one CUPS picks from
// LPDEST, PRINTER, the lpoptions files and the server.
std::variant<CheckedQueue, PrinterFailure> checked_destination(const CupsConnection& connection,
                                                               const std::string& queue) {
  if (!connection.answers()) return unanswered(queue);
  cups_dest_t* dests = nullptr;
  const int num_dests = cups().cupsGetDests2(connection.http(), &dests);
  if (connection.timed_out()) {
    cups().cupsFreeDests(num_dests, dests);
    return unanswered(queue);
  }
  cups_dest_t* dest =
      cups().cupsGetDest(queue.empty() ? nullptr : queue.c_str(), nullptr, num_dests, dests);
  if (dest == nullptr) {
    cups().cupsFreeDests(num_dests, dests);
    return no_such_destination(queue);
  }
  const auto fault = fault_of_destination(dest);
  CheckedQueue checked{dest->name, printer_uri(dest), {}};
  cups().cupsFreeDests(num_dests, dests);
  if (fault) return refused_by(*fault, queue);
  checked.sheet = default_sheet(connection, checked.uri);
  if (connection.timed_out()) return unanswered(queue);
  return checked;
}

// Plain text in UTF-8, of which the book's ASCII is a part.
constexpr const char* kTextFormat = "text/plain;charset=utf-8";

// The Print-Job request of a run, with the text options that put 66 lines on
// a sheet.
ipp_t* print_job_request(const CheckedQueue& queue, const std::string& title) {
  ipp_t* request = printer_request(IPP_OP_PRINT_JOB, queue.uri);
  cups().ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "job-name", nullptr, title.c_str());
  cups().ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_MIMETYPE, "document-format", nullptr,
                      kTextFormat);
  cups_option_t* options = nullptr;
  int num_options = 0;
  for (const auto& [option, value] : text_options(queue.sheet)) {
    num_options = cups().cupsAddOption(option.c_str(), value.c_str(), num_options, &options);
  }
  cups().cupsEncodeOptions2(request, num_options, options, IPP_TAG_OPERATION);
  cups().cupsEncodeOptions2(request, num_options, options, IPP_TAG_JOB);
  cups().cupsFreeOptions(num_options, options);
  return request;
}

// The run's bytes, kept until its end and then sent as one job.
class CupsRunSink final : public PrinterSink {
 public:
  CupsRunSink(CheckedQueue queue, milliseconds timeout)
      : queue_(std::move(queue)), timeout_(timeout) {}

  std::optional<PrinterFault> send(std::string_view bytes) override {
    bytes_.append(bytes);
    return std::nullopt;
  }
  std::optional<PrinterFault> finish() override;
  void name_job(std::string_view title) override { title_ = title; }

 private:
  CheckedQueue queue_;
  std::string title_ = program_invocation_short_name;
  milliseconds timeout_;
  std::string bytes_;
};

// The spooler is asked first whether it still answers, so that one that has
// stopped answering gets no job it might print later; the request then goes
// out with its length, so the spooler takes the job only once the last byte
// has arrived.
std::optional<PrinterFault> CupsRunSink::finish() {
  const CupsConnection connection(Clock::now() + timeout_);
  if (connection.http() == nullptr) return connection.unreachable();
  cups().ippDelete(printer_attribute(connection, queue_.uri, "printer-state"));
  if (auto fault = connection.fault_of_request()) return fault;
  const std::string resource = "/printers/" + queue_.name;
  ipp_t* request = print_job_request(queue_, title_);
  const std::size_t length = cups().ippLength(request) + bytes_.size();  // the whole body
  http_status_t status =
      cups().cupsSendRequest(connection.http(), request, resource.c_str(), length);
  if (status == HTTP_STATUS_CONTINUE) {
    status = cups().cupsWriteRequestData(connection.http(), bytes_.data(), bytes_.size());
  }
  cups().ippDelete(request);
  if (status != HTTP_STATUS_CONTINUE || cups().httpError(connection.http()) != 0) {
    return connection.timed_out() ? PrinterFault::device_timeout : PrinterFault::io_error;
  }
  cups().ippDelete(cups().cupsGetResponse(connection.http(), resource.c_str()));
  return connection.fault_of_request();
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

// The text options of a run on the sheet: 10 characters to the inch, the
// sheet's margins in whole points rounded outwards (sizes in hundredths of a
// millimetre carry a little rounding of their own, which is not counted), and
// the lines to the inch that put 66 lines between the top and bottom margins,
// rounded up just enough that the text filter counts 66 and not 65. The text
// filter sets a line's letters a little below the line's own space, so the
// bottom margin gains a quarter of a line, which keeps the last line's
// descenders on the printable area.
std::vector<std::pair<std::string, std::string>> text_options(const PaperSheet& sheet) {
  constexpr double rounding = 0.02;  // points
  const auto margin = [](double points) { return static_cast<int>(std::ceil(points - rounding)); };
  const auto to_points = [](int hundredths_of_mm) { return hundredths_of_mm * 72.0 / 2540; };
  const int length = static_cast<int>(std::floor(to_points(sheet.length) + rounding));
  const int top = margin(to_points(sheet.top));
  const double line = (length - top - margin(to_points(sheet.bottom))) / double{lines_per_sheet};
  const int bottom = margin(to_points(sheet.bottom) + std::max(line, 1.0) / 4);
  const double lines_per_inch = lines_per_sheet * 72.0 / std::max(length - top - bottom, 72);
  char lpi[32];
  std::snprintf(lpi, sizeof lpi, "%.4f", std::ceil(lines_per_inch * 10'000 + 1) / 10'000);
  return {
      {"cpi", "10"},
      {"lpi", lpi},
      {"page-top", std::to_string(top)},
      {"page-bottom", std::to_string(bottom)},
      {"page-left", std::to_string(margin(to_points(sheet.left)))},
      {"page-right", std::to_string(margin(to_points(sheet.right)))},
  };
}

std::optional<PrinterFault> fault_from_state_reasons(std::string_view reasons) {
  if (has_reason(reasons, "media-empty") || has_reason(reasons, "media-needed")) {
    return PrinterFault::out_of_paper;
  }
  return std::nullopt;
}

PrinterSinkOpening open_cups_sink(const std::string& queue, milliseconds timeout) {
  if (system_cups_library() == nullptr) {
    return PrinterFailure{PrinterFault::device_unavailable,
                          "libcups (libcups2) cannot be loaded, so CUPS cannot print; set "
                          "OVENCRAFT_PRINTER=FILE to print into a file"};
  }
  const CupsConnection connection(Clock::now() + timeout);
  if (connection.http() == nullptr) {
    if (connection.unreachable() == PrinterFault::device_timeout) return unanswered(queue);
    return PrinterFailure{PrinterFault::device_unavailable,
                          "the CUPS server cannot be reached for " + named_destination(queue) +
                              " (is cups running?)"};
  }
  auto destination = checked_destination(connection, queue);
  if (auto* failure = std::get_if<PrinterFailure>(&destination)) return *failure;
  return std::make_unique<CupsRunSink>(std::get<CheckedQueue>(std::move(destination)), timeout);
}

}  // namespace kit
