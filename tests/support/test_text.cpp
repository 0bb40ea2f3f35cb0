#include "tests/support/test_text.h"

#include <QStringList>

namespace velmora::testing {

QString Listed(const std::set<int>& offsets) {
    QStringList out;
    for (int offset : offsets) out << QString::number(offset);
    return out.join(' ');
}

QByteArray Hex(const std::vector<std::uint8_t>& bytes, int first, int count) {
    return QByteArray(reinterpret_cast<const char*>(bytes.data()) + first, count).toHex(' ');
}

}  // namespace velmora::testing
