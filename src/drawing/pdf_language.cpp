/*
 * Appends an incremental update to a PDF: a copy of its catalog with a /Lang entry, a
 * cross-reference section for that one object, and a trailer that points back to the earlier
 * table. The places are found by plain text search, and the byte offsets are worked out before
 * anything is appended.
 */
#include "drawing/pdf_language.h"

#include <charconv>
#include <cstdio>
#include <optional>

namespace kalvaro {
namespace {

// Reads the number after the first occurrence of key and stops at the first non-digit: "/Root 12 0
// R" gives 12.
std::optional<long long> NumberAfter(std::string_view text, std::string_view key) {
  std::size_t at = text.find(key);
  if (at == std::string_view::npos) return std::nullopt;
  at = text.find_first_not_of(" \r\n", at + key.size());
  if (at == std::string_view::npos) return std::nullopt;
  long long value = 0;
  const auto [end, error] = std::from_chars(text.data() + at, text.data() + text.size(), value);
  if (error != std::errc()) return std::nullopt;
  return value;
}

// The dictionary of the last trailer, without its "<<" and ">>".
std::optional<std::string_view> LastTrailer(std::string_view pdf) {
  const std::size_t trailer = pdf.rfind("trailer");
  if (trailer == std::string_view::npos) return std::nullopt;
  // The last ">>" closes the outer dictionary, so nested ones stay inside the result.
  const std::size_t open = pdf.find("<<", trailer), close = pdf.rfind(">>");
  if (open == std::string_view::npos || close == std::string_view::npos || close < open)
    return std::nullopt;
  return pdf.substr(open + 2, close - open - 2);
}

// The dictionary of object number (generation 0) where it is first defined, without its
// "<<" and the end of the object.
std::optional<std::string_view> ObjectDictionary(std::string_view pdf, long long number) {
  // The leading line break keeps a search for object 1 from matching "11 0 obj".
  const std::string head = "\n" + std::to_string(number) + " 0 obj";
  const std::size_t at = pdf.find(head);
  if (at == std::string_view::npos) return std::nullopt;
  // The piece runs up to "endobj" and so still contains the closing ">>", which the rewritten
  // catalog relies on.
  const std::size_t open = pdf.find("<<", at), end = pdf.find("endobj", at);
  if (open == std::string_view::npos || end == std::string_view::npos || end < open)
    return std::nullopt;
  return pdf.substr(open + 2, end - open - 2);
}

std::string XrefEntry(std::size_t offset) {
  char entry[24];
  // An entry must be exactly 20 bytes, including the space before the line break.
  std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", offset);
  return entry;
}

}  // namespace

std::string WithPdfLanguage(std::string pdf, std::string_view language) {
  const std::size_t startxref = pdf.rfind("startxref");
  if (startxref == std::string::npos) return pdf;
  // This view and the pieces cut from it borrow pdf's memory, so pdf may not change until update
  // is complete.
  const std::string_view file(pdf);
  const std::optional<long long> lastXref = NumberAfter(file.substr(startxref), "startxref");
  const std::optional<std::string_view> trailer = LastTrailer(file);
  if (!lastXref || !trailer || trailer->find("/Prev") != std::string_view::npos) return pdf;
  const std::optional<long long> root = NumberAfter(*trailer, "/Root");
  const std::optional<std::string_view> catalog =
      root ? ObjectDictionary(file, *root) : std::nullopt;
  if (!catalog) return pdf;
  std::string update = std::to_string(*root) + " 0 obj\n<<\n/Lang (" + std::string(language) + ")" +
                       std::string(*catalog) + "endobj\n";
  // A file of 1,000 bytes without a final line break gets one, which puts the object at 1,001
  // instead of 1,000.
  const std::size_t objectAt = pdf.size() + (pdf.ends_with('\n') ? 0 : 1);
  // update holds just the object at this point, so its length gives the start of the table.
  const std::size_t xrefAt = objectAt + update.size();
  // The old trailer's entries are taken over; no new object number is used, so its /Size still
  // holds.
  update += "xref\n" + std::to_string(*root) + " 1\n" + XrefEntry(objectAt) + "trailer\n<<" +
            std::string(*trailer) + "/Prev " + std::to_string(*lastXref) + "\n>>\nstartxref\n" +
            std::to_string(xrefAt) + "\n%%EOF\n";
  if (!pdf.ends_with('\n')) pdf += '\n';
  pdf += update;
  return pdf;
}

}  // namespace kalvaro
