// The editable grid of "Borç Girişi" over DebitEntryLogic: the visible columns in order, then
// the hidden ones; editing a cell of another row moves there first (posting the row left).
#pragma once

#include "charges/debit/entrymodel.h"

namespace charges::debit {

class DebitEntryLogic;

class DebitTableModel : public charges::debit::EntryTableModel {
    Q_OBJECT
public:
    explicit DebitTableModel(DebitEntryLogic &logic, QObject *parent = nullptr);
    static const QList<Column> &columnList();
    // Grid index of the cell bound to `name` ("Ay" is OZELKOD, "Ödeme Adı" ODEMEAD), or -1.
    static int columnOf(const QString &name) { return columnIn(columnList(), name); }
};

}  // namespace charges::debit
