// Importing through the installed launcher as a user types it: web pages by
// their http and https addresses from a server on 127.0.0.1 that the test
// starts, a teaser Recipe beside the full one passed over in one line, and a
// page that cannot be had refused in one line with nothing added.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "testing/launcher_run.h"
#include "testing/page_server.h"

namespace {

namespace fs = std::filesystem;
using catalogue::testing::file_bytes;
using installed::lines_of;
using installed::Ran;

class ImportPages : public installed::LauncherTest {
 protected:
  static void SetUpTestSuite() {
    server_ = new pages::PageServer(OVENCRAFT_PAGE_SERVER, OVENCRAFT_RECIPE_PAGES);
  }
  static void TearDownTestSuite() {
    delete server_;
    server_ = nullptr;
  }

  // The import, trusting the server's certificate and never through a proxy.
  Ran import(const std::string& address) {
    return run(
        {"import", address},
        {{"OVENCRAFT_CA_FILE", server_->certificate()}, {"no_proxy", "*"}, {"NO_PROXY", "*"}});
  }
  fs::path own_file() const { return folder_ / "data" / "ovencraftworks" / "my-recipes.txt"; }

  static pages::PageServer* server_;
};

pages::PageServer* ImportPages::server_ = nullptr;

TEST_F(ImportPages, PagesAreImportedByTheirAddresses) {
  ASSERT_TRUE(server_->listening());
  const Ran plain = import(server_->http("/pages/lower_case_type.html"));
  EXPECT_EQ(plain.status, 0) << plain.err;
  EXPECT_EQ(plain.out, "mine/1      SODA BREAD\n");
  EXPECT_EQ(plain.err,
            "ovencraftworks: skipped \"Wheaten Scones\": it has no ingredients and no method\n");
  const Ran secure = import(server_->https("/redirect/sections.html"));
  EXPECT_EQ(secure.status, 0) << secure.err;
  EXPECT_EQ(secure.out, "mine/2      CLASSIC LEMON MERINGUE PIE\n");
  EXPECT_EQ(lines_of(run({"show", "mine/2"}).out).at(2), "For the pastry:");
}

TEST_F(ImportPages, APageThatCannotBeHadIsOneLineAndAddsNothing) {
  ASSERT_TRUE(server_->listening());
  ASSERT_EQ(import(server_->http("/pages/cdata.html")).status, 0);
  const std::string before = file_bytes(own_file());
  const std::string missing = server_->http("/missing");
  const std::string huge = server_->http("/huge");
  const std::map<std::string, std::string> cases = {
      {missing, "'" + missing + "' cannot be fetched: the server answered with HTTP status 404"},
      {huge, "'" + huge + "' cannot be fetched: the page is larger than 32 MB"},
  };
  for (const auto& [address, says] : cases) {
    const Ran ran = import(address);
    EXPECT_EQ(ran.status, 1) << address;
    EXPECT_EQ(ran.out, "");
    EXPECT_EQ(ran.err, "ovencraftworks: " + says + "\n");
    EXPECT_EQ(file_bytes(own_file()), before);
  }
}

}  // namespace
