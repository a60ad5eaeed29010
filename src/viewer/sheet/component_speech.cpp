/*
 * Puts placed components into words and into order, turning pixels into grid steps by dividing by
 * zoom, which both functions raise to at least 1 so that zero never divides.
 */
#include "viewer/sheet/component_speech.h"

#include <QStringList>
#include <algorithm>
#include <numeric>

#include "model/formats/part_kinds.h"
#include "model/symbols/units.h"

namespace kalvaro {

ComponentSpeech SpeechOf(const PlacedComponent& component, std::int32_t zoom) {
  QStringList texts;
  for (const ValueText& text : component.Vars)
    if (text.Shown && !text.Text.empty()) texts << QString::fromStdString(text.Text).trimmed();
  const QString name = QString::fromStdString(component.Name);
  ComponentSpeech speech;
  speech.Name = texts.isEmpty() ? name : texts.join(QLatin1Char(' ')) + QStringLiteral(", ") + name;
  const QString kind = QString::fromStdString(PartKindName(component.KindCode)).trimmed();
  const std::int32_t step = std::max<std::int32_t>(zoom, 1);
  speech.Description = QStringLiteral("%1, at %2, %3")
                           .arg(kind)
                           .arg(component.Bounds.Left / step)
                           .arg(component.Bounds.Top / step);
  return speech;
}

std::vector<int> ReadingOrder(const std::vector<PlacedComponent>& components, std::int32_t zoom) {
  std::vector<int> order(components.size());
  std::iota(order.begin(), order.end(), 0);
  const std::int64_t row = std::max<std::int32_t>(zoom, 1);
  // At zoom 10, tops 20 and 27 both give row 2 and are ordered by their left edges, while tops 29
  // and 30 fall into rows 2 and 3 although one pixel apart.
  auto key = [&](int i) {
    const PixelRect& box = components[static_cast<std::size_t>(i)].Bounds;
    return std::pair(box.Top / row, box.Left);
  };
  // Components with equal keys keep their order on the page; the result holds their indices.
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return key(a) < key(b); });
  return order;
}

}  // namespace kalvaro
