#include "qt/fixed_drop_down.h"

#include <QComboBox>
#include <QLineEdit>

#include "qt/editor_context.h"

namespace velmora {
namespace {

// Set while the box holds text the player typed after the last selection.
constexpr char kTyped[] = "velmoraTypedSinceSelection";

void MarkTyped(QComboBox* box, bool typed) {
    box->setProperty(kTyped, typed);
}

}  // namespace

void MakeFixedDropDown(QComboBox* box, std::span<const std::string_view> entries,
                       std::function<void(int position)> chosen) {
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    for (std::string_view entry : entries) box->addItem(FromUtf8(entry));
    QLineEdit* edit = box->lineEdit();
    // When the line edit's editing finishes, on Enter and on focus-out alike, QComboBox selects the
    // entry whose text was typed; its default inline completer turns the start of an entry into
    // that entry's text. Neither may choose here.
    box->setCompleter(nullptr);
    QObject::disconnect(edit, &QLineEdit::editingFinished, box, nullptr);
    QObject::connect(edit, &QLineEdit::textEdited, box, [box] { MarkTyped(box, true); });
    QObject::connect(box, &QComboBox::activated, box, [box, chosen](int position) {
        MarkTyped(box, false);
        if (chosen) chosen(position);
    });
}

void ShowEntry(QComboBox* box, int position) {
    box->setCurrentIndex(position);
    MarkTyped(box, false);
}

int SelectedEntry(const QComboBox* box) {
    return box->property(kTyped).toBool() ? -1 : box->currentIndex();
}

}  // namespace velmora
