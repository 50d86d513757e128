// Fetching pages for the import from a server on 127.0.0.1 that the test
// starts (testing/recipe_page_server.py), over http and over https with a
// certificate made for the run and trusted through OVENCRAFT_CA_FILE: a
// page, a redirect, and each way a fetch fails; and the import's sources,
// files and addresses, by the word typed.
#include "shelf/formats/web_fetch.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "shelf/formats/import_source.h"
#include "shelf/formats/json_ld_reading.h"
#include "testing/page_server.h"
#include "testing/printer_test_support.h"

namespace shelf {
namespace {

using kit::testing::ScopedEnvironment;
using kit::testing::TemporaryFolder;
using pages::PageServer;

// Pages are fetched from one local server that the whole suite shares, and what arrives is
// compared byte for byte with the saved files it serves. Every test gets a fresh fixture that
// clears the proxy variables and names the server's certificate as trusted. The failing cases
// compare the words of the fault and check that no contents come with it. The last test goes one
// level up, to the reader that chooses between an address, a file and standard input by the word
// it is given.
std::string file_bytes(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

std::string saved_page(const std::string& name) {
  return file_bytes(std::string(OVENCRAFT_RECIPE_PAGES) + "/" + name);
}

// A port of 127.0.0.1 that was free a moment ago, where nothing listens.
int closed_port() {
  const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  // The port was left at 0, so bind lets the system choose a free one and getsockname reads back
  // which it was.
  const bool bound = ::bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                     ::getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length) == 0;
  ::close(socket);
  EXPECT_TRUE(bound) << "no free port on 127.0.0.1";
  // The port is stored in network byte order and has to be turned round before it is written into
  // an address.
  return ntohs(address.sin_port);
}

class WebFetch : public ::testing::Test {
 protected:
  // Started once for the suite, before the first fixture is constructed.
  static void SetUpTestSuite() {
    server_ = new PageServer(OVENCRAFT_PAGE_SERVER, OVENCRAFT_RECIPE_PAGES);
  }
  static void TearDownTestSuite() {
    delete server_;
    server_ = nullptr;
  }
  // Checked here because a fatal assertion in SetUp keeps the test's body from running.
  void SetUp() override { ASSERT_TRUE(server_->listening()) << "the page server did not start"; }

  // Static, since gtest constructs a new fixture for each test while the server has to outlast
  // them all.
  static PageServer* server_;
  // The tests reach nothing but 127.0.0.1, whatever proxy the machine has.
  ScopedEnvironment no_proxy_{"http_proxy", nullptr}, no_https_proxy_{"https_proxy", nullptr},
      no_all_proxy_{"ALL_PROXY", nullptr}, no_http_proxy_{"HTTP_PROXY", nullptr},
      no_https_proxy_upper_{"HTTPS_PROXY", nullptr}, no_all_proxy_lower_{"all_proxy", nullptr};
  // This initializer already uses the server, so the suite's set-up must have created it; SetUp
  // itself runs only later.
  ScopedEnvironment trusted_{kCaFileVariable, server_->certificate().c_str()};
};

PageServer* WebFetch::server_ = nullptr;

TEST_F(WebFetch, APageComesOverHttpAndHttpsAndThroughARedirect) {
  // Both schemes, each directly and through a redirect, must give the same body and type.
  for (const std::string& address :
       {server_->http("/pages/sections.html"), server_->https("/pages/sections.html"),
        server_->http("/redirect/sections.html"), server_->https("/redirect/sections.html")}) {
    const FetchedPage page = fetch_page(address);
    EXPECT_EQ(page.fault, "") << address;
    EXPECT_EQ(page.body, saved_page("sections.html")) << address;
    EXPECT_EQ(page.content_type, "text/html") << address;
  }
  const FetchedPage agent = fetch_page(server_->http("/agent"));
  // The body of this page is the User-Agent the request carried.
  EXPECT_EQ(agent.body, "ovencraftworks/" OVENCRAFT_VERSION " (recipe import)");
}

TEST_F(WebFetch, EachWayAFetchFailsIsOneLine) {
  struct Case {
    std::string address;
    std::string fault;  // its start
  };
  // Both pages over the limit expect the same words, since the fault reads alike whether libcurl
  // refuses a declared length or the callback stops the transfer.
  const Case cases[] = {
      {server_->http("/missing"), "the server answered with HTTP status 404"},
      {server_->http("/huge"), "the page is larger than 32 MB"},
      {server_->http("/declared-huge"), "the page is larger than 32 MB"},
      {server_->http("/to-ftp"), "it sends on to an address that is not http or https"},
      {"http://127.0.0.1:" + std::to_string(closed_port()) + "/",
       "the server refused the connection or cannot be reached"},
      {"ftp://127.0.0.1/recipe.html", "only http and https addresses are fetched"},
  };
  for (const Case& c : cases) {
    const FetchedPage page = fetch_page(c.address);
    // Only the start is compared, because libcurl's own detail may follow in parentheses.
    EXPECT_TRUE(page.fault.starts_with(c.fault)) << c.address << ": " << page.fault;
    EXPECT_EQ(page.fault.find('\n'), std::string::npos) << page.fault;
    EXPECT_EQ(page.body, "") << c.address;
  }
  // The two values set one second to connect and one in all; the size limit keeps its default.
  const FetchedPage slow = fetch_page(server_->http("/slow"), system_curl_library(), {1, 1});
  EXPECT_EQ(slow.fault, "the server did not answer in time (1 seconds to connect, 1 in all)");
  // A library name that cannot be loaded shows that the loader's reason is passed on in the fault.
  const FetchedPage missing = fetch_page(server_->http("/pages/sections.html"),
                                         load_curl_library("libovencraft-none.so.4"));
  EXPECT_TRUE(missing.fault.starts_with("fetching needs libcurl: libovencraft-none.so.4"))
      << missing.fault;
}

TEST_F(WebFetch, AnUntrustedCertificateIsRefused) {
  // Takes away the trust the fixture set up, so the certificate made for the run is checked
  // against the system's and fails.
  const ScopedEnvironment untrusted(kCaFileVariable, nullptr);
  const FetchedPage page = fetch_page(server_->https("/pages/sections.html"));
  EXPECT_TRUE(page.fault.starts_with("the server's TLS certificate is not trusted")) << page.fault;
}

TEST_F(WebFetch, TheImportReadsFilesAndAddressesByTheWordTyped) {
  const std::string address = server_->https("/pages/latin1.html");
  const ImportSource fetched = read_import_source(address);
  EXPECT_EQ(fetched.fault, "");
  EXPECT_EQ(fetched.source, address);
  // The server's content type is handed on with the bytes, and the name is expected in UTF-8 with
  // its accents intact.
  const ReadRecipes read = read_json_ld(fetched.contents, fetched.content_type);
  ASSERT_EQ(read.recipes.size(), 1u) << read.fault;
  EXPECT_EQ(read.recipes[0].name, "Tarte fine aux pommes \u00e0 la cr\u00e8me fra\u00eeche");

  const std::string file = std::string(OVENCRAFT_RECIPE_PAGES) + "/cdata.html";
  const ImportSource from_file = read_import_source(file);
  EXPECT_EQ(from_file.fault, "");
  EXPECT_EQ(from_file.source, file);
  EXPECT_EQ(from_file.contents, saved_page("cdata.html"));

  // Standard input, for once the saved page.
  const int saved_input = ::dup(STDIN_FILENO);
  const int page = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  // Asserted before descriptor 0 is replaced, so a failed open leaves the test's standard input as
  // it was.
  ASSERT_GE(page, 0);
  ::dup2(page, STDIN_FILENO);
  ::close(page);
  // Descriptor 0 is the saved page for this call only; the original is put back before the results
  // are checked, so a failed expectation cannot leave it replaced.
  const ImportSource from_input = read_import_source("-");
  ::dup2(saved_input, STDIN_FILENO);
  ::close(saved_input);
  EXPECT_EQ(from_input.fault, "");
  // The source is empty here, not the "-" that was typed.
  EXPECT_EQ(from_input.source, "");
  EXPECT_EQ(from_input.contents, saved_page("cdata.html"));

  TemporaryFolder folder;
  const std::string fifo = folder / "fifo", large = folder / "large.html";
  // Opening a FIFO for reading normally waits for a writer, and none ever comes here, so the
  // reader must turn it down without blocking.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // The temporary stream closes at the end of this statement, so its bytes are in the file before
  // truncate changes the size.
  std::ofstream(large, std::ios::binary) << "<html>";
  // Extends the file to 33,554,433 bytes, one more than the limit, without writing them out.
  ASSERT_EQ(::truncate(large.c_str(), (32 << 20) + 1), 0);
  struct Case {
    std::string word, fault;
  };
  const Case cases[] = {
      {folder / "none.json", "cannot be read: No such file or directory"},
      {folder.path().string(), "is a folder, not a file"},
      {fifo, "is not a regular file"},
      {large, "is larger than 32 MB"},
      {server_->http("/missing"), "cannot be fetched: the server answered with HTTP status 404"},
      {"ftp://127.0.0.1/recipe.html",
       "cannot be fetched: only http and https addresses are fetched"},
  };
  for (const Case& c : cases) {
    const ImportSource source = read_import_source(c.word);
    // Whole faults are compared here; those of a fetch come after "cannot be fetched: ".
    EXPECT_EQ(source.fault, c.fault) << c.word;
    EXPECT_EQ(source.contents, "") << c.word;
  }
}

}  // namespace
}  // namespace shelf
