// A private CUPS daemon for tests: its own configuration, spool and logs in a
// temporary folder, listening on a unix socket there only, run in the
// foreground and stopped by its process id. Its raw queues print to a TCP
// listener of the fixture on 127.0.0.1, which keeps the bytes of every job it
// receives. Every wait is bounded.
#pragma once

#include <cups/cups.h>
#include <sys/types.h>

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace kit {

class PrivateCupsd {
 public:
  PrivateCupsd();
  // Stops the daemon and the listener and removes the folder.
  ~PrivateCupsd();
  PrivateCupsd(const PrivateCupsd&) = delete;
  PrivateCupsd& operator=(const PrivateCupsd&) = delete;

  // Starts the daemon and the listener; empty when both run, otherwise why not.
  std::string start();
  // What CUPS_SERVER must hold to reach the daemon: its socket.
  const std::string& server() const { return socket_; }

  // Each returns empty on success, otherwise the daemon's answer.
  // An enabled raw queue whose device is the listener.
  std::string add_raw_queue(const std::string& queue);
  // An enabled queue of a generic PostScript printer whose device is the
  // listener and whose default sheet is `page_size` ("Letter", "A4", "Legal"):
  // its jobs arrive as PostScript, with one "%%Page:" for each sheet.
  std::string add_postscript_queue(const std::string& queue, const std::string& page_size);
  // An enabled queue of a PDF printer whose device is the listener: its jobs
  // arrive as PDF, one page for each sheet. Its default sheet is `page_size`
  // ("A4" or "Letter"), whose printable area is, in points from the left,
  // bottom, right and top edges: 24, 30, 24, 42 on A4; 18, 54, 18, 18 on Letter.
  std::string add_pdf_queue(const std::string& queue, const std::string& page_size);
  // Stops the queue, as `cupsdisable` does, and lets it go on, as `cupsenable` does.
  std::string pause_queue(const std::string& queue);
  std::string resume_queue(const std::string& queue);
  // Lets the queue refuse new jobs, as `cupsreject` does.
  std::string reject_jobs(const std::string& queue);
  // Sets the queue's printer-state-reasons, e.g. "media-empty-error".
  std::string set_state_reasons(const std::string& queue, const std::string& reasons);

  // Stops the daemon's process where it is, so that it takes nothing more,
  // and lets it go on again.
  void freeze();
  void thaw();

  // The bytes of each job the listener has received in full, oldest first,
  // once there are `count` of them or the time is up.
  std::vector<std::string> received_jobs(std::size_t count, std::chrono::milliseconds timeout);
  // The queue's jobs, oldest first, by their job-state keyword ("completed",
  // "canceled", "pending", ...).
  std::vector<std::string> job_states(const std::string& queue);
  // The queue's jobs, oldest first, by their names.
  std::vector<std::string> job_titles(const std::string& queue);
  // The last lines of the daemon's error log, to explain a failure.
  std::string log_tail() const;

  void stop();

 private:
  class Listener;

  std::string write_configuration() const;
  std::string wait_until_listening();
  std::string device_uri() const;
  // One text of each of the queue's jobs, oldest first.
  std::vector<std::string> jobs_by(const std::string& queue,
                                   std::string (*text)(const cups_job_t&));

  std::string folder_;
  std::string socket_;
  pid_t pid_ = -1;
  std::unique_ptr<Listener> listener_;
};

}  // namespace kit
