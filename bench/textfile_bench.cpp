// The file viewer on big files: the time until the first page is drawn, the
// time per PgDown and the peak memory, for a 1 MB and a 1 GB text file, with
// less showing the same files in the same kind of pseudo-terminal beside it.
// The viewer is textfile_viewer, built beside this program; the files are
// written to a temporary directory and removed afterwards.
//
//   build/bench/textfile_bench             prints the figures
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "ptyharness.h"

namespace {

using clock_type = std::chrono::steady_clock;
using orvalith::e2e::key;
using orvalith::e2e::ptyprogram;

// Every line fits on a screen line of either viewer, and names itself.
std::string linetext(long n) {
  char text[80];
  std::snprintf(text, sizeof text, "line %09ld the quick brown fox jumps over the lazy dog\n", n);
  return text;
}

std::string marker(long n) {
  std::string text = linetext(n);
  return text.substr(0, 14);
}

// Writes lines until the file has at least bytes; false if it could not.
bool writefile(const std::string& path, long long bytes) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  std::string block;
  long long written = 0;
  for (long n = 1; written < bytes; ++n) {
    block += linetext(n);
    if (block.size() >= (1u << 20)) {
      if (std::fwrite(block.data(), 1, block.size(), f) != block.size()) break;
      written += static_cast<long long>(block.size());
      block.clear();
    }
  }
  if (!block.empty() && written < bytes) {
    std::fwrite(block.data(), 1, block.size(), f);
    written += static_cast<long long>(block.size());
  }
  return std::fclose(f) == 0 && written >= bytes;
}

// Peak resident memory of a running process, in KiB.
long peakkib(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(in, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
  return -1;
}

double msince(clock_type::time_point start) {
  return std::chrono::duration<double, std::milli>(clock_type::now() - start).count();
}

struct viewer {
  const char* name;
  std::vector<std::string> command;  // program and arguments before the path
  int pagelines;                     // lines one page shows
  std::string quit;                  // what ends it
};

ptyprogram* start(const viewer& v, const std::string& path) {
  orvalith::e2e::options opts;
  opts.args.assign(v.command.begin() + 1, v.command.end());
  opts.args.push_back(path);
  opts.env = {{"LESS", ""}, {"LESSOPEN", ""}, {"LESSHISTFILE", "-"}};
  return new ptyprogram(v.command[0], opts);
}

struct figures {
  double firstpagems = -1;  // median of the runs
  double pgdownms = -1;     // mean over the page turns
  long peak = -1;           // KiB, after the page turns
};

figures measure(const viewer& v, const std::string& path, int runs, int turns) {
  figures f;
  std::vector<double> firsts;
  for (int run = 0; run < runs; ++run) {
    const auto t0 = clock_type::now();
    ptyprogram* p = start(v, path);
    const bool shown = p->waitfortext(marker(v.pagelines));
    firsts.push_back(msince(t0));
    if (!shown) {
      std::fprintf(stderr, "%s: no first page\n%s\n", v.name, p->screen().c_str());
      delete p;
      return f;
    }
    if (run == runs - 1) {
      // Page turns: each waits until the new page's last line is there.
      double total = 0;
      for (int turn = 1; turn <= turns; ++turn) {
        const auto t = clock_type::now();
        p->press(key::pagedown);
        if (!p->waitfortext(marker(static_cast<long>(v.pagelines) * (turn + 1)))) {
          std::fprintf(stderr, "%s: page %d not shown\n%s\n", v.name, turn + 1,
                       p->screen().c_str());
          break;
        }
        total += msince(t);
      }
      f.pgdownms = total / turns;
      f.peak = peakkib(p->pid());
    }
    p->send(v.quit);
    p->waitexit(5000);
    delete p;
  }
  std::sort(firsts.begin(), firsts.end());
  f.firstpagems = firsts[firsts.size() / 2];
  return f;
}

int bench(const char* viewerpath) {
  const char* tmp = std::getenv("TMPDIR");
  std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/orvalith-textfile-XXXXXX";
  std::vector<char> dirname(pattern.begin(), pattern.end());
  dirname.push_back('\0');
  if (!mkdtemp(dirname.data())) {
    std::perror("mkdtemp");
    return 1;
  }
  const std::string dir = dirname.data();
  struct sized {
    const char* name;
    long long bytes;
    std::string path;
  };
  std::vector<sized> files = {{"one page", 1000, dir + "/page.txt"},
                              {"1 MB", 1LL << 20, dir + "/1mb.txt"},
                              {"1 GB", 1LL << 30, dir + "/1gb.txt"}};
  for (const sized& s : files) {
    const auto t = clock_type::now();
    if (!writefile(s.path, s.bytes)) {
      std::fprintf(stderr, "cannot write %s\n", s.path.c_str());
      for (const sized& r : files) std::remove(r.path.c_str());
      rmdir(dir.c_str());
      return 1;
    }
    if (s.bytes > (1 << 20)) std::printf("wrote %s in %.1f s\n", s.name, msince(t) / 1000);
  }

  // The window shows 17 lines (rows 4 to 20); less shows 24 above its prompt.
  const viewer ours = {"wintextfile", {viewerpath}, 17, "\x1b"};
  const viewer less = {"less", {"/usr/bin/less"}, 24, "q"};
  const bool haveless = access("/usr/bin/less", X_OK) == 0;
  const int runs = 9, turns = 10;

  // The viewer's own memory with a file of one page: the baseline.
  const figures base = measure(ours, files[0].path, 1, 0);
  std::printf("baseline: wintextfile peak memory with a one-page file %ld KiB\n", base.peak);
  // Start-up, window and a one-line page without any file: what is left of
  // the first-page time is the file's own part.
  const viewer missing = {"wintextfile", {viewerpath}, 0, "\x1b"};
  std::vector<double> starts;
  for (int run = 0; run < runs; ++run) {
    const auto t0 = clock_type::now();
    ptyprogram* p = start(missing, dir + "/missing.txt");
    if (p->waitfortext("File not found !")) starts.push_back(msince(t0));
    p->send(missing.quit);
    p->waitexit(5000);
    delete p;
  }
  std::sort(starts.begin(), starts.end());
  if (!starts.empty())
    std::printf(
        "baseline: wintextfile first page of a missing file (\"File not found !\") %.1f ms\n",
        starts[starts.size() / 2]);
  std::printf("%-12s %-6s %18s %16s %22s\n", "viewer", "file", "first page ms", "PgDown ms",
              "peak memory KiB");
  for (std::size_t i = 1; i < files.size(); ++i) {
    for (const viewer* v : {&ours, &less}) {
      if (v == &less && !haveless) continue;
      const figures f = measure(*v, files[i].path, runs, turns);
      std::string peak = std::to_string(f.peak);
      if (v == &ours && base.peak >= 0 && f.peak >= 0)
        peak += " (" + std::string(f.peak >= base.peak ? "+" : "") +
                std::to_string(f.peak - base.peak) + ")";
      std::printf("%-12s %-6s %18.1f %16.1f %22s\n", v->name, files[i].name, f.firstpagems,
                  f.pgdownms, peak.c_str());
      std::fflush(stdout);
    }
  }
  std::printf(
      "first page: median of %d starts; PgDown: mean of %d turns, wintextfile's including the "
      "200 ms the pushed button is shown; (+n): above the baseline\n",
      runs, turns);
  if (!haveless) std::printf("less: not installed, not measured\n");
  for (const sized& s : files) std::remove(s.path.c_str());
  rmdir(dir.c_str());
  return 0;
}

}  // namespace

int main() {
  return bench(TEXTFILE_VIEWER);
}
