// Feeds arbitrary bytes to the RTF reader of the about page. It may refuse them, but only
// with FormatError; a page it reads holds no empty runs and no two neighbours in one format.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "model/text/errors.h"
#include "model/text/rtf_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    const kalvaro::RtfDocument document =
        kalvaro::ReadRtf(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.rtf");
    for (const kalvaro::RtfParagraph& paragraph : document.Paragraphs) {
      for (std::size_t i = 0; i < paragraph.Runs.size(); ++i) {
        const kalvaro::RtfRun& run = paragraph.Runs[i];
        if (run.Text.empty() || run.HalfPoints < 1) std::abort();
        if (i > 0) {
          kalvaro::RtfRun previous = paragraph.Runs[i - 1];
          previous.Text = run.Text;
          if (previous == run) std::abort();
        }
      }
    }
  } catch (const kalvaro::FormatError&) {
  }
  return 0;
}
