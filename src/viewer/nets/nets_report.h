#pragma once

#include <QDialog>
#include <QString>
#include <cstddef>
#include <vector>

#include "model/nets/page_nets.h"

class QLabel;
class QPushButton;
class QTableWidget;

namespace kalvaro {

// The nets report: one row per net of the page on show (its name, its pins, its count of
// wires), then the unconnected pins and the wire ends that meet nothing. A window of its own
// that stays open beside the sheet and follows the page on show; its rows copy as text with
// Ctrl+C, and "Copy All" copies the whole report as lines. Enter or a double-click on a net's
// row asks for it to be highlighted.
class NetsReport final : public QDialog {
  Q_OBJECT

 public:
  explicit NetsReport(QWidget* parent = nullptr);

  // Rewrites every row for the page of model (its name without the extension) at zoom.
  void Fill(const QString& model, const PageNets& nets,
            const std::vector<PlacedComponent>& components, std::int32_t zoom);
  // The report as lines, as `model nets` prints it.
  const QString& Text() const { return text_; }
  QTableWidget* Table() const { return table_; }

 signals:
  void NetChosen(std::size_t net);

 private:
  void AddRow(const QString& name, const QString& pins, const QString& wires);

  QLabel* heading_;
  QTableWidget* table_;
  QPushButton* copy_;
  QString text_;
  std::size_t netRows_ = 0;
};

}  // namespace kalvaro
