// What an edit box needs of a screen's current row: read a column, write a column.
#pragma once

#include <QString>
#include <QVariant>

namespace shell {

class RowSource {
public:
    virtual ~RowSource() = default;
    virtual QVariant value(const QString &column) const = 0;
    // Writing puts the row into edit mode.
    virtual void setValue(const QString &column, const QVariant &value) = 0;
    // The most characters a text column takes, so an editor stops there; 0 when none is known.
    virtual int textLength(const QString &column) const
    {
        (void)column;
        return 0;
    }
};

}  // namespace shell
