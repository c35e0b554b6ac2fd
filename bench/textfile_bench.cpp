// The file viewer on big files, with less showing the same files in the same
// kind of pseudo-terminal beside it: the time until the first page is drawn,
// the time of a PgDown near the start and far into the file, each as wall
// time and as the viewer's CPU time, and the peak memory. The files: 1 MB
// and 1 GB of short lines, and two that the viewer mostly skips: 300 MB of
// blanks before the first line, and a page of lines, 300 MB of newlines and
// more lines, whose second page comes after one PgDown across the newlines.
// The viewer is textfile_viewer, built beside this program. The files are
// written to a temporary directory in $TMPDIR (else /tmp) and removed
// afterwards; it needs about 1.3 GB free, as the 300 MB files are written one
// at a time beside the 1 GB one. A run takes one to two minutes.
//
//   build/bench/textfile_bench             prints the figures
//   build/bench/textfile_bench VIEWER      the same for another build of
//                                          textfile_viewer, to compare
#include <dirent.h>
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

// What a file holds: lines 1 to `before`, then `runbytes` bytes of `run`,
// then the next lines until the file has at least `bytes`.
struct content {
  long long bytes;
  long before = 0;
  char run = 0;
  long long runbytes = 0;
};

// Writes the file; false if it could not.
bool writefile(const std::string& path, const content& c) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  std::string block;
  long long written = 0;
  bool ok = true;
  const auto flush = [&] {
    ok = ok && std::fwrite(block.data(), 1, block.size(), f) == block.size();
    written += static_cast<long long>(block.size());
    block.clear();
  };
  long n = 1;
  for (; n <= c.before; ++n) block += linetext(n);
  for (long long left = c.runbytes; left > 0 && ok;) {
    const long long piece = std::min(left, 1LL << 20);
    block.append(static_cast<std::size_t>(piece), c.run);
    left -= piece;
    flush();
  }
  for (; written + static_cast<long long>(block.size()) < c.bytes && ok; ++n) {
    block += linetext(n);
    if (block.size() >= (1u << 20)) flush();
  }
  if (!block.empty()) flush();
  return std::fclose(f) == 0 && ok && written >= c.bytes;
}

// Peak resident memory of a running process, in KiB.
long peakkib(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(in, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
  return -1;
}

// CPU time a running process has used so far, in ms: the run times of its
// threads, which the scheduler counts in nanoseconds.
double cpums(pid_t pid) {
  const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
  DIR* dir = opendir(tasks.c_str());
  if (!dir) return -1;
  double ns = 0;
  while (const dirent* entry = readdir(dir)) {
    if (entry->d_name[0] == '.') continue;
    std::ifstream in(tasks + "/" + entry->d_name + "/schedstat");
    double run = 0;
    if (in >> run) ns += run;
  }
  closedir(dir);
  return ns / 1e6;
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

// How one file is measured: the first page over `runs` starts; in the last
// start one PgDown, then `turns` more; then, if `far` is not 0, `far` more
// and `turns` after them. Each PgDown waits for its page: keys typed too far
// ahead of the viewer would be dropped.
struct plan {
  int runs;
  int turns;
  int far;
};

struct timing {
  double ms = -1;   // wall time
  double cpu = -1;  // the viewer's CPU time, ms
};

struct figures {
  timing first;    // median of the starts
  timing turn1;    // the first PgDown
  timing turns;    // mean of the PgDowns after it
  timing far;      // mean of the PgDowns far into the file
  long peak = -1;  // KiB, at the end
};

// Presses PgDown and waits for page `page`: its last line.
bool turnto(ptyprogram& p, const viewer& v, long page) {
  p.press(key::pagedown);
  if (p.waitfortext(marker(v.pagelines * page), 60000)) return true;
  std::fprintf(stderr, "%s: page %ld not shown\n%s\n", v.name, page, p.screen().c_str());
  return false;
}

// The mean of `turns` single PgDowns from page `page`.
timing timeturns(ptyprogram& p, const viewer& v, int turns, long& page) {
  timing t;
  const auto start = clock_type::now();
  const double cpu = cpums(p.pid());
  for (int turn = 0; turn < turns; ++turn)
    if (!turnto(p, v, ++page)) return t;
  t.ms = msince(start) / turns;
  t.cpu = (cpums(p.pid()) - cpu) / turns;
  return t;
}

figures measure(const viewer& v, const std::string& path, const plan& how) {
  figures f;
  std::vector<double> firsts, firstcpus;
  for (int run = 0; run < how.runs; ++run) {
    const auto t0 = clock_type::now();
    ptyprogram* p = start(v, path);
    const bool shown = p->waitfortext(marker(v.pagelines), 60000);
    firsts.push_back(msince(t0));
    firstcpus.push_back(cpums(p->pid()));
    if (!shown) {
      std::fprintf(stderr, "%s: no first page\n%s\n", v.name, p->screen().c_str());
      delete p;
      return f;
    }
    if (run == how.runs - 1 && how.turns > 0) {
      long page = 1;
      f.turn1 = timeturns(*p, v, 1, page);
      f.turns = timeturns(*p, v, how.turns, page);
      bool there = how.far > 0;
      for (int turn = 0; turn < how.far && there; ++turn) there = turnto(*p, v, ++page);
      if (there) f.far = timeturns(*p, v, how.turns, page);
    }
    if (run == how.runs - 1) f.peak = peakkib(p->pid());
    p->send(v.quit);
    p->waitexit(5000);
    delete p;
  }
  std::sort(firsts.begin(), firsts.end());
  std::sort(firstcpus.begin(), firstcpus.end());
  f.first = {firsts[firsts.size() / 2], firstcpus[firstcpus.size() / 2]};
  return f;
}

// A page turn costs a fraction of a millisecond of CPU: its figures get
// two decimals.
std::string shown(double value, int decimals = 1) {
  if (value < 0) return "-";
  char text[32];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

struct benchfile {
  const char* name;
  content what;
  plan how;
  bool withless;  // false where less's lines are not the viewer's
  std::string path;
};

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
  constexpr long long mb = 1LL << 20;
  const plan normal = {9, 10, 100}, skipped = {3, 10, 0};
  // The blanks come before line 1; the newlines after line 17, the last
  // line of the viewer's first page.
  std::vector<benchfile> files = {
      {"one page", {1000}, {1, 0, 0}, false, dir + "/page.txt"},
      {"1 MB", {mb}, normal, true, dir + "/1mb.txt"},
      {"1 GB", {1024 * mb}, normal, true, dir + "/1gb.txt"},
      {"300 MB blanks", {300 * mb + 200000, 0, ' ', 300 * mb}, skipped, false, dir + "/blanks.txt"},
      {"300 MB LFs", {300 * mb + 200000, 17, '\n', 300 * mb}, skipped, false, dir + "/lfs.txt"},
  };
  const auto remove = [&](const benchfile& s) { std::remove(s.path.c_str()); };
  const auto write = [&](const benchfile& s) {
    const auto t = clock_type::now();
    if (!writefile(s.path, s.what)) {
      std::fprintf(stderr, "cannot write %s\n", s.path.c_str());
      return false;
    }
    if (s.what.bytes > mb) std::printf("wrote %s in %.1f s\n", s.name, msince(t) / 1000);
    return true;
  };
  const auto cleanup = [&] {
    for (const benchfile& s : files) remove(s);
    rmdir(dir.c_str());
  };
  for (std::size_t i = 0; i < 3; ++i)
    if (!write(files[i])) {
      cleanup();
      return 1;
    }

  // The window shows 17 lines (rows 4 to 20); less shows 24 above its prompt.
  const viewer ours = {"wintextfile", {viewerpath}, 17, "\x1b"};
  const viewer less = {"less", {"/usr/bin/less"}, 24, "q"};
  const bool haveless = access("/usr/bin/less", X_OK) == 0;

  // The viewer's own memory with a file of one page: the baseline.
  const figures base = measure(ours, files[0].path, files[0].how);
  std::printf("baseline: wintextfile peak memory with a one-page file %ld KiB\n", base.peak);
  // Start-up, window and a one-line page without any file: what is left of
  // the first-page time is the file's own part.
  const viewer missing = {"wintextfile", {viewerpath}, 0, "\x1b"};
  std::vector<double> starts, startcpus;
  for (int run = 0; run < normal.runs; ++run) {
    const auto t0 = clock_type::now();
    ptyprogram* p = start(missing, dir + "/missing.txt");
    if (p->waitfortext("File not found !")) {
      starts.push_back(msince(t0));
      startcpus.push_back(cpums(p->pid()));
    }
    p->send(missing.quit);
    p->waitexit(5000);
    delete p;
  }
  std::sort(starts.begin(), starts.end());
  std::sort(startcpus.begin(), startcpus.end());
  if (!starts.empty())
    std::printf(
        "baseline: wintextfile first page of a missing file (\"File not found !\") %.1f ms, "
        "CPU %.1f ms\n",
        starts[starts.size() / 2], startcpus[startcpus.size() / 2]);
  std::printf("%-12s %-14s %19s %19s %19s %19s %16s\n", "", "", "first page", "PgDown 1",
              "PgDown 2-11", "PgDown far", "");
  std::printf("%-12s %-14s %9s %9s %9s %9s %9s %9s %9s %9s %16s\n", "viewer", "file", "ms",
              "CPU ms", "ms", "CPU ms", "ms", "CPU ms", "ms", "CPU ms", "peak memory KiB");
  for (std::size_t i = 1; i < files.size(); ++i) {
    if (i > 2 && !write(files[i])) {
      cleanup();
      return 1;
    }
    for (const viewer* v : {&ours, &less}) {
      if (v == &less && (!haveless || !files[i].withless)) continue;
      const figures f = measure(*v, files[i].path, files[i].how);
      std::string peak = std::to_string(f.peak);
      if (v == &ours && base.peak >= 0 && f.peak >= 0)
        peak += " (" + std::string(f.peak >= base.peak ? "+" : "") +
                std::to_string(f.peak - base.peak) + ")";
      std::printf("%-12s %-14s %9s %9s %9s %9s %9s %9s %9s %9s %16s\n", v->name, files[i].name,
                  shown(f.first.ms).c_str(), shown(f.first.cpu).c_str(), shown(f.turn1.ms).c_str(),
                  shown(f.turn1.cpu, 2).c_str(), shown(f.turns.ms).c_str(),
                  shown(f.turns.cpu, 2).c_str(), shown(f.far.ms).c_str(),
                  shown(f.far.cpu, 2).c_str(), peak.c_str());
      std::fflush(stdout);
    }
    if (i > 2) remove(files[i]);
  }
  std::printf(
      "first page: median of %d starts (%d for the 300 MB files), CPU time since the start; "
      "PgDown 1: the first turn (on \"300 MB LFs\" the one across the newlines); PgDown 2-11: "
      "mean of the %d turns after it; PgDown far: mean of %d turns after %d more; "
      "wintextfile's wall times include the 200 ms the pushed button is shown; (+n): above "
      "the baseline\n",
      normal.runs, skipped.runs, normal.turns, normal.turns, normal.far);
  std::printf("less: %s\n", haveless ? "not run on the 300 MB files, whose lines it shows apart"
                                     : "not installed, not measured");
  cleanup();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  return bench(argc > 1 ? argv[1] : TEXTFILE_VIEWER);
}
