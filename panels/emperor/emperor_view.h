// The emperor panel on the window: the emperor frame, the calendar and court column, the
// best-values and modify buttons and the troops boxes. What the player types, numbers and names,
// goes into the document, which holds it until a write-back.
#pragma once

#include "core/save_document.h"
#include "panels/emperor/emperor_boxes.h"
#include "qt/box_edge.h"
#include "qt/editor_context.h"
#include "qt/wiring.h"

class QPushButton;
class QWidget;

namespace velmora {

class EmperorView {
  public:
    // `document` is the window's loaded save; it must outlive the view.
    EmperorView(QWidget* form, EditorContext& context, SaveDocument& document);
    EmperorView(const EmperorView&) = delete;
    EmperorView& operator=(const EmperorView&) = delete;

    // Shows the head and the troops as far as the load of the document read them, field by field;
    // every other box is emptied and disabled (before any load showed a value, it keeps its
    // initial text). "最佳值" and "修改" work only when the load placed the troops.
    void ShowLoaded();

  private:
    EditorContext& context_;
    EmperorBoxes<QtBoxEdge> boxes_;
    QPushButton* bestValues_ = nullptr;
    QPushButton* modify_ = nullptr;
    // Last, so that it goes first: no reaction runs on a view being destroyed.
    Wiring wiring_;
};

}  // namespace velmora
