/*
 * Shows a model's parts as a read-only grid under a header panel. ShowModelStructure converts the
 * record to rows, has the window replace its grid contents and caption, and then blocks in exec.
 * The window outlives each run, so FillRows also resets the selection and the scroll position that
 * the user left behind. Copying is delegated to InstallTableCopy when the grid is made.
 */
#include "viewer/dialogs/structure_window.h"

#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>
#include <array>

#include "library/reports.h"
#include "model/formats/model_record.h"
#include "viewer/dialogs/table_copy.h"
#include "viewer/window/object_names.h"

namespace kalvaro {
namespace {

// One width per column; the length of this array also sets the grid's column count, so a new
// column needs a width here as well as a title in MakeGrid and a cell in FillRows.
constexpr std::array<int, 3> kColumnWidths{64, 169, 327};
constexpr int kRowHeight = 24;
constexpr int kRowGripWidth = 12;

QString DefaultCaption() {
  return QStringLiteral("Model Structur by Gates (Text)");
}

QTableWidget* MakeGrid(QWidget* parent) {
  auto* grid = new QTableWidget(0, static_cast<int>(kColumnWidths.size()), parent);
  grid->setObjectName(QLatin1String(object_names::kStringGrid));
  grid->setAccessibleName(QObject::tr("Structure by gates"));
  grid->setHorizontalHeaderLabels(
      {QStringLiteral(u"N\u00B0"), QStringLiteral("Type Part"), QStringLiteral("Pins Structe")});
  for (int column = 0; column < grid->columnCount(); ++column)
    grid->setColumnWidth(column, kColumnWidths[static_cast<std::size_t>(column)]);
  grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  grid->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  grid->horizontalHeader()->setMinimumHeight(kRowHeight);
  // The row headers carry no text: they are the grips that let the user size the rows.
  grid->verticalHeader()->setDefaultSectionSize(kRowHeight);
  grid->verticalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  grid->verticalHeader()->setFixedWidth(kRowGripWidth);
  grid->setShowGrid(true);
  grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Long pin texts stay on one line and are cut off at the column's edge; the user can widen the
  // column to read more.
  grid->setWordWrap(false);
  InstallTableCopy(*grid);
  return grid;
}

// The label column reads as a fixed column, in the colour of the titles.
QTableWidgetItem* LabelCell(const QString& text, const QWidget& grid) {
  auto* cell = new QTableWidgetItem(text);
  // The brushes are copied from the grid's palette when the cell is made, so a later palette
  // change shows only after the next FillRows.
  cell->setBackground(grid.palette().button());
  cell->setForeground(grid.palette().buttonText());
  return cell;
}

}  // namespace

StructureWindow::StructureWindow(QWidget* parent) : QDialog(parent) {
  setObjectName(QLatin1String(object_names::kFormModels));
  setWindowTitle(DefaultCaption());
  panel_ = new QLabel(DefaultCaption(), this);
  panel_->setObjectName(QLatin1String(object_names::kPanel1));
  panel_->setAlignment(Qt::AlignCenter);
  panel_->setFrameStyle(QFrame::Panel | QFrame::Raised);
  panel_->setMinimumHeight(33);
  QFont bold = panel_->font();
  bold.setBold(true);
  panel_->setFont(bold);
  grid_ = MakeGrid(this);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(panel_);
  layout->addWidget(grid_);
  // Adds up what the three columns need: 12 for the grips and 64 + 169 + 327 = 560 for the
  // columns, plus the frame on both sides. With a frame of 1 this gives 574.
  int gridWidth = kRowGripWidth + 2 * grid_->frameWidth();
  for (int width : kColumnWidths)
    gridWidth += width;
  // Room for the vertical scroll bar is included from its size hint, so that its appearance does
  // not force a horizontal one at the starting size.
  resize(gridWidth + grid_->verticalScrollBar()->sizeHint().width(), 360);
}

void StructureWindow::FillRows(const std::vector<StructureRow>& rows) {
  // Removes the cells but keeps the column titles, which clear would remove too.
  grid_->clearContents();
  grid_->setRowCount(static_cast<int>(rows.size()));
  for (int r = 0; r < grid_->rowCount(); ++r) {
    const StructureRow& row = rows[static_cast<std::size_t>(r)];
    // An item with empty text is needed here, because QTableWidget shows the row number for a row
    // without a header item.
    grid_->setVerticalHeaderItem(r, new QTableWidgetItem(QString()));
    grid_->setItem(r, 0, LabelCell(QString::fromStdString(row.Label), *grid_));
    grid_->setItem(r, 1, new QTableWidgetItem(QString::fromStdString(row.KindName)));
    grid_->setItem(r, 2, new QTableWidgetItem(QString::fromStdString(row.Pins)));
  }
  // A selection kept from the previous run would make the copy command take only those cells
  // instead of the whole table.
  grid_->clearSelection();
  grid_->scrollToTop();
}

void StructureWindow::NameTab(const std::optional<QString>& tabText) {
  if (!tabText) return;
  // A tab named "Adder" gives "Model Structur by Gates: Adder", in the title bar and the panel
  // alike.
  const QString caption = QStringLiteral("Model Structur by Gates: ") + *tabText;
  setWindowTitle(caption);
  panel_->setText(caption);
}

void ShowModelStructure(StructureWindow& window, const ModelRecord* model,
                        const std::optional<QString>& tabText) {
  if (model == nullptr) return;
  // The rows are replaced even when no tab is selected; only the caption depends on tabText. Both
  // are set before exec, which returns only after the window closes.
  window.FillRows(ModelStructureRows(*model));
  window.NameTab(tabText);
  window.exec();
}

}  // namespace kalvaro
