// Kinds of the values the database layer reads, as the exports and the reports treat them.
#pragma once

#include <QVariant>

namespace db {

// A number type (int, double, ...): printed by number patterns, kept as a number by exports.
inline bool isNumeric(const QVariant &value)
{
    switch (value.metaType().id()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return true;
    default:
        return false;
    }
}

}  // namespace db
