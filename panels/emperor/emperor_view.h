// The emperor panel on the window: the emperor frame, the calendar and court column, the
// best-values and modify buttons and the troops boxes. Its text boxes are the only store of the
// values between a load and a write-back.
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
    EmperorView(QWidget* form, EditorContext& context);
    EmperorView(const EmperorView&) = delete;
    EmperorView& operator=(const EmperorView&) = delete;

    // Shows the head and the troops as far as the load of `document` read them, field by field;
    // the boxes after the first field it could not read keep their texts. Keeps the names' bytes
    // for the write-back.
    void ShowLoaded(const SaveDocument& document);

  private:
    void SetTabOrder();
    void ApplyEmperorBestValues();
    void WriteEmperor();
    void Show(const EmperorTexts& texts);
    QLineEdit* Box(EmperorBox box) const;

    EditorContext& context_;
    std::array<QLineEdit*, kEmperorBoxCount> boxes_{};
    StoredName loadedEraName_;
    StoredName loadedEmperorName_;
    // Last, so that it goes first: no reaction runs on a view being destroyed.
    Wiring wiring_;
};

}  // namespace velmora
