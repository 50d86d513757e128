// The printer port around the stream: when the paper is opened and finished,
// that each line reaches the printer when it is sent, and what a fault does:
// the handler hears of it with the failing call's place, what went before
// stays on paper, and nothing is sent after it.
#include <gtest/gtest.h>

#include <stdexcept>
#include <utility>

#include "kit/printer/printer.h"
#include "testing/printer_memory.h"
#include "testing/printer_test_support.h"

namespace kit {
namespace {

using testing::FaultRecorder;

TEST(PrinterPort, OpensNothingUntilACharacterIsSent) {
  MemoryPrinter printer;
  FaultRecorder recorder;
  {
    PrinterPort port(recorder.handler(), printer.opener());
    // The port starts at column 1 and the text is empty, so no character is sent; end_run with no
    // run open must then do nothing, and not open the paper just to finish it.
    port.move_to_column(1);
    port.put_text("");
    port.end_run();
    EXPECT_EQ(printer.opened_runs(), 0);
    // Blanks count as characters: the two before column 3 are enough to open.
    port.move_to_column(3);
    EXPECT_EQ(printer.opened_runs(), 1);
    EXPECT_EQ(printer.paper(), "  ");
  }
  EXPECT_TRUE(recorder.faults().empty());
}

TEST(PrinterPort, ARunIsOneOpeningAndEachLineArrivesWhenSent) {
  MemoryPrinter printer;
  FaultRecorder recorder;
  PrinterPort port(recorder.handler(), printer.opener());
  port.put_line("first");
  EXPECT_EQ(printer.paper(), "first\r\n");
  port.move_to_column(3);
  port.put_line("second");
  EXPECT_EQ(printer.paper(), "first\r\n  second\r\n");
  port.end_run();
  EXPECT_EQ(printer.opened_runs(), 1);
  EXPECT_EQ(printer.finished_runs(), 1);

  // The port can be used again after end_run: this line opens a second run. The repeated end_run
  // below finds nothing open and must leave the count of finished runs at two.
  port.put_line("next run");
  port.end_run();
  port.end_run();
  EXPECT_EQ(printer.paper(), "first\r\n  second\r\nnext run\r\n");
  EXPECT_EQ(printer.opened_runs(), 2);
  EXPECT_EQ(printer.finished_runs(), 2);
  EXPECT_EQ(printer.cancelled_runs(), 0);
}

TEST(PrinterPort, ClosingWithARunOpenCancelsItAndSendsNothingMore) {
  MemoryPrinter printer;
  FaultRecorder recorder;
  {
    PrinterPort port(recorder.handler(), printer.opener());
    // Without end_run the port goes with its run open, which counts as cancelled and not as
    // finished; no line end is added.
    port.put_text("half a line");
  }
  EXPECT_EQ(printer.paper(), "half a line");
  EXPECT_EQ(printer.finished_runs(), 0);
  EXPECT_EQ(printer.cancelled_runs(), 1);
}

TEST(PrinterPort, AFaultAtOpeningIsReportedOnceAtTheFirstCharacter) {
  MemoryPrinter printer;
  printer.refuse_opening(PrinterFault::device_timeout);
  FaultRecorder recorder;
  PrinterPort port(recorder.handler(), printer.opener());
  // Sends nothing, so the refusal must not show yet.
  port.move_to_column(1);
  // The 30 blanks ask for the opening. The line below must stay directly under this call, as it
  // counts back one line to find it.
  port.move_to_column(31);
  const unsigned failing_line = __LINE__ - 1;
  port.put_line("RIDAR and FROSTING");
  port.end_run();
  ASSERT_EQ(recorder.faults().size(), 1u);
  EXPECT_EQ(recorder.faults()[0].fault, PrinterFault::device_timeout);
  EXPECT_EQ(recorder.faults()[0].line, failing_line);
  EXPECT_EQ(printer.paper(), "");
}

TEST(PrinterPort, AFaultMidRunKeepsWhatWentBeforeAndStopsTheRun) {
  MemoryPrinter printer;
  // The first line takes 12 of the 20 bytes with its line end, which leaves 8 for the second:
  // "abcdefgh".
  printer.fail_after(20, PrinterFault::out_of_paper);
  FaultRecorder recorder;
  PrinterPort port(recorder.handler(), printer.opener());
  port.put_line("0123456789");
  port.put_line("abcdefghij");
  const unsigned failing_line = __LINE__ - 1;
  // After the fault neither this call nor end_run may open or finish a run, which the counts below
  // check.
  port.put_line("never sent");
  port.end_run();
  ASSERT_EQ(recorder.faults().size(), 1u);
  EXPECT_EQ(recorder.faults()[0].fault, PrinterFault::out_of_paper);
  EXPECT_EQ(recorder.faults()[0].line, failing_line);
  EXPECT_EQ(printer.paper(), "0123456789\r\nabcdefgh");
  EXPECT_EQ(printer.opened_runs(), 1);
  EXPECT_EQ(printer.finished_runs(), 0);
}

TEST(PrinterPort, AHandlerMayThrowAndLeaveThePortClosed) {
  MemoryPrinter printer;
  // With 0 the opening succeeds and the first character fails, so there is a run to cancel. That
  // must be done by the time the exception leaves put_line.
  printer.fail_after(0, PrinterFault::device_fault);
  {
    PrinterPort port([](PrinterFault fault,
                        CallSite) { throw std::runtime_error(std::string(fault_message(fault))); },
                     printer.opener());
    EXPECT_THROW(port.put_line("x"), std::runtime_error);
    EXPECT_EQ(printer.cancelled_runs(), 1);
  }
  EXPECT_EQ(printer.opened_runs(), 1);
  EXPECT_EQ(printer.paper(), "");
}

TEST(PrinterFault, MessagesAreTheFatalScreensTexts) {
  // The list is kept by hand: a new PrinterFault needs a line here and a case in fault_message,
  // which aborts on a value it does not know.
  const std::pair<PrinterFault, std::string_view> messages[] = {
      {PrinterFault::device_unavailable, "Device unavailable"},
      {PrinterFault::device_timeout, "Device timeout"},
      {PrinterFault::out_of_paper, "Out of paper"},
      {PrinterFault::device_fault, "Device fault"},
      {PrinterFault::io_error, "Device I/O error"},
  };
  for (const auto& [fault, message] : messages) EXPECT_EQ(fault_message(fault), message);
}

}  // namespace
}  // namespace kit
