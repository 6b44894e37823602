// The student drop-down of the invoice screens: every student by number, with "Öğr No", "Adı",
// "Soyadı" and "Veli Ad Soyad", filtered as the user types.
#pragma once

#include "ledger/rows.h"

#include <QString>

class QWidget;

namespace invoices {

// A value as the drop-downs show it: whole numbers without decimals, dates as day.month.year.
QString shownValue(const QVariant &v);

// Opens the drop-down over `students` (as ledger::studentPickList gives them), filtered by
// `filter`; the index of the chosen student, or -1 when none was chosen.
int pickStudent(const ledger::Rows &students, QWidget *parent, const QString &filter = {});

}  // namespace invoices
