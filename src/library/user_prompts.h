#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace kalvaro {

enum class Answer { Yes, No, Cancel };

// Every question and notice the library commands put to the user. Texts are UTF-8. A file
// filter reads "Description (*.ext)|*.ext". Choosers return the chosen path as UTF-8, or
// nothing when the user cancelled.
class UserPrompts {
 public:
  virtual ~UserPrompts() = default;

  // A confirmation box with Yes, No and Cancel; closing the box answers Cancel.
  virtual Answer Ask(const std::string& question) = 0;
  // A box with only an OK button.
  virtual void Notify(const std::string& notice) = 0;
  // A failure the command stopped at.
  virtual void ShowError(const std::string& message) = 0;

  virtual std::optional<std::string> ChooseOpenFile(const std::string& filter) = 0;
  virtual std::optional<std::string> ChooseSaveFile(const std::string& filter) = 0;
  virtual std::optional<std::string> ChooseFolder(const std::string& title,
                                                  const std::string& startFolder) = 0;
  // Colours are 0x00BBGGRR words.
  virtual std::optional<std::int32_t> ChooseColor(std::int32_t current) = 0;
  // Opens a file or folder in the program the desktop has for it; false when none takes it.
  virtual bool OpenWithDesktop(const std::string& path) = 0;
};

// What a scripted user saw, in order.
struct PromptRecord {
  enum class PromptKind { Ask, Notify, Error, OpenFile, SaveFile, Folder, Color, Desktop };
  PromptKind Kind;
  std::string Text;    // question, notice, message, filter, folder title, or path opened
  std::string Detail;  // start folder of a folder chooser, else empty

  friend bool operator==(const PromptRecord&, const PromptRecord&) = default;
};

// Answers from a queue given in advance, for tests of command flows. A question or chooser
// with no queued answer of its kind, or of another kind next, throws std::logic_error: a
// flow that asks something unexpected fails loudly instead of taking a default.
class ScriptedUserPrompts final : public UserPrompts {
 public:
  using Reply = std::variant<Answer, std::optional<std::string>, std::optional<std::int32_t>>;

  ScriptedUserPrompts& AnswerWith(Answer answer);
  // The path a file or folder chooser returns; CancelChooser() makes it return nothing.
  ScriptedUserPrompts& Choose(std::string path);
  ScriptedUserPrompts& CancelChooser();
  ScriptedUserPrompts& ChooseColorValue(std::optional<std::int32_t> color);

  Answer Ask(const std::string& question) override;
  void Notify(const std::string& notice) override;
  void ShowError(const std::string& message) override;
  std::optional<std::string> ChooseOpenFile(const std::string& filter) override;
  std::optional<std::string> ChooseSaveFile(const std::string& filter) override;
  std::optional<std::string> ChooseFolder(const std::string& title,
                                          const std::string& startFolder) override;
  std::optional<std::int32_t> ChooseColor(std::int32_t current) override;
  // Recorded; succeeds unless the desktop was made to have no program.
  bool OpenWithDesktop(const std::string& path) override;
  void SetDesktopOpens(bool opens) { desktopOpens_ = opens; }

  const std::vector<PromptRecord>& Records() const { return records_; }
  // The texts shown, questions and notices and errors alike, in order.
  std::vector<std::string> Texts() const;
  bool AllAnswersUsed() const { return replies_.empty(); }
  void Clear();

 private:
  template <class T>
  T Next(const PromptRecord& record);

  std::deque<Reply> replies_;
  bool desktopOpens_ = true;
  std::vector<PromptRecord> records_;
};

}  // namespace kalvaro
