#include "shell/editor_font.h"

#include <QStringList>

namespace velmora {

QFont EditorFont(qreal pointSize) {
    const QString family = QStringLiteral("宋体");
    if (QFont::substitutes(family).isEmpty()) {
        QFont::insertSubstitutions(
            family, {QStringLiteral("SimSun"), QStringLiteral("NSimSun"),
                     QStringLiteral("Noto Serif CJK SC"), QStringLiteral("AR PL UMing CN")});
    }
    QFont font(family);
    font.setPointSizeF(pointSize);
    return font;
}

}  // namespace velmora
