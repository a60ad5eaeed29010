#pragma once

#include <string>

namespace kalvaro {

enum class BookPaper { A4, A3, Letter };

// Auto: the title and the contents on upright sheets, each model's pages turned to landscape
// when its drawing is wider than tall, so that the drawing gets the paper's long side.
enum class BookOrientation { Auto, Portrait, Landscape };

struct BookOptions {
  BookPaper Paper = BookPaper::A4;
  BookOrientation Orientation = BookOrientation::Auto;
  std::string Date;  // shown on the title page; today's date (2026-12-15) when empty
};

}  // namespace kalvaro
