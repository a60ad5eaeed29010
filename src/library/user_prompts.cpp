/*
 * Stands in for the user with a script: replies wait in one queue, and every prompt leaves a
 * record of its kind and text. Questions and choosers take the front reply through Next, which
 * insists on the right type. Notices, errors and requests to open something with the desktop are
 * recorded without touching the queue. The script therefore has to follow the order in which the
 * code under it asks.
 */
#include "library/user_prompts.h"

#include <stdexcept>
#include <utility>

namespace kalvaro {

ScriptedUserPrompts& ScriptedUserPrompts::AnswerWith(Answer answer) {
  replies_.emplace_back(answer);
  return *this;
}

// Open, save and folder choosers share this reply type, so the queue does not notice if one comes
// in place of another; the record's kind does.
ScriptedUserPrompts& ScriptedUserPrompts::Choose(std::string path) {
  replies_.emplace_back(std::optional<std::string>(std::move(path)));
  return *this;
}

ScriptedUserPrompts& ScriptedUserPrompts::CancelChooser() {
  replies_.emplace_back(std::optional<std::string>());
  return *this;
}

// An empty color stands for a cancelled color chooser.
ScriptedUserPrompts& ScriptedUserPrompts::ChooseColorValue(std::optional<std::int32_t> color) {
  replies_.emplace_back(color);
  return *this;
}

template <class T>
T ScriptedUserPrompts::Next(const PromptRecord& record) {
  // The record is kept even when the lines below throw.
  records_.push_back(record);
  if (replies_.empty() || !std::holds_alternative<T>(replies_.front())) {
    throw std::logic_error("unexpected prompt with no scripted answer: " + record.Text);
  }
  // Moved out before pop_front destroys the queued value.
  T reply = std::get<T>(std::move(replies_.front()));
  replies_.pop_front();
  return reply;
}

Answer ScriptedUserPrompts::Ask(const std::string& question) {
  return Next<Answer>({PromptRecord::PromptKind::Ask, question, ""});
}

void ScriptedUserPrompts::Notify(const std::string& notice) {
  records_.push_back({PromptRecord::PromptKind::Notify, notice, ""});
}

void ScriptedUserPrompts::ShowError(const std::string& message) {
  records_.push_back({PromptRecord::PromptKind::Error, message, ""});
}

std::optional<std::string> ScriptedUserPrompts::ChooseOpenFile(const std::string& filter) {
  return Next<std::optional<std::string>>({PromptRecord::PromptKind::OpenFile, filter, ""});
}

std::optional<std::string> ScriptedUserPrompts::ChooseSaveFile(const std::string& filter) {
  return Next<std::optional<std::string>>({PromptRecord::PromptKind::SaveFile, filter, ""});
}

std::optional<std::string> ScriptedUserPrompts::ChooseFolder(const std::string& title,
                                                             const std::string& startFolder) {
  return Next<std::optional<std::string>>({PromptRecord::PromptKind::Folder, title, startFolder});
}

std::optional<std::int32_t> ScriptedUserPrompts::ChooseColor(std::int32_t current) {
  return Next<std::optional<std::int32_t>>(
      {PromptRecord::PromptKind::Color, std::to_string(current), ""});
}

// Answers from desktopOpens_ each time, so it needs no queued reply.
bool ScriptedUserPrompts::OpenWithDesktop(const std::string& path) {
  records_.push_back({PromptRecord::PromptKind::Desktop, path, ""});
  return desktopOpens_;
}

std::vector<std::string> ScriptedUserPrompts::Texts() const {
  std::vector<std::string> texts;
  for (const PromptRecord& record : records_)
    texts.push_back(record.Text);
  return texts;
}

// Leaves desktopOpens_ as it was set.
void ScriptedUserPrompts::Clear() {
  replies_.clear();
  records_.clear();
}

}  // namespace kalvaro
