#pragma once

#include <QDialog>
#include <QString>
#include <utility>
#include <vector>

#include "model/nets/net_text.h"
#include "model/symbols/page_records.h"

class QTableWidget;
class QTabWidget;

namespace kalvaro {

// The details dialog: two tabs, "Value List" and "Pin List", each a two-column list of
// key and value, and an "OK" button. Made for one showing. Each list starts with one empty
// row, which the first row added replaces.
class DescriptionDialog final : public QDialog {
  Q_OBJECT

 public:
  using Row = std::pair<QString, QString>;

  explicit DescriptionDialog(QWidget* parent = nullptr);

  void SetCaption(const QString& caption);
  void SetValueTabCaption(const QString& caption);
  void SetPinTabCaption(const QString& caption);
  void SetValueColumnTitles(const QString& key, const QString& value);
  void SetPinColumnTitles(const QString& key, const QString& value);
  // For lists that have no pins: the dialog then shows the values alone.
  void HidePinList();

  // A row given as one text: before its first "=" is the key, after it the value; a text
  // without "=" is a key with an empty value.
  void AddValueRow(const QString& text);
  void AddPinRow(const QString& text);
  void AddValueRow(const QString& key, const QString& value);
  void AddPinRow(const QString& key, const QString& value);

  // A third tab, "Connections", after the two lists: for each pin its net and the pins of the
  // page it joins.
  void AddConnections(const std::vector<PinConnection>& rows);

  std::vector<Row> ValueRows() const;
  std::vector<Row> PinRows() const;

  QTabWidget* Pages() const;
  QTableWidget* ValueList() const;
  QTableWidget* PinList() const;
  // nullptr until AddConnections.
  QTableWidget* ConnectionList() const { return connections_; }

 private:
  QTabWidget* pages_;
  QTableWidget* values_;
  QTableWidget* pins_;
  QTableWidget* connections_ = nullptr;
  bool valuesFilled_ = false;
  bool pinsFilled_ = false;
};

// Fills the dialog with a component's description: the caption names it, the pins are
// numbered from 1 in element order with their names, and a part lists its value texts but
// the last one (the value shown in red on the sheet).
void FillComponentDescription(DescriptionDialog& dialog, const PlacedComponent& component);

// Shows that description modally, centred on the screen, with the pins' connections when
// there are any.
void ShowComponentDescription(QWidget* parent, const PlacedComponent& component,
                              const std::vector<PinConnection>& connections = {});

}  // namespace kalvaro
