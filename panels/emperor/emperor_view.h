// The emperor panel on the window: the emperor frame, the calendar and court column, the
// best-values and modify buttons and the troops boxes. What the player types, numbers and names,
// goes into the document, which holds it until a write-back.
#pragma once

#include <array>

#include "core/save_document.h"
#include "panels/emperor/emperor_block.h"
#include "qt/editor_context.h"
#include "qt/wiring.h"

class QLineEdit;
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
    void ApplyEmperorBestValues();
    void WriteEmperor();
    // A name box changed: its text goes into the document, the stored text when it shows that.
    void EditName(EmperorBox box);
    // True when the name box `box` shows the name as the file stores it. The window's text round
    // trip turns bytes that are not GBK into "?", so the box's text converted would differ.
    bool ShowsStoredName(EmperorBox box) const;
    // The text of every box, GB2312.
    EmperorInput Input() const;
    void Show(const EmperorTexts& texts);
    QLineEdit* Box(EmperorBox box) const;

    EditorContext& context_;
    SaveDocument& document_;
    std::array<QLineEdit*, kEmperorBoxCount> boxes_{};
    QPushButton* bestValues_ = nullptr;
    QPushButton* modify_ = nullptr;
    // Whether a load has shown a value yet: until then the boxes keep their initial texts.
    bool filled_ = false;
    // Last, so that it goes first: no reaction runs on a view being destroyed.
    Wiring wiring_;
};

}  // namespace velmora
