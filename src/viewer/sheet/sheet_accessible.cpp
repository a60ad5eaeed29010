/*
 * Presents the sheet to assistive technology as a canvas whose children are the page's components.
 * Qt calls MakeSheetAccessible for a SheetView; the SheetAccessible it returns makes a
 * ComponentAccessible for an index when first asked and keeps its id. Neither stores page data:
 * each answer is read from the SheetView at that moment, so a new page needs no rebuilding here.
 * Actions go the other way, into the view's own cursor, open and menu methods. TellCursor and
 * TellPageChanged send the events that make a client ask again.
 */
#include "viewer/sheet/sheet_accessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>
#include <QWidget>
#include <QWindow>
#include <vector>

#include "model/symbols/sub_model_components.h"
#include "viewer/sheet/component_speech.h"
#include "viewer/sheet/sheet_view.h"

namespace kalvaro {
namespace {

// One component of the page on show, by its index. It reads the page when asked, so after
// another page came it speaks of the new page's component at that index, or is no longer
// valid when the new page has fewer.
class ComponentAccessible final : public QAccessibleInterface, public QAccessibleActionInterface {
 public:
  ComponentAccessible(SheetView* sheet, int index) : sheet_(sheet), index_(index) {}

  // The pointer is tested first because it turns null when the view is destroyed. Methods that
  // read the component ask this before they call Component().
  bool isValid() const override {
    return sheet_ != nullptr &&
           static_cast<std::size_t>(index_) < sheet_->ShownPage().Data.Components.size();
  }
  // No QObject stands behind a component, so an event about one names the sheet and a child index,
  // as TellCursor does.
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return sheet_ ? sheet_->window()->windowHandle() : nullptr; }
  QAccessibleInterface* parent() const override {
    return QAccessible::queryAccessibleInterface(sheet_);
  }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  void setText(QAccessible::Text, const QString&) override {}

  QString text(QAccessible::Text t) const override {
    if (!isValid()) return {};
    const ComponentSpeech speech = SpeechOf(Component(), sheet_->ShownPage().Zoom);
    if (t == QAccessible::Name) return speech.Name;
    if (t == QAccessible::Description) return speech.Description;
    return {};
  }

  QRect rect() const override {
    if (!isValid()) return {};
    const QRect area = sheet_->ComponentRect(index_);
    // ComponentRect is relative to the view, while clients expect screen coordinates. The box is
    // not clipped, so a component scrolled away gets a place outside the view.
    return QRect(sheet_->mapToGlobal(area.topLeft()), area.size());
  }

  // A sub-model leads to its page, as a link does; any other part is a picture.
  QAccessible::Role role() const override {
    if (!isValid()) return QAccessible::Graphic;
    const std::int32_t kind = Component().KindCode;
    return kind == kSubModelKindCode || kind == kSubModelInstanceKindCode ? QAccessible::Link
                                                                          : QAccessible::Graphic;
  }

  QAccessible::State state() const override {
    QAccessible::State state;
    state.focusable = true;
    if (!isValid()) {
      state.invalid = true;
      return state;
    }
    // Both tests are needed: the view keeps its cursor when it loses the focus, and the component
    // must not claim the focus then.
    state.focused = sheet_->hasFocus() && sheet_->KeyboardCursor() == index_;
    // A component that is partly in view does not count as offscreen.
    state.offscreen = !sheet_->rect().intersects(sheet_->ComponentRect(index_));
    return state;
  }

  void* interface_cast(QAccessible::InterfaceType type) override {
    // The cast matters because the result is a void pointer: the action interface is the second
    // base, and its address differs from that of the object.
    return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                : nullptr;
  }

  QStringList actionNames() const override {
    return {pressAction(), setFocusAction(), showMenuAction()};
  }
  // These must match SheetView::keyPressEvent, where Return opens the cursor's component and
  // Shift+F10 its menu. Setting the focus has no key of its own.
  QStringList keyBindingsForAction(const QString& name) const override {
    if (name == pressAction()) return {QStringLiteral("Return")};
    if (name == showMenuAction()) return {QStringLiteral("Shift+F10")};
    return {};
  }
  void doAction(const QString& name) override {
    if (!isValid()) return;
    // Focus comes before the cursor, and not with a Tab reason, for which the view's focusInEvent
    // resets the cursor to -1. These two steps are also all that the set-focus action needs.
    sheet_->setFocus(Qt::OtherFocusReason);
    sheet_->SetKeyboardCursor(index_);
    if (name == pressAction()) sheet_->OpenComponent(index_);
    if (name == showMenuAction()) sheet_->OpenMenuAtCursor();
  }

 private:
  // Call only while isValid() holds; the index is not checked here.
  const PlacedComponent& Component() const {
    return sheet_->ShownPage().Data.Components[static_cast<std::size_t>(index_)];
  }

  QPointer<SheetView> sheet_;
  int index_;
};

// The sheet: its components come first among its children, then its scroll bars.
class SheetAccessible final : public QAccessibleWidget {
 public:
  explicit SheetAccessible(SheetView* sheet) : QAccessibleWidget(sheet, QAccessible::Canvas) {}
  ~SheetAccessible() override {
    // The parts belong to this object. With no QObject behind them, Qt has nothing whose end would
    // remove them from its cache.
    for (const QAccessible::Id id : children_)
      QAccessible::deleteAccessibleInterface(id);
  }

  QString text(QAccessible::Text t) const override {
    // A name set on the widget wins; the page's name only fills in for an empty one.
    if (t == QAccessible::Name && Sheet()->accessibleName().isEmpty()) return Sheet()->PageName();
    if (t == QAccessible::Description && Sheet()->accessibleDescription().isEmpty())
      return SheetView::tr(
          "Tab and Shift+Tab step through the parts, Enter opens one, Shift+F10 opens the menu, "
          "Ctrl+Tab leaves the page");
    return QAccessibleWidget::text(t);
  }

  int childCount() const override { return Parts() + QAccessibleWidget::childCount(); }

  QAccessibleInterface* child(int index) const override {
    if (index < 0) return nullptr;
    // Indexes past the parts go on into the widget's own children: with 43 parts, index 43 is the
    // widget's child 0.
    if (index >= Parts()) return QAccessibleWidget::child(index - Parts());
    // Fills every gap up to the index, so that entry i stands for component i: asking an empty
    // list for child 5 makes parts 0 to 5. After a shorter page came, the surplus entries stay and
    // serve again when a longer one is shown.
    while (children_.size() <= static_cast<std::size_t>(index)) {
      auto* part = new ComponentAccessible(Sheet(), static_cast<int>(children_.size()));
      children_.push_back(QAccessible::registerAccessibleInterface(part));
    }
    return QAccessible::accessibleInterface(children_[static_cast<std::size_t>(index)]);
  }

  int indexOfChild(const QAccessibleInterface* child) const override {
    const QAccessible::Id id = QAccessible::uniqueId(const_cast<QAccessibleInterface*>(child));
    // Stops at the page's part count, so a surplus entry left from a longer page is not reported
    // as a child.
    for (std::size_t i = 0; i < children_.size() && static_cast<int>(i) < Parts(); ++i)
      if (children_[i] == id) return static_cast<int>(i);
    const int widget = QAccessibleWidget::indexOfChild(child);
    // Not found must stay -1: with 43 parts, adding them would give 42, the last component.
    return widget < 0 ? -1 : Parts() + widget;
  }

  QAccessibleInterface* focusChild() const override {
    const int cursor = Sheet()->KeyboardCursor();
    // A cursor of -1 means the sheet itself, which the base class answers for.
    if (Sheet()->hasFocus() && cursor >= 0) return child(cursor);
    return QAccessibleWidget::focusChild();
  }

 private:
  SheetView* Sheet() const { return static_cast<SheetView*>(widget()); }
  int Parts() const { return static_cast<int>(Sheet()->ShownPage().Data.Components.size()); }

  // Ids in component order, mutable because the const child() adds to them.
  mutable std::vector<QAccessible::Id> children_;
};

QAccessibleInterface* MakeSheetAccessible(const QString& className, QObject* object) {
  // Qt asks with the class names of an object's ancestry in turn; null leaves the object to other
  // factories.
  if (className != QLatin1String(SheetView::staticMetaObject.className())) return nullptr;
  auto* sheet = qobject_cast<SheetView*>(object);
  return sheet != nullptr ? new SheetAccessible(sheet) : nullptr;
}

}  // namespace

void InstallSheetAccessible() {
  // Each SheetView's constructor calls this; the static's initialiser runs once, so the factory is
  // installed once.
  static const bool installed = [] {
    QAccessible::installFactory(MakeSheetAccessible);
    return true;
  }();
  (void)installed;
}

void TellCursor(SheetView& sheet, int index) {
  if (!QAccessible::isActive()) return;
  QAccessibleEvent event(&sheet, QAccessible::Focus);
  // The component index serves as child index because SheetAccessible puts the parts first.
  // Without it the event is about the sheet.
  if (index >= 0) event.setChild(index);
  QAccessible::updateAccessibility(&event);
}

void TellPageChanged(SheetView& sheet) {
  if (!QAccessible::isActive()) return;
  // The sheet's name holds the model and part count, so it changes with the page; the reorder
  // event then tells clients that the child indexes stand for other components.
  QAccessibleEvent named(&sheet, QAccessible::NameChanged);
  QAccessible::updateAccessibility(&named);
  QAccessibleEvent reordered(&sheet, QAccessible::ObjectReorder);
  QAccessible::updateAccessibility(&reordered);
}

}  // namespace kalvaro
