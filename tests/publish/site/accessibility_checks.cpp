/*
 * Checks the accessibility of a page open in a browser in two ways. One injects the axe-core
 * script and brings its violations back as text. The other fetches Chromium's accessibility tree
 * over DevTools, rebuilds it from its flat node list and walks it below a chosen node. Tests can
 * ask AxeCoreMissing first, since AxeViolations throws when the script cannot be opened.
 */
#include "accessibility_checks.h"

#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <stdexcept>

namespace kalvaro::testing {
namespace {

// The environment variable wins over the path compiled in through the macro of the same name; set
// but empty, it counts as unset.
QString AxeCorePath() {
  const QByteArray chosen = qgetenv("KALVARO_AXE_CORE");
  return chosen.isEmpty() ? QStringLiteral(KALVARO_AXE_CORE) : QString::fromLocal8Bit(chosen);
}

// Lists each violation with the elements it was found on.
const char* const kRunAxe = R"js(
return axe.run(document, { rules: { 'target-size': { enabled: true } } }).then(function (r) {
  return r.violations.map(function (v) {
    return v.id + ': ' + v.help + ' [' + v.nodes.map(function (n) {
      return n.target.join(' ');
    }).join(', ') + ']';
  }).join('\n');
});
)js";

// Role and name come wrapped in an object with a "value" member. An absent key gives an empty
// string, not an error.
QString Text(const QJsonObject& node, const char* key) {
  return node.value(key).toObject().value("value").toVariant().toString();
}

bool RoleOfItsOwn(const QString& role) {
  return role != "generic" && role != "none" && role != "InlineTextBox";
}

class AxTree {
 public:
  explicit AxTree(const QJsonArray& nodes) {
    for (const QJsonValue node : nodes)
      nodes_.insert(node["nodeId"].toString(), node.toObject());
    // The protocol lists the root first. With no nodes root_ stays empty, and a search for a real
    // role finds nothing.
    if (!nodes.isEmpty()) root_ = nodes.first()["nodeId"].toString();
  }

  std::optional<QString> Find(const QString& role, const QString& name) const {
    return Find(root_, role, name);
  }

  void Below(const QString& id, QStringList& exposed) const {
    for (const QJsonValue child : nodes_.value(id).value("childIds").toArray()) {
      const QJsonObject node = nodes_.value(child.toString());
      const QString role = Text(node, "role");
      if (!node.value("ignored").toBool() && RoleOfItsOwn(role))
        exposed << role + " " + Text(node, "name");
      // Descends whether or not the child was listed, because an ignored node or a plain container
      // can still hold exposed ones.
      Below(child.toString(), exposed);
    }
  }

 private:
  std::optional<QString> Find(const QString& id, const QString& role, const QString& name) const {
    const QJsonObject node = nodes_.value(id);
    if (!node.value("ignored").toBool() && Text(node, "role") == role && Text(node, "name") == name)
      return id;
    // An ignored node cannot match, but its children are still searched. Depth first, so the first
    // match in document order wins.
    for (const QJsonValue child : node.value("childIds").toArray())
      if (std::optional<QString> found = Find(child.toString(), role, name)) return found;
    return std::nullopt;
  }

  QHash<QString, QJsonObject> nodes_;
  QString root_;
};

}  // namespace

std::optional<std::string> AxeCoreMissing() {
  if (QFile::exists(AxeCorePath())) return std::nullopt;
  return "axe-core is not at " + AxeCorePath().toStdString() +
         " (scripts/install-deps installs it from npm; KALVARO_AXE_CORE may name another "
         "axe.min.js): the site's accessibility is not checked";
}

QString AxeViolations(WebDriver& browser) {
  QFile script(AxeCorePath());
  if (!script.open(QIODevice::ReadOnly))
    throw std::runtime_error("cannot read " + AxeCorePath().toStdString());
  // Both parts run as one script, so that axe is defined when kRunAxe uses it. The newline that
  // opens kRunAxe keeps a closing line comment in the library from swallowing the return.
  return browser.Run(QString::fromUtf8(script.readAll()) + kRunAxe).toString();
}

std::optional<QStringList> ExposedBelow(WebDriver& browser, const QString& role,
                                        const QString& name) {
  const AxTree tree(browser.DevTools("Accessibility.getFullAXTree")["nodes"].toArray());
  const std::optional<QString> found = tree.Find(role, name);
  // No such node is kept apart from a node with nothing exposed below it, which gives an empty
  // list.
  if (!found) return std::nullopt;
  QStringList exposed;
  tree.Below(*found, exposed);
  return exposed;
}

}  // namespace kalvaro::testing
