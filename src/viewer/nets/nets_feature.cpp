/*
 * Turns mouse and keyboard input on the sheet into nets of the page on show and tells them in the
 * status panel, the overlay and the report. The event filter looks a position up as a hit; Point
 * changes the panel's text alone, while a change of the lit net goes through Highlight. pointed_,
 * menuHit_ and cursorPin_ hold what was found on one page, so they are dropped when that page is
 * replaced or emptied.
 */
#include "viewer/nets/nets_feature.h"

#include <QAccessible>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QStatusBar>

#include "library/document.h"
#include "model/nets/component_pins.h"
#include "model/nets/net_text.h"
#include "viewer/nets/net_overlay.h"
#include "viewer/nets/nets_report.h"
#include "viewer/sheet/sheet_view.h"

namespace kalvaro {
namespace {

// How near the pointer must come to a wire or a pin to point at it, in view pixels.
constexpr std::int64_t kReach = 4;
constexpr int kPanelWidth = 240;

QString Text(const std::string& text) {
  return QString::fromStdString(text);
}

// "amp.mod" and "amp.MOD" both give "amp"; a name with another ending stays whole.
QString ModelName(const std::string& file) {
  QString name = Text(file);
  if (name.endsWith(QLatin1String(".mod"), Qt::CaseInsensitive)) name.chop(4);
  return name;
}

}  // namespace

NetsFeature::NetsFeature(Document& document, SheetView& sheet, QMainWindow& window)
    : document_(document),
      sheet_(sheet),
      panel_(new QLabel(window.statusBar())),
      overlay_(new NetOverlay(document, sheet)),
      report_(std::make_unique<NetsReport>(&window)) {
  panel_->setObjectName(QStringLiteral("NetPanel"));
  panel_->setMinimumWidth(kPanelWidth);
  panel_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  panel_->setAccessibleDescription(tr("The net under the pointer or highlighted"));
  window.statusBar()->addWidget(panel_);
  sheet.installEventFilter(this);
  QMenu* popup = sheet.PopupMenu();
  popup->addSeparator();
  QAction* highlight = popup->addAction(tr("Highlight Net"));
  // A menu opened by the keyboard, or away from a wire or pin, leaves menuHit_ empty; HighlightNet
  // then chooses by the keyboard cursor or the last pointed hit.
  connect(highlight, &QAction::triggered, this, [this] {
    if (menuHit_)
      HighlightHit(menuHit_);
    else
      HighlightNet();
  });
  connect(report_.get(), &NetsReport::NetChosen, this, [this](std::size_t net) { Highlight(net); });
  // pointed_ must be emptied before Highlight, which ends in StatusText: that reads pointed_ first
  // and would look up the old page's pin among the new page's components.
  for (auto replaced : {&Document::PageReplaced, &Document::PageEmptied})
    connect(&document, replaced, this, [this] {
      pointed_.reset();
      menuHit_.reset();
      cursorPin_.reset();
      Highlight(std::nullopt);
    });
  connect(&document, &Document::PageChanged, this, &NetsFeature::FollowPage);
}

NetsFeature::~NetsFeature() = default;

std::optional<std::size_t> NetsFeature::Highlighted() const {
  return overlay_->Net();
}

std::optional<NetHit> NetsFeature::HitAtView(const QPoint& position) const {
  const Page& page = document_.CurrentPage();
  // View pixels plus the scroll offsets are sheet pixels: x 100 with the view scrolled by 250
  // looks at 350. The sum is made in 64 bits.
  const SheetPoint at{std::int64_t{position.x()} + page.State.ScrollX,
                      std::int64_t{position.y()} + page.State.ScrollY};
  return document_.Nets().HitAt(at, kReach);
}

// What is pointed at goes before the highlighted net, which is named again once pointed_ is empty.
// The text is empty for no net or for an index past the page's nets.
QString NetsFeature::StatusText() const {
  const NetLookup& lookup = document_.Nets();
  const PageNets& nets = lookup.Nets();
  std::optional<std::size_t> net = Highlighted();
  if (pointed_) {
    net = pointed_->Net;
    if (!net && pointed_->Pin)
      return tr("%1: not connected")
          .arg(Text(PinText(*pointed_->Pin, document_.CurrentPage().Data.Components)));
  }
  if (!net || *net >= nets.Nets.size()) return {};
  return Text(DescribeNet(nets.Nets[*net]));
}

void NetsFeature::Tell(const QString& text) {
  // Mouse moves along one net give the same text again; stopping here keeps a screen reader from
  // being told of each one.
  if (panel_->text() == text) return;
  panel_->setText(text);
  if (!QAccessible::isActive()) return;
  QAccessibleEvent event(panel_, QAccessible::NameChanged);
  QAccessible::updateAccessibility(&event);
}

void NetsFeature::Point(const std::optional<NetHit>& hit) {
  pointed_ = hit;
  Tell(StatusText());
}

void NetsFeature::HighlightHit(const std::optional<NetHit>& hit) {
  // Forgetting the stepped pin makes the next keyboard highlight begin at the part's first pin
  // again. A hit without a net puts the highlight out, as no hit does.
  cursorPin_.reset();
  Highlight(hit ? hit->Net : std::nullopt);
}

void NetsFeature::Highlight(std::optional<std::size_t> net) {
  // An index past the page's nets counts as none, so the overlay is not given a net that the page
  // lacks.
  if (net && *net >= document_.Nets().Nets().Nets.size()) net.reset();
  overlay_->SetNet(net);
  Tell(StatusText());
}

void NetsFeature::HighlightNet() {
  const int cursor = sheet_.KeyboardCursor();
  // A keyboard cursor on a component wins over the pointer; a negative value means there is none.
  if (cursor >= 0) {
    HighlightCursorPin(static_cast<std::size_t>(cursor));
  } else if (pointed_ && pointed_->Net) {
    HighlightHit(pointed_);
  } else {
    Tell(tr("No net at the pointer or the keyboard cursor"));
  }
}

// Each use steps to the next pin of the part that is on a net, round to its first again.
void NetsFeature::HighlightCursorPin(std::size_t component) {
  const auto& components = document_.CurrentPage().Data.Components;
  if (component >= components.size()) return;
  const NetLookup& lookup = document_.Nets();
  const std::size_t count = components[component].Pins.size();
  // Starting from the last pin makes the first step land on pin 0. In a part of 4 pins with pin 2
  // highlighted last, the loop tries 3, 0, 1 and then 2 itself, so a sole connected pin is found
  // again. Without pins the loop does not run and last is not used.
  const std::size_t last =
      cursorPin_ && cursorPin_->Component == component ? cursorPin_->Pin : count - 1;
  for (std::size_t step = 1; step <= count; ++step) {
    const std::size_t pin = (last + step) % count;
    const std::optional<std::size_t> net = lookup.NetOfPin(component, pin);
    if (!net) continue;
    // Left in place, the pointed hit would be what StatusText names, not the net just lit.
    pointed_.reset();
    Highlight(net);
    const PlacedComponent& part = components[component];
    cursorPin_ = NetPin{component, pin, ComponentReference(part), PinName(part, part.Pins[pin])};
    Tell(StatusText() + QStringLiteral(" (%1)").arg(Text(PinText(*cursorPin_, components))));
    return;
  }
  Tell(tr("%1 has no pin on a net").arg(Text(components[component].Name)));
}

void NetsFeature::ShowNetsReport() {
  // Filled before it is shown, because FollowPage passes over a hidden report.
  report_->Fill(ModelName(document_.CurrentModelName()), document_.Nets().Nets(),
                document_.CurrentPage().Data.Components, document_.CurrentPage().Zoom);
  report_->show();
  report_->raise();
  report_->activateWindow();
}

// The report follows the page on show; a zoom step keeps the nets and their numbers.
void NetsFeature::FollowPage() {
  if (report_->isVisible())
    report_->Fill(ModelName(document_.CurrentModelName()), document_.Nets().Nets(),
                  document_.CurrentPage().Data.Components, document_.CurrentPage().Zoom);
  // The lit net can keep its index while its lines move on the view, and SetNet repaints nothing
  // for an unchanged index.
  overlay_->update();
}

bool NetsFeature::eventFilter(QObject* watched, QEvent* event) {
  if (watched != &sheet_) return QObject::eventFilter(watched, event);
  // With another tool chosen, moves and clicks neither name nor light nets; leaving the sheet, its
  // menu and Esc are handled with any tool.
  const bool pointer = sheet_.Tool() == PointerTool::Default;
  switch (event->type()) {
    case QEvent::MouseMove:
      if (pointer) Point(HitAtView(static_cast<QMouseEvent*>(event)->position().toPoint()));
      break;
    case QEvent::Leave:
      Point(std::nullopt);
      break;
    case QEvent::MouseButtonPress: {
      const auto* mouse = static_cast<QMouseEvent*>(event);
      if (pointer && mouse->button() == Qt::LeftButton)
        HighlightHit(HitAtView(mouse->position().toPoint()));
      break;
    }
    case QEvent::ContextMenu: {
      const auto* menu = static_cast<QContextMenuEvent*>(event);
      menuHit_.reset();
      if (menu->reason() != QContextMenuEvent::Keyboard) menuHit_ = HitAtView(menu->pos());
      break;
    }
    case QEvent::KeyPress:
      if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        cursorPin_.reset();
        Highlight(std::nullopt);
      }
      break;
    default:
      break;
  }
  // The base class returns false, so the sheet still gets the event and does its own work with it.
  return QObject::eventFilter(watched, event);
}

}  // namespace kalvaro
