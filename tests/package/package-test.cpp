// The Debian package as a club gets it: made by cpack from this build's program, checked by
// lintian, installed with dpkg, run from /usr/bin (a first start in an empty folder takes the
// language file from /usr/share/karvelon), and removed again. It changes the system, so it
// needs root, and it runs once at a time on a machine.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "app/options.h"
#include "karvelon-version.h"
#include "support/tmux-session.h"

namespace {

namespace fs = std::filesystem;
using testsupport::Shell;
using testsupport::ShellOutput;

constexpr const char* kInstalledData = "/usr/share/karvelon";

std::string FileBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string FirstLine(const std::string& text) {
  return text.substr(0, text.find('\n'));
}

class Package : public testsupport::TmuxSession {
 protected:
  void SetUp() override {
    TmuxSession::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    if (geteuid() != 0) SKIP_OR_FAIL_MISSING_TOOL("installing a package needs root");
    for (const char* tool : {"cpack", "dpkg", "dpkg-deb", "dpkg-shlibdeps", "lintian", "man"}) {
      if (Shell(std::string("command -v ") + tool).status != 0) {
        SKIP_OR_FAIL_MISSING_TOOL(std::string(tool) + " is not installed");
      }
    }
    // Two test runs on one machine would install and remove the package under each other.
    lock_ = open("/tmp/karvelon-package-test.lock", O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    ASSERT_GE(lock_, 0);
    ASSERT_EQ(flock(lock_, LOCK_EX), 0);
    if (Shell("dpkg-query -W -f='${Status}' karvelon").text.find("install ok installed") !=
        std::string::npos) {
      SKIP_OR_FAIL_MISSING_TOOL("karvelon is installed on this machine; the test would replace it");
    }
  }
  void TearDown() override {
    TmuxSession::TearDown();  // the program leaves before its package does
    if (installed_) Shell("dpkg -r karvelon");
    if (lock_ >= 0) close(lock_);
  }

  // The installed program in an empty folder of its own, in an 80 x 25 terminal. Where this
  // machine lets a test have a mount namespace, the source tree's data/ is hidden from it, so
  // that only the installed language file can be there to copy.
  void StartInstalled(const fs::path& folder) {
    std::string run = "env -C " + folder.string() + " /usr/bin/karvelon --simulate --sound=off";
    if (Shell("unshare -m true").status == 0) {
      fs::create_directories(dir_ / "nothing");
      StartProgram("unshare", "-m sh -c 'mount --bind " + (dir_ / "nothing").string() + " " +
                                  KARVELON_SOURCE_DATA_DIR + " && exec " + run + "'");
    } else {
      std::cout << "no mount namespace here: the source tree's data/ stays visible\n";
      StartProgram("env", run.substr(4));
    }
  }

  int lock_ = -1;
  bool installed_ = false;
};

TEST_F(Package, BuildsInstallsRunsAndRemoves) {
  ShellOutput built = Shell("cpack --config " KARVELON_BUILD_DIR "/CPackConfig.cmake -B " +
                            (dir_ / "package").string());
  ASSERT_EQ(built.status, 0) << built.text;
  const std::string arch = FirstLine(Shell("dpkg --print-architecture").text);
  const fs::path deb = dir_ / "package" / ("karvelon_" KARVELON_VERSION "_" + arch + ".deb");
  ASSERT_TRUE(fs::exists(deb)) << built.text;
  std::cout << "package: " << deb.filename().string() << ", " << fs::file_size(deb) << " bytes\n";

  const std::string contents = Shell("dpkg-deb --contents " + deb.string()).text;
  for (const char* path :
       {"./usr/bin/karvelon", "./usr/share/karvelon/SPRACHEN.TXT",
        "./usr/share/man/man1/karvelon.1.gz", "./usr/share/doc/karvelon/README.md",
        "./usr/share/doc/karvelon/copyright", "./usr/share/doc/karvelon/changelog.gz"}) {
    EXPECT_NE(contents.find(std::string(path) + "\n"), std::string::npos) << path << contents;
  }
  EXPECT_EQ(contents.find("texts/"), std::string::npos)
      << "the language file's sources stay behind";
  // Computed from the libraries the binary links, not kept by hand.
  const std::string depends = Shell("dpkg-deb --field " + deb.string() + " Depends").text;
  for (const char* library : {"libc6", "libncursesw6", "libcups2", "libasound2", "libmicrohttpd"}) {
    EXPECT_NE(depends.find(library), std::string::npos) << library << ": " << depends;
  }

  ShellOutput lint = Shell("lintian --fail-on error --tag-display-limit 0 " + deb.string());
  std::cout << "lintian:\n" << lint.text;
  EXPECT_EQ(lint.status, 0) << lint.text;

  ShellOutput install = Shell("dpkg -i " + deb.string());
  installed_ = install.status == 0;
  ASSERT_TRUE(installed_) << install.text;
  EXPECT_EQ(Shell("/usr/bin/karvelon --version").text, std::string(app::kVersionText) + "\n");
  EXPECT_EQ(Shell("/usr/bin/karvelon --help").text, app::kUsage);
  EXPECT_EQ(Shell("man -w karvelon").text, "/usr/share/man/man1/karvelon.1.gz\n");

  const fs::path club = dir_ / "club";
  fs::create_directories(club);
  StartInstalled(club);
  ASSERT_TRUE(WaitFor("Programm beenden")) << Screen();
  const std::string screen = Screen();
  for (const char* text :
       {" KARVELON " KARVELON_VERSION " ", "Rennen", "Training", "Einstellungen"}) {
    EXPECT_NE(screen.find(text), std::string::npos) << text << "\n" << screen;
  }
  EXPECT_EQ(FileBytes(club / "SPRACHEN.TXT"), FileBytes(fs::path(kInstalledData) / "SPRACHEN.TXT"));
  EXPECT_TRUE(fs::exists(club / "ZOK.INI"));
  Keys("Escape");
  EXPECT_TRUE(WaitFor("RESTORED rc=0")) << Screen();

  ShellOutput removed = Shell("dpkg -r karvelon");
  installed_ = removed.status != 0;
  EXPECT_EQ(removed.status, 0) << removed.text;
  for (const char* path : {"/usr/bin/karvelon", kInstalledData, "/usr/share/doc/karvelon",
                           "/usr/share/man/man1/karvelon.1.gz"}) {
    EXPECT_FALSE(fs::exists(path)) << path;
  }
}

}  // namespace
