#pragma once
// How far a run of the command line has come, on one line of standard error
// that is written over as it goes, when standard error is a terminal; in a
// log or a pipe nothing is written.

#include <QElapsedTimer>

#include <string>

// "Frame 12 of 60, about 3 s left": the time left from the time taken so
// far; none before the first frame is done, and none once all are.
std::string ProgressText(int done, int total, double secondsSoFar);

class TerminalProgress {
 public:
  explicit TerminalProgress(int total);
  ~TerminalProgress();  // ends the line, whether every frame was done or not
  TerminalProgress(const TerminalProgress&) = delete;
  TerminalProgress& operator=(const TerminalProgress&) = delete;

  void Done(int done);

 private:
  const int total_;
  const bool shown_;
  bool written_ = false;
  qint64 lastShown_ = -1;  // milliseconds since the start, when the line was last written
  QElapsedTimer clock_;
};
