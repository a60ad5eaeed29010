/*
 * Presents one placed component as tabbed tables: its value texts, its pins and, on demand, its
 * connections. ShowComponentDescription builds the dialog and has FillComponentDescription turn
 * the component's elements and texts into rows, before the connections are added and the window is
 * placed. Rows of the first two lists end up in AddRow, which works with one filled flag per list.
 * The tables themselves hold the data, so the row getters read it back from the cells.
 */
#include "viewer/dialogs/description_dialog.h"

#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "viewer/dialogs/barred_name.h"

namespace kalvaro {
namespace {

constexpr int kClientWidth = 396;
constexpr int kClientHeight = 300;
// The two columns take 179 + 194 = 373 of the dialog's 396 pixels, which leaves 23 for what
// surrounds the cells.
constexpr int kKeyColumnWidth = 179;
constexpr int kValueColumnWidth = 194;
// These indexes serve both for inserting the tabs and for renaming, hiding and selecting them
// later, so a tab put in front of either would make those calls hit the wrong page.
constexpr int kValueTab = 0;
constexpr int kPinTab = 1;

// Gives the single starting row real empty items, not bare cells. That row stands until AddRow
// overwrites it.
QTableWidget* MakeList(const QString& keyTitle, const QString& valueTitle, QWidget* parent) {
  auto* list = new QTableWidget(1, 2, parent);
  list->setHorizontalHeaderLabels({keyTitle, valueTitle});
  list->setColumnWidth(0, kKeyColumnWidth);
  list->setColumnWidth(1, kValueColumnWidth);
  list->verticalHeader()->hide();
  list->setEditTriggers(QAbstractItemView::NoEditTriggers);
  list->setSelectionBehavior(QAbstractItemView::SelectRows);
  list->setItem(0, 0, new QTableWidgetItem());
  list->setItem(0, 1, new QTableWidgetItem());
  return list;
}

// The first row added takes the place of the empty row the list starts with.
void AddRow(QTableWidget& list, bool& filled, const QString& key, const QString& value) {
  // With filled still false the row goes to index 0 and the count stays 1; the second call gets
  // index 1 from rowCount and inserts there, making it 2.
  int row = 0;
  if (filled) {
    row = list.rowCount();
    list.insertRow(row);
  }
  filled = true;
  // The table owns its items and deletes the one it replaces, so the starting row's empty items
  // are not leaked.
  list.setItem(row, 0, new QTableWidgetItem(key));
  list.setItem(row, 1, new QTableWidgetItem(value));
}

// Only the first "=" splits, so "R=a=b" gives "R" and "a=b", and "=5" gives an empty key. Spaces
// around the sign are kept.
std::pair<QString, QString> SplitRow(const QString& text) {
  const auto equals = text.indexOf(QLatin1Char('='));
  if (equals < 0) return {text, QString()};
  return {text.left(equals), text.mid(equals + 1)};
}

// A list that never got a row yields one pair of empty strings, not an empty vector, because its
// starting row is read like the others.
std::vector<DescriptionDialog::Row> Rows(const QTableWidget& list) {
  std::vector<DescriptionDialog::Row> rows;
  for (int row = 0; row < list.rowCount(); ++row) {
    // The table returns null for a cell without an item, and such a cell is read as empty text.
    const QTableWidgetItem* key = list.item(row, 0);
    const QTableWidgetItem* value = list.item(row, 1);
    rows.emplace_back(key ? key->text() : QString(), value ? value->text() : QString());
  }
  return rows;
}

}  // namespace

DescriptionDialog::DescriptionDialog(QWidget* parent) : QDialog(parent) {
  pages_ = new QTabWidget(this);
  values_ = MakeList(QStringLiteral("Name"), QStringLiteral("Value"), pages_);
  pins_ = MakeList(QStringLiteral("Value "), QStringLiteral("Name"), pages_);
  pages_->insertTab(kValueTab, values_, QStringLiteral("Value List"));
  pages_->insertTab(kPinTab, pins_, QStringLiteral("Pin List"));
  // The dialog opens on the pins, although their tab is the second one.
  pages_->setCurrentIndex(kPinTab);
  // The lists are named as their tabs, which the caller may rename.
  pages_->setAccessibleName(tr("Lists of the part"));
  values_->setAccessibleName(QStringLiteral("Value List"));
  pins_->setAccessibleName(QStringLiteral("Pin List"));

  auto* buttons = new QDialogButtonBox(this);
  QPushButton* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
  ok->setDefault(true);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(pages_);
  layout->addWidget(buttons);
  // A fixed size keeps the user from resizing the window; longer lists scroll inside their tables.
  setFixedSize(kClientWidth, kClientHeight);
}

void DescriptionDialog::SetCaption(const QString& caption) {
  setWindowTitle(caption);
}

// Changes the tab text and the list's accessible name together, so that a screen reader announces
// what the tab shows.
void DescriptionDialog::SetValueTabCaption(const QString& caption) {
  pages_->setTabText(kValueTab, caption);
  values_->setAccessibleName(caption);
}

void DescriptionDialog::SetPinTabCaption(const QString& caption) {
  pages_->setTabText(kPinTab, caption);
  pins_->setAccessibleName(caption);
}

void DescriptionDialog::SetValueColumnTitles(const QString& key, const QString& value) {
  values_->setHorizontalHeaderLabels({key, value});
}

void DescriptionDialog::SetPinColumnTitles(const QString& key, const QString& value) {
  pins_->setHorizontalHeaderLabels({key, value});
}

// The constructor leaves the pin tab current, so the value tab has to be selected here. The pin
// table is only hidden: rows can still be added to it and read back.
void DescriptionDialog::HidePinList() {
  pages_->setTabVisible(kPinTab, false);
  pages_->setCurrentIndex(kValueTab);
}

void DescriptionDialog::AddValueRow(const QString& text) {
  const auto [key, value] = SplitRow(text);
  AddValueRow(key, value);
}

void DescriptionDialog::AddPinRow(const QString& text) {
  const auto [key, value] = SplitRow(text);
  AddPinRow(key, value);
}

void DescriptionDialog::AddValueRow(const QString& key, const QString& value) {
  AddRow(*values_, valuesFilled_, key, value);
}

void DescriptionDialog::AddPinRow(const QString& key, const QString& value) {
  AddRow(*pins_, pinsFilled_, key, value);
}

std::vector<DescriptionDialog::Row> DescriptionDialog::ValueRows() const {
  return Rows(*values_);
}

std::vector<DescriptionDialog::Row> DescriptionDialog::PinRows() const {
  return Rows(*pins_);
}

QTabWidget* DescriptionDialog::Pages() const {
  return pages_;
}

QTableWidget* DescriptionDialog::ValueList() const {
  return values_;
}

// The table is made on the first call, even for an empty vector, and later calls append to it. It
// starts with no rows, so it needs no filled flag.
void DescriptionDialog::AddConnections(const std::vector<PinConnection>& rows) {
  if (connections_ == nullptr) {
    connections_ = new QTableWidget(0, 3, pages_);
    connections_->setHorizontalHeaderLabels({tr("Pin"), tr("Net"), tr("Connects to")});
    connections_->verticalHeader()->hide();
    connections_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    connections_->setSelectionBehavior(QAbstractItemView::SelectRows);
    connections_->horizontalHeader()->setStretchLastSection(true);
    connections_->setAccessibleName(tr("Connections"));
    pages_->addTab(connections_, tr("Connections"));
  }
  for (const PinConnection& connection : rows) {
    const int row = connections_->rowCount();
    connections_->insertRow(row);
    connections_->setItem(row, 0, new QTableWidgetItem(QString::fromStdString(connection.Pin)));
    connections_->setItem(row, 1, new QTableWidgetItem(QString::fromStdString(connection.Net)));
    connections_->setItem(row, 2, new QTableWidgetItem(QString::fromStdString(connection.Joins)));
  }
  // Fitted after the rows are in, since the width depends on their texts; the last column
  // stretches over the rest.
  connections_->resizeColumnToContents(0);
  connections_->resizeColumnToContents(1);
}

QTableWidget* DescriptionDialog::PinList() const {
  return pins_;
}

// Rows are added to whatever the dialog already holds, so a second component filled into the same
// dialog would follow the first.
void FillComponentDescription(DescriptionDialog& dialog, const PlacedComponent& component) {
  dialog.SetCaption(QStringLiteral("Description Structure [") +
                    QString::fromStdString(component.Name) + QStringLiteral("]"));
  int pin = 1;
  for (const SymbolElement& element : component.Elements) {
    // Other elements do not use up a number: pin, line, pin gives the pins 1 and 2.
    if (element.Kind != ElementKind::Pin) continue;
    const PinView view(element);
    const QString name = QString::fromStdString(view.Name());
    dialog.AddPinRow(QString::number(pin), view.NameBar() ? BarredName(name) : name);
    ++pin;
  }
  // Without a positive kind code the value list keeps its single empty row.
  if (component.KindCode <= 0) return;
  // The last text is the value drawn in red: the list leaves it out.
  const auto texts = static_cast<std::int64_t>(component.Vars.size()) - 1;
  // The count is signed on purpose: no texts gives -1 and the loop does not run, where an unsigned
  // 0 - 1 would wrap to a huge number. Three texts give 2, so j takes 0 and 1.
  for (std::int64_t j = 0; j < texts; ++j)
    dialog.AddValueRow(QString::fromStdString(component.Vars[static_cast<std::size_t>(j)].Text));
}

void ShowComponentDescription(QWidget* parent, const PlacedComponent& component,
                              const std::vector<PinConnection>& connections) {
  DescriptionDialog dialog(parent);
  FillComponentDescription(dialog, component);
  if (!connections.empty()) dialog.AddConnections(connections);
  // Uses the screen the parent is on, or the primary one without a parent. With no screen at all
  // the dialog keeps its default position.
  if (const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen()) {
    QRect frame = dialog.frameGeometry();
    // The available geometry leaves out task bars and docks, so the centre is that of the usable
    // area.
    frame.moveCenter(screen->availableGeometry().center());
    dialog.move(frame.topLeft());
  }
  dialog.exec();
}

}  // namespace kalvaro
