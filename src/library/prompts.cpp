/*
 * Plays back scripted answers in place of a user. The chaining setters queue replies, and each
 * question or chooser records what it would have shown, then takes the front reply through Next.
 * Notices and errors are recorded but use up no reply. Replies must be queued in the order the
 * prompts come, and with the matching type.
 */
#include "library/prompts.h"

#include <stdexcept>
#include <utility>

namespace kalvaro {

TScriptedPrompts& TScriptedPrompts::Answer(TAnswer answer) {
  replies_.emplace_back(answer);
  return *this;
}

TScriptedPrompts& TScriptedPrompts::Choose(std::string path) {
  replies_.emplace_back(std::optional<std::string>(std::move(path)));
  return *this;
}

// An empty path is the reply of a cancelled file or folder chooser. ChooseColor does not accept
// it, since its replies are another type; queue an empty color there.
TScriptedPrompts& TScriptedPrompts::CancelChooser() {
  replies_.emplace_back(std::optional<std::string>());
  return *this;
}

TScriptedPrompts& TScriptedPrompts::ChooseColorValue(std::optional<std::int32_t> color) {
  replies_.emplace_back(color);
  return *this;
}

template <class T>
T TScriptedPrompts::Next(const TPromptRecord& record) {
  // Recorded before the check, so Texts also shows the prompt that had no answer.
  records_.push_back(record);
  // A reply of the wrong type throws as an empty queue does, and stays at the front.
  if (replies_.empty() || !std::holds_alternative<T>(replies_.front())) {
    throw std::logic_error("unexpected prompt with no scripted answer: " + record.Text);
  }
  T reply = std::get<T>(std::move(replies_.front()));
  replies_.pop_front();
  return reply;
}

TAnswer TScriptedPrompts::Ask(const std::string& question) {
  return Next<TAnswer>({TPromptRecord::TKind::Ask, question, ""});
}

void TScriptedPrompts::Notify(const std::string& notice) {
  records_.push_back({TPromptRecord::TKind::Notify, notice, ""});
}

void TScriptedPrompts::ShowError(const std::string& message) {
  records_.push_back({TPromptRecord::TKind::Error, message, ""});
}

std::optional<std::string> TScriptedPrompts::ChooseOpenFile(const std::string& filter) {
  return Next<std::optional<std::string>>({TPromptRecord::TKind::OpenFile, filter, ""});
}

std::optional<std::string> TScriptedPrompts::ChooseSaveFile(const std::string& filter) {
  return Next<std::optional<std::string>>({TPromptRecord::TKind::SaveFile, filter, ""});
}

std::optional<std::string> TScriptedPrompts::ChooseFolder(const std::string& title,
                                                          const std::string& startFolder) {
  return Next<std::optional<std::string>>({TPromptRecord::TKind::Folder, title, startFolder});
}

std::optional<std::int32_t> TScriptedPrompts::ChooseColor(std::int32_t current) {
  return Next<std::optional<std::int32_t>>(
      {TPromptRecord::TKind::Color, std::to_string(current), ""});
}

std::vector<std::string> TScriptedPrompts::Texts() const {
  std::vector<std::string> texts;
  for (const TPromptRecord& record : records_)
    texts.push_back(record.Text);
  return texts;
}

// Drops unused replies along with the records.
void TScriptedPrompts::Clear() {
  replies_.clear();
  records_.clear();
}

}  // namespace kalvaro
