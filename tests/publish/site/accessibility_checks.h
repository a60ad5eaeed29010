#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <string>

#include "web_driver.h"

namespace kalvaro::testing {

// Why axe-core cannot check pages here (its script is not where scripts/install-deps puts
// it, nor where KALVARO_AXE_CORE names it); nothing when it can.
std::optional<std::string> AxeCoreMissing();

// axe-core's violations on the page open in browser, rules that are off by default (the
// least target size) included: one line per rule with the elements it found, empty when
// there are none. Throws when axe-core is missing.
QString AxeViolations(WebDriver& browser);

// What Chromium tells assistive technology under the first node of that role and name, in
// document order: "role name" for each node it exposes, the containers without a role of
// their own left out. Nothing when no such node is exposed.
std::optional<QStringList> ExposedBelow(WebDriver& browser, const QString& role,
                                        const QString& name);

}  // namespace kalvaro::testing
