// The round-trip rows (round_trip.h) as the _data rows of a Qt Test.
#pragma once

#include <QString>
#include <QTest>

#include "tests/support/round_trip.h"

namespace velmora::testing {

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

}  // namespace velmora::testing
