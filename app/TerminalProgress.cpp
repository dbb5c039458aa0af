#include "app/TerminalProgress.h"

#include <cmath>
#include <cstdio>

#include "app/StandardErrorTerminal.h"

namespace {

constexpr qint64 kShownEvery = 100;  // milliseconds: often enough to look alive, rarely enough to cost nothing

}  // namespace

std::string ProgressText(int done, int total, double secondsSoFar) {
  std::string text = "Frame " + std::to_string(done) + " of " + std::to_string(total);
  if (done <= 0 || done >= total) return text;
  const double left = secondsSoFar / done * (total - done);
  return text + ", about " + std::to_string(static_cast<long long>(std::ceil(left))) + " s left";
}

// A run of one picture is over before progress would say anything.
TerminalProgress::TerminalProgress(int total) : total_(total), shown_(total > 1 && StandardErrorIsTerminal()) {
  clock_.start();
}

TerminalProgress::~TerminalProgress() {
  if (written_) std::fputc('\n', stderr);
}

// The line is cleared to its end, as a shorter text follows a longer one.
void TerminalProgress::Done(int done) {
  if (!shown_) return;
  const qint64 now = clock_.elapsed();
  if (done < total_ && lastShown_ >= 0 && now - lastShown_ < kShownEvery) return;
  lastShown_ = now;
  const std::string text = ProgressText(done, total_, static_cast<double>(now) / 1000.0);
  std::fprintf(stderr, "\r%s\033[K", text.c_str());
  std::fflush(stderr);
  written_ = true;
}
