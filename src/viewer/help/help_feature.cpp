/*
 * Finds the help folder when first needed and keeps one manual window, which the page commands
 * share through Manual().
 */
#include "viewer/help/help_feature.h"

#include <QWidget>

#include "library/document.h"
#include "viewer/dialogs/about_dialog.h"
#include "viewer/dialogs/help_window.h"

namespace kalvaro {

HelpFeature::HelpFeature(Document& document, QWidget& window)
    : document_(document), window_(window) {}

// Defined here, where HelpWindow is a complete type, as unique_ptr needs to delete it.
HelpFeature::~HelpFeature() = default;

void HelpFeature::SetHelpPaths() {
  SetHelpFolder(FindHelpFolder());
}

void HelpFeature::SetHelpFolder(const QString& folder) {
  folder_ = folder;
  // The window gets its folder when constructed, so a new folder needs a new window.
  manual_.reset();
}

HelpWindow& HelpFeature::Manual() {
  // Must come before the window is made, since setting the folder drops it.
  if (folder_.isEmpty()) SetHelpPaths();
  if (!manual_) manual_ = std::make_unique<HelpWindow>(folder_, &window_);
  return *manual_;
}

void HelpFeature::ShowContents() {
  Manual().ShowContents();
}

void HelpFeature::ShowIndex() {
  Manual().ShowIndex();
}

void HelpFeature::ShowIntroduction() {
  Manual().ShowIntroduction();
}

void HelpFeature::ShowFuturePage() {
  Manual().ShowFutureInTovrin();
}

void HelpFeature::ShowAbout() {
  if (folder_.isEmpty()) SetHelpPaths();
  ShowAboutBox(&window_, folder_, document_.Prompts());
}

}  // namespace kalvaro
