#pragma once

#include <cstddef>
#include <string>

namespace kalvaro {

// How a long export tells how far it is and learns that it should stop. An export may call
// both from any of its threads, so implementations guard what they share.
class ExportProgress {
 public:
  virtual ~ExportProgress() = default;
  // done of total steps are finished; what names the last one ("Gates/Mux2.mod").
  virtual void Step(std::size_t done, std::size_t total, const std::string& what) = 0;
  // True once the user asked to stop: the export finishes the file it is writing, writes no
  // other, and leaves no half-written file.
  virtual bool Cancelled() const = 0;
};

// For callers that neither show progress nor cancel.
class SilentProgress final : public ExportProgress {
 public:
  void Step(std::size_t, std::size_t, const std::string&) override {}
  bool Cancelled() const override { return false; }
};

}  // namespace kalvaro
