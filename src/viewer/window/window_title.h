#pragma once

class QWidget;

namespace kalvaro {

class Document;

// The window's title is the document's caption from now on, built again whenever what is on
// show, the library's file or its modified flag changes. document must outlive window.
void FollowCaption(const Document& document, QWidget& window);

}  // namespace kalvaro
