/*
 * Runs poppler's pdfinfo and pdftotext through the shell and turns what they print into values
 * that tests can compare. The page functions build a command for a single page and pass it to Run,
 * which sends the output to a file in the test's folder and reads it back. That file has one fixed
 * name, so each run replaces the output of the run before.
 */
#include "poppler_tools.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>

namespace kalvaro::testing {
namespace {

// Keeps the shell from splitting a path at its spaces; the path itself must not hold a single
// quote.
std::string Quoted(const std::filesystem::path& path) {
  return "'" + path.string() + "'";
}

// &amp; has to come last: "&amp;lt;" stands for the text "&lt;", and would end up as "<" if the
// ampersand were replaced first.
std::string Unescaped(std::string text) {
  static const std::pair<const char*, const char*> entities[] = {
      {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&amp;", "&"}};
  for (const auto& [entity, character] : entities)
    for (std::size_t at = text.find(entity); at != std::string::npos;
         at = text.find(entity, at + 1))
      text.replace(at, std::string(entity).size(), character);
  return text;
}

}  // namespace

bool HasPoppler() {
  return std::system("pdfinfo -v > /dev/null 2>&1") == 0 &&
         std::system("pdftotext -v > /dev/null 2>&1") == 0;
}

std::string Run(const std::string& command, const TempFolder& folder) {
  const std::filesystem::path out = folder / "tool-output.txt";
  // A failing command is recorded but does not stop the test; the caller still gets whatever was
  // printed.
  EXPECT_EQ(std::system((command + " > " + Quoted(out)).c_str()), 0) << command;
  std::ifstream in(out, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string PageText(const std::filesystem::path& pdf, int page, const TempFolder& folder,
                     TextOrder order) {
  const std::string n = std::to_string(page);
  const std::string layout = order == TextOrder::Layout ? "-layout " : "";
  return Run("pdftotext " + layout + "-f " + n + " -l " + n + " " + Quoted(pdf) + " -", folder);
}

std::vector<std::string> ReadingLines(const std::filesystem::path& pdf, int page,
                                      const TempFolder& folder) {
  std::istringstream text(PageText(pdf, page, folder, TextOrder::Reading));
  std::vector<std::string> lines;
  // pdftotext ends a page with a form feed, so a line holding only that counts as empty.
  for (std::string line; std::getline(text, line);)
    if (line.find_first_not_of(" \f") != std::string::npos) lines.push_back(line);
  return lines;
}

std::vector<PageWord> PageWords(const std::filesystem::path& pdf, int page,
                                const TempFolder& folder) {
  const std::string n = std::to_string(page);
  const std::string pageXml =
      Run("pdftotext -bbox -f " + n + " -l " + n + " " + Quoted(pdf) + " -", folder);
  // Groups 1 to 4 are the box, group 5 the text, which cannot hold a bare "<" because the output
  // escapes it.
  static const std::regex word(
      "<word xMin=\"([-\\d.]+)\" yMin=\"([-\\d.]+)\" xMax=\"([-\\d.]+)\" yMax=\"([-\\d.]+)\">"
      "([^<]*)</word>");
  std::vector<PageWord> words;
  for (std::sregex_iterator it(pageXml.begin(), pageXml.end(), word), end; it != end; ++it)
    words.push_back({Unescaped((*it)[5]), std::stod((*it)[1]), std::stod((*it)[2]),
                     std::stod((*it)[3]), std::stod((*it)[4])});
  return words;
}

int PageCount(const std::filesystem::path& pdf, const TempFolder& folder) {
  std::smatch match;
  const std::string info = Run("pdfinfo " + Quoted(pdf), folder);
  // -1 matches no real page count, so the caller's comparison fails.
  if (!std::regex_search(info, match, std::regex("Pages:\\s+(\\d+)"))) return -1;
  return std::stoi(match[1]);
}

std::string PageSize(const std::filesystem::path& pdf, int page, const TempFolder& folder) {
  const std::string n = std::to_string(page);
  const std::string info = Run("pdfinfo -f " + n + " -l " + n + " " + Quoted(pdf), folder);
  std::smatch match;
  // On no match the whole output is returned, so that the failed comparison shows what pdfinfo
  // printed. Otherwise 595.28 x 841.89 becomes "595 x 842".
  if (!std::regex_search(info, match, std::regex("size:\\s+([\\d.]+) x ([\\d.]+) pts")))
    return info;
  return std::to_string(std::lround(std::stod(match[1]))) + " x " +
         std::to_string(std::lround(std::stod(match[2])));
}

}  // namespace kalvaro::testing
