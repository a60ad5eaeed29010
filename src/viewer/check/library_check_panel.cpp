/*
 * Presents the result of a library check as a summary over a list, and turns a picked line back
 * into the place it concerns. ShowResult stores a file name and a tree place on each item, and
 * Choose reads them back to emit FindingChosen, so both must agree on the roles and on the values
 * that stand for none. The summary and the list are replaced together.
 */
#include "viewer/check/library_check_panel.h"

#include <QBrush>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

#include "viewer/window/object_names.h"

namespace kalvaro {
namespace {

QString SummaryOf(const LibraryCheckResult& result) {
  if (result.Findings.empty()) return QStringLiteral("No faults and no warnings.");
  return QStringLiteral("%1 faults, %2 warnings:").arg(result.Faults).arg(result.Warnings);
}

}  // namespace

LibraryCheckPanel::LibraryCheckPanel(QWidget* parent)
    : QDockWidget(QStringLiteral("Check Library"), parent) {
  setObjectName(QLatin1String(object_names::kCheckLibraryDock));
  auto* body = new QWidget(this);
  auto* layout = new QVBoxLayout(body);
  layout->setContentsMargins(4, 4, 4, 4);
  summary_ = new QLabel(body);
  summary_->setObjectName(QLatin1String(object_names::kCheckLibrarySummary));
  summary_->setWordWrap(true);
  list_ = new QListWidget(body);
  list_->setObjectName(QLatin1String(object_names::kCheckLibraryList));
  list_->setAccessibleName(tr("Faults and warnings"));
  list_->setWordWrap(true);
  layout->addWidget(summary_);
  layout->addWidget(list_, 1);
  setWidget(body);
  Clear();

  // itemActivated brings in the keyboard; a mouse click can raise both signals, so one finding may
  // be announced twice.
  connect(list_, &QListWidget::itemClicked, this, &LibraryCheckPanel::Choose);
  connect(list_, &QListWidget::itemActivated, this, &LibraryCheckPanel::Choose);
}

void LibraryCheckPanel::ShowResult(const LibraryCheckResult& result) {
  list_->clear();
  summary_->setText(SummaryOf(result));
  for (const LibraryFinding& finding : result.Findings) {
    auto* item = new QListWidgetItem(QString::fromStdString(finding.Line()), list_);
    item->setData(kFileRole, QString::fromStdString(finding.File));
    // Place 0 is a real entry, so a missing one is stored as -1 and Choose tests for 0 or more.
    item->setData(kEntryRole, finding.TreeEntry ? static_cast<int>(*finding.TreeEntry) : -1);
    if (finding.Kind == FindingKind::Fault) item->setForeground(QBrush(Qt::darkRed));
  }
}

void LibraryCheckPanel::Clear() {
  list_->clear();
  summary_->setText(QStringLiteral("Pages > Check Library checks the library on show."));
}

void LibraryCheckPanel::Choose(const QListWidgetItem* item) {
  if (item == nullptr) return;
  const QString file = item->data(kFileRole).toString();
  const int entry = item->data(kEntryRole).toInt();
  // A finding with neither file nor tree place stays listed, but picking it emits nothing.
  if (!file.isEmpty() || entry >= 0) emit FindingChosen(file, entry);
}

}  // namespace kalvaro
