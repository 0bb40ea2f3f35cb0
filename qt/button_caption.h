// A button's caption that may not fit on one line: wider than the button's contents in the
// button's font, it goes on two lines, its first half (rounded up) over the rest, as a button
// that wraps its caption shows a Chinese name.
#pragma once

#include <QString>

class QPushButton;

namespace velmora {

// Sets `caption` on `button`, which has its place and font, on as many lines as it needs.
void SetWrappedCaption(QPushButton* button, const QString& caption);

}  // namespace velmora
