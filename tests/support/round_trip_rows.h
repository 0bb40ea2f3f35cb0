// The rows of a round-trip test over a roster's field table: for each field of one record, the
// text a load shows, a new text, and the bytes of the record that writing it changes.
#pragma once

#include <QString>
#include <QTest>

#include <set>

namespace velmora::testing {

template <typename Box>
struct RoundTrip {
    const char* name;
    Box box;
    const char* shown;
    const char* typed;
    int first, count;  // the bytes of the record writing `typed` changes
};

// The _data rows of a test over `rows`: columns box (as an int), shown, typed, first and count.
template <typename Rows>
void AddRoundTripRows(const Rows& rows) {
    QTest::addColumn<int>("box");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("count");
    for (const auto& row : rows) {
        QTest::newRow(row.name) << static_cast<int>(row.box) << QString::fromUtf8(row.shown)
                                << QString::fromUtf8(row.typed) << row.first << row.count;
    }
}

// The check that `rows` name every row of the field table `fields` once.
template <typename Rows, typename Fields>
void CheckRoundTripCovers(const Rows& rows, const Fields& fields) {
    std::set<int> boxes;
    for (const auto& row : rows) boxes.insert(static_cast<int>(row.box));
    QCOMPARE(std::size(rows), fields.size());
    for (const auto& field : fields) QVERIFY(boxes.count(static_cast<int>(field.box)));
}

}  // namespace velmora::testing
