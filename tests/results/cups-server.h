// A private CUPS server for the printing test: its own folder, socket and spool, a PDF queue
// (cups-pdf) as its default destination, and a text filter whose PDF keeps a text layer.
//
// The stock text filter sets UTF-8 text in CID fonts without a Unicode map, so pdftotext
// cannot read its PDF back; the server here converts text with the printer's own Courier
// (Latin characters only, box lines become "?"). The job the program sends is unchanged.
#pragma once

#include <cups/cups.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

namespace cups_test {

namespace fs = std::filesystem;

inline bool Run(const std::string& command) {
  return std::system((command + " >/dev/null 2>&1").c_str()) == 0;
}

inline std::string Output(const std::string& command) {
  std::string out;
  if (std::FILE* p = popen(command.c_str(), "r")) {
    char buf[4096];
    for (size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
    pclose(p);
  }
  return out;
}

class CupsServer {
 public:
  // Empty when the server runs; otherwise why it could not start.
  std::string Start() {
    if (geteuid() != 0) return "cupsd needs root to run its PDF backend";
    for (const char* tool : {"/usr/sbin/cupsd", "/usr/sbin/lpadmin", "/usr/bin/pdftotext",
                             "/usr/lib/cups/backend/cups-pdf"})
      if (!fs::exists(tool)) return std::string(tool) + " is not installed (scripts/deps)";
    std::string templ = (fs::temp_directory_path() / "karvelon-cups-XXXXXX").string();
    if (mkdtemp(templ.data()) == nullptr) return "no folder for the server";
    dir_ = templ;
    queue_ = "KarvelonPdf" + std::to_string(getpid());
    instance_conf_ = "/etc/cups/cups-pdf-" + queue_ + ".conf";
    if (!Prepare()) return "cannot lay out the server folder " + dir_;
    pid_ = fork();
    if (pid_ == 0) {
      prctl(PR_SET_PDEATHSIG, SIGTERM);  // never outlives the test
      const std::string conf = dir_ + "/cupsd.conf", files = dir_ + "/cups-files.conf";
      execl("/usr/sbin/cupsd", "cupsd", "-f", "-c", conf.c_str(), "-s", files.c_str(), nullptr);
      _exit(127);
    }
    if (pid_ < 0 || !WaitFor([&] { return fs::exists(Socket()); })) return "cupsd did not start";
    const std::string host = " -h " + Socket() + " ";
    if (!Run("lpadmin" + host + "-p " + queue_ + " -E -v cups-pdf:/" + queue_ +
             " -P /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd -o printer-error-policy=abort-job") ||
        !Run("lpadmin" + host + "-d " + queue_)) {
      return "lpadmin could not add the PDF queue";
    }
    cupsSetServer(Socket().c_str());
    return "";
  }

  void Stop() {
    cupsSetServer(nullptr);
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
      pid_ = -1;
    }
    std::error_code ec;
    if (!instance_conf_.empty()) fs::remove(instance_conf_, ec);
    if (!dir_.empty()) fs::remove_all(dir_, ec);
  }

  std::string Socket() const { return dir_ + "/cups.sock"; }
  const std::string& Queue() const { return queue_; }
  std::string Host() const { return " -h " + Socket() + " "; }

  // Waits until the queue has no job left; false after a minute.
  bool WaitForJobs() const {
    return WaitFor([] {
      cups_job_t* jobs = nullptr;
      const int n = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, nullptr, 0, CUPS_WHICHJOBS_ACTIVE);
      cupsFreeJobs(n, jobs);
      return n == 0;
    });
  }

  // The text of every PDF the queue made, page after page (pages end in a form feed).
  std::string PdfText() const {
    std::string text;
    for (const auto& entry : fs::directory_iterator(dir_ + "/pdf"))
      if (entry.path().extension() == ".pdf")
        text += Output("pdftotext -layout '" + entry.path().string() + "' -");
    return text;
  }

  void ClearPdfs() const {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir_ + "/pdf", ec))
      fs::remove(entry.path(), ec);
  }

 private:
  template <typename Ready>
  static bool WaitFor(Ready ready) {
    for (int k = 0; k < 600; ++k) {
      if (ready()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
  }

  static bool WriteFile(const std::string& path, const std::string& text, fs::perms perms) {
    std::ofstream(path) << text;
    std::error_code ec;
    fs::permissions(path, perms, ec);
    return !ec;
  }

  bool Prepare() {
    using fs::perms;
    const perms open = perms::owner_all | perms::group_read | perms::group_exec |
                       perms::others_read | perms::others_exec;
    std::error_code ec;
    fs::permissions(dir_, open, ec);
    for (const char* sub : {"spool", "cache", "state", "log", "bin", "bin/filter"}) {
      fs::create_directory(dir_ + "/" + sub, ec);
      fs::permissions(dir_ + "/" + sub, open, ec);
    }
    // Filters run as lp: the temporary folder and the PDF folder are open to every user.
    for (const char* sub : {"tmp", "pdf"}) {
      fs::create_directory(dir_ + "/" + sub, ec);
      fs::permissions(dir_ + "/" + sub, perms::all | perms::sticky_bit, ec);
    }
    for (const auto& entry : fs::directory_iterator("/usr/lib/cups", ec))
      if (entry.path().filename() != "filter")
        fs::create_symlink(entry.path(), dir_ + "/bin/" + entry.path().filename().string(), ec);
    for (const auto& entry : fs::directory_iterator("/usr/lib/cups/filter", ec))
      fs::create_symlink(entry.path(), dir_ + "/bin/filter/" + entry.path().filename().string(),
                         ec);
    return WriteFile(
               dir_ + "/cupsd.conf",
               "Listen " + Socket() +
                   "\nLogLevel warn\nWebInterface No\nBrowsing No\n"
                   "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                   "<Location /admin>\n  Order allow,deny\n  Allow all\n</Location>\n",
               perms::owner_read | perms::owner_write | perms::group_read | perms::others_read) &&
           WriteFile(
               dir_ + "/cups-files.conf",
               "ServerRoot " + dir_ + "\nRequestRoot " + dir_ + "/spool\nCacheDir " + dir_ +
                   "/cache\nStateDir " + dir_ + "/state\nTempDir " + dir_ + "/tmp\nAccessLog " +
                   dir_ + "/log/access_log\nErrorLog " + dir_ + "/log/error_log\nPageLog " + dir_ +
                   "/log/page_log\nServerBin " + dir_ +
                   "/bin\nDataDir /usr/share/cups\nSystemGroup root\n",
               perms::owner_read | perms::owner_write | perms::group_read | perms::others_read) &&
           WriteFile(
               dir_ + "/local.convs", "text/plain application/pdf 1 latin-text\n",
               perms::owner_read | perms::owner_write | perms::group_read | perms::others_read) &&
           WriteFile(dir_ + "/bin/filter/latin-text",
                     "#!/bin/sh\n"
                     "in=\"$TMPDIR/latin-text.$$\"\n"
                     "iconv -c -f UTF-8 -t ASCII//TRANSLIT \"${6:-/dev/stdin}\" > \"$in\"\n"
                     "CHARSET=us-ascii /usr/lib/cups/filter/texttopdf \"$1\" \"$2\" \"$3\" \"$4\" "
                     "\"$5\" \"$in\"\n"
                     "rc=$?\nrm -f \"$in\"\nexit $rc\n",
                     open) &&
           WriteFile(
               instance_conf_,
               "Out " + dir_ + "/pdf\nAnonDirName " + dir_ + "/pdf\nLog " + dir_ + "/log\n",
               perms::owner_read | perms::owner_write | perms::group_read | perms::others_read);
  }

  std::string dir_;
  std::string queue_;
  std::string instance_conf_;
  pid_t pid_ = -1;
};

}  // namespace cups_test
