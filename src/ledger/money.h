// Named queries of the debits (BORC) and payments (ODEME): new rows, receipt numbers and the
// rows the prints read.
#pragma once

#include "rows.h"

namespace db {
class Connection;
class Query;
}  // namespace db

namespace ledger {

// Inserts one BORC (ODEME) row with these columns; the names are this program's own, checked to
// be plain column names, and every value is bound.
void insertDebit(db::Connection &conn, const QVariantMap &columns);
void insertPayment(db::Connection &conn, const QVariantMap &columns);

// Stores the receipt number of the payment `paymentSira` of the account `studentId` (0 for the
// general rows, which number their SIRA apart, so SIRA alone may name a row of either).
void setReceiptNumber(db::Connection &conn, const QVariant &paymentSira, qint64 studentId, qint64 number);

// The student's debit rows whose payment type is defined, by ISLEMTAR, whole, each with the
// type's name as TURACIKLAMA.
Rows typedDebitRows(db::Connection &conn, qint64 studentId);
// The student's payment rows whose payment type is defined, by ODEMETARIHI, whole, each with the
// type's name as TURACIKLAMA.
Rows typedPaymentRows(db::Connection &conn, qint64 studentId);

// The payments of every card with the student number `studentNumber` (KART.CARIKODU) whose type
// is defined, by ODEMETARIHI: ODEMETARIHI, ODEMETURU, the type's name TURACIKLAMA, KDV, FIYATI,
// TUTAR. A number that is not a whole number has none.
Rows paymentsOfStudentNumber(db::Connection &conn, const QString &studentNumber);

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
