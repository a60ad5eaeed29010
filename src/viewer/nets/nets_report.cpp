/*
 * Shows the nets of a page as a table and keeps the same report as text for the clipboard. Fill
 * rewrites both from one set of nets, writing the nets first, then the unconnected pins, then the
 * dangling wire ends. That order lets a row number stand for a net's index, with netRows_ marking
 * where the nets end. Activating a net's row sends its index out through NetChosen.
 */
#include "viewer/nets/nets_report.h"

#include <QClipboard>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "model/nets/net_text.h"
#include "viewer/dialogs/table_copy.h"

namespace kalvaro {
namespace {

QString Words(const std::string& text) {
  return QString::fromStdString(text);
}

// Rows pick whole lines; Enter on one chooses it as a double-click does.
class NetTable final : public QTableWidget {
 public:
  using QTableWidget::QTableWidget;

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    // Returning without the base class leaves the key event accepted, so it does not go on to the
    // dialog, where Enter would press the default button.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && currentRow() >= 0) {
      emit cellActivated(currentRow(), 0);
      return;
    }
    QTableWidget::keyPressEvent(event);
  }
};

}  // namespace

NetsReport::NetsReport(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("NetsReport"));
  setWindowTitle(tr("Nets"));
  auto* layout = new QVBoxLayout(this);
  heading_ = new QLabel(this);
  layout->addWidget(heading_);
  table_ = new NetTable(0, 3, this);
  table_->setObjectName(QStringLiteral("NetsTable"));
  table_->setAccessibleName(tr("Nets of the page"));
  table_->setHorizontalHeaderLabels({tr("Net"), tr("Pins"), tr("Wires")});
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  table_->verticalHeader()->hide();
  // The list of pins can grow long, so its column takes the width left over.
  table_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
  InstallTableCopy(*table_);
  layout->addWidget(table_, 1);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
  copy_ = buttons->addButton(tr("Copy All"), QDialogButtonBox::ActionRole);
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
  connect(copy_, &QPushButton::clicked, this,
          [this] { QGuiApplication::clipboard()->setText(text_); });
  connect(table_, &QTableWidget::cellActivated, this, [this](int row, int) {
    // With 5 nets and 2 unconnected pins, rows 0 to 4 send their number and rows 5 and 6 send
    // nothing.
    if (row >= 0 && static_cast<std::size_t>(row) < netRows_)
      emit NetChosen(static_cast<std::size_t>(row));
  });
  connect(table_, &QTableWidget::cellDoubleClicked, table_, &QTableWidget::cellActivated);
  resize(560, 420);
}

// Appends at the end, so the order of calls is the order of rows; the table owns the items given
// to it.
void NetsReport::AddRow(const QString& name, const QString& pins, const QString& wires) {
  const int row = table_->rowCount();
  table_->insertRow(row);
  table_->setItem(row, 0, new QTableWidgetItem(name));
  table_->setItem(row, 1, new QTableWidgetItem(pins));
  table_->setItem(row, 2, new QTableWidgetItem(wires));
}

// zoom must not be zero: positions of wire ends are divided by it, so an end at 240 on the sheet
// reads 120 at zoom 2. Wires are numbered from 1 in the text, though their indices start at 0.
void NetsReport::Fill(const QString& model, const PageNets& nets,
                      const std::vector<PlacedComponent>& components, std::int32_t zoom) {
  setWindowTitle(tr("Nets of %1").arg(model));
  heading_->setText(tr("%1: %2 nets, %3 unconnected pins, %4 dangling wire ends")
                        .arg(model)
                        .arg(nets.Nets.size())
                        .arg(nets.UnconnectedPins.size())
                        .arg(nets.DanglingEnds.size()));
  table_->setRowCount(0);
  netRows_ = nets.Nets.size();
  for (const Net& net : nets.Nets)
    AddRow(Words(net.Name) + (net.IsBus ? tr(" (bus)") : QString()),
           Words(PinList(net.Pins, components)), QString::number(WireCount(net)));
  for (const NetPin& pin : nets.UnconnectedPins)
    AddRow(tr("(unconnected pin)"), Words(PinText(pin, components)), QString());
  for (const DanglingEnd& end : nets.DanglingEnds)
    AddRow(tr("(dangling wire end)"),
           tr("wire %1 at %2, %3").arg(end.Wire + 1).arg(end.At.X / zoom).arg(end.At.Y / zoom),
           QString());
  // Made from the same nets as the rows, so "Copy All" gives the page that the table shows.
  text_ = Words(NetsText(nets, components, zoom));
  table_->resizeColumnToContents(0);
}

}  // namespace kalvaro
