// Feeds arbitrary bytes to the tree file reader. The entries it reads, written and read
// again, must come back the same and without a fault.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "model/formats/tree_file.h"
#include "model/text/errors.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    const kalvaro::TreeReadResult first = kalvaro::ReadTreeText(
        std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.tre");
    const kalvaro::TreeReadResult second =
        kalvaro::ReadTreeText(kalvaro::WriteTreeText(first.Lines), "rewritten.tre");
    if (second.Error || second.Lines != first.Lines) std::abort();
  } catch (const kalvaro::Error&) {
  }
  return 0;
}
