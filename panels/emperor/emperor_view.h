// The emperor panel on the window: the emperor frame, the calendar and court column, the
// best-values and modify buttons and the troops boxes. Its text boxes are the only store of the
// values between a load and a write-back.
#pragma once

#include <QObject>

#include <array>

#include "core/save_document.h"
#include "panels/emperor/emperor_block.h"
#include "qt/editor_context.h"

class QLineEdit;
class QPushButton;
class QWidget;

namespace velmora {

class EmperorView : public QObject {
    Q_OBJECT

  public:
    EmperorView(QWidget* form, EditorContext& context);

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
};

}  // namespace velmora
