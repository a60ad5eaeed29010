/*
 * Returns views of the constant style sheet and script, copying neither text.
 */
#include "publish/site/site_assets.h"

#include "publish/site/site_text.h"

namespace kalvaro {

std::string_view SiteStyleSheet() {
  return kSiteStyleSheetText;
}

std::string_view SiteScript() {
  return kSiteScriptText;
}

}  // namespace kalvaro
