// The editable grid of "Ödeme Girişi" over PaymentEntryLogic: the visible columns in order, then
// the hidden ones; editing a cell of another row moves there first (posting the row left).
#pragma once

#include "charges/debit/entrymodel.h"

namespace charges::payment {

class PaymentEntryLogic;

class PaymentTableModel : public charges::debit::EntryTableModel {
    Q_OBJECT
public:
    // The caption-less cell of the document button, bound to no column.
    static inline const QString DocumentColumn = QStringLiteral("#BELGE");

    explicit PaymentTableModel(PaymentEntryLogic &logic, QObject *parent = nullptr);
    static const QList<Column> &columnList();
    // Grid index of the cell bound to `name` ("Ay" is OZELKOD, "Ödeme Adı" ODEMEAD), or -1.
    static int columnOf(const QString &name) { return columnIn(columnList(), name); }
};

}  // namespace charges::payment
