#pragma once

#include <stdexcept>
#include <string>

namespace kalvaro {

// Every fault shown to a user derives from Error; what() is one sentence that says where
// (file, section or line, field) and what is wrong.
class Error : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A file or folder that cannot be opened, read or written.
class FileError final : public Error {
 public:
  FileError(const std::string& path, const std::string& problem);
};

// Input whose content breaks its format: a size, offset or count the bytes do not back, or a
// number field that is not a number.
class FormatError final : public Error {
 public:
  FormatError(std::string source, std::string place, std::string problem);

  const std::string& Source() const noexcept { return source_; }
  const std::string& Place() const noexcept { return place_; }
  const std::string& Problem() const noexcept { return problem_; }

  // The same fault as an outer reader reports it: names the file when the inner reader
  // could not, and puts the outer place (a line, a record) in front of the inner one.
  FormatError In(const std::string& source) const;
  FormatError Within(const std::string& outerPlace) const;

 private:
  std::string source_;
  std::string place_;
  std::string problem_;
};

// Work stopped because the user asked it to (see TaskProgress). It is no Error on purpose:
// the places that turn an Error into the fault of one model (the check, the exports) must
// never take a cancel for one, so a cancel always reaches the work's caller.
class TaskCancelled final : public std::exception {
 public:
  const char* what() const noexcept override { return "cancelled"; }
};

// Shows a piece of outside UTF-8 text inside a message: quoted, cut short when long.
std::string QuoteForMessage(const std::string& text);

}  // namespace kalvaro
