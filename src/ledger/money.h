// Named queries of a student's debits (BORC) and payments (ODEME) as prints read them.
#pragma once

#include "rows.h"

namespace db {
class Connection;
class Query;
}  // namespace db

namespace ledger {

// The student's debit rows whose payment type is defined, by ISLEMTAR, whole, each with the
// type's name as TURACIKLAMA.
Rows typedDebitRows(db::Connection &conn, qint64 studentId);
// The student's payment rows whose payment type is defined, by ODEMETARIHI, whole, each with the
// type's name as TURACIKLAMA.
Rows typedPaymentRows(db::Connection &conn, qint64 studentId);

// "Borç Listesi": the student's debit rows whose type code names a payment type, by date, each
// with the student's columns. A debit's own ACIKLAMA comes as BORC_ACIKLAMA, the type's as
// ODEME_ADI, the student's UNVANI as OGRETMEN.
Rows debtListRows(db::Connection &conn, qint64 studentId);

// "Senet Bas": every debit row of the student, or only those dated from `from` to `to` (both
// included) when both are dates, by date, each with the student's columns.
Rows promissoryNoteRows(db::Connection &conn, qint64 studentId, const QDate &from, const QDate &to);

// Opens on `q` the receipt of the payment `paymentId`: the payment with its student's names,
// number, class and parent and its type's name as TURADI. A payment whose type code matches no
// payment type has no receipt, as the join leaves it out.
void selectReceipt(db::Query &q, qint64 paymentId);

}  // namespace ledger
