#include "qt/editor_font.h"

#include <QStringList>

namespace velmora {

QFont EditorFont() {
    const QString family = QStringLiteral("宋体");
    if (QFont::substitutes(family).isEmpty()) {
        QFont::insertSubstitutions(
            family, {QStringLiteral("SimSun"), QStringLiteral("NSimSun"),
                     QStringLiteral("Noto Serif CJK SC"), QStringLiteral("AR PL UMing CN")});
    }
    QFont font(family);
    font.setPointSizeF(10.5);
    return font;
}

}  // namespace velmora
