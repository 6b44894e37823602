// Named queries of the debits (BORC) and payments (ODEME): new rows, receipt numbers and the
// rows the prints read.
#pragma once

#include "rows.h"

#include <QStringList>
#include <memory>

namespace db {
class Connection;
class Query;
}  // namespace db

namespace ledger {

// Inserts one BORC (ODEME) row with these columns; the names are this program's own, checked to
// be plain column names, and every value is bound.
void insertDebit(db::Connection &conn, const QVariantMap &columns);
void insertPayment(db::Connection &conn, const QVariantMap &columns);

// BANKAHAREKET.ISLEMTIPI of money paid into an account.
inline const QString BankDepositKind = QStringLiteral("Giriş");

// Inserts one bank movement (BANKAHAREKET) with these columns, as insertDebit does.
void insertBankMovement(db::Connection &conn, const QVariantMap &columns);

// The money tables a bulk run writes into.
enum class MoneyTable { Debit, Payment, BankMovement };  // BORC, ODEME, BANKAHAREKET

// Many rows of one money table with the same columns through one prepared statement: a bulk run
// of thousands of rows prepares its insert once. Columns missing from a row are written NULL.
class RowInserter {
public:
    RowInserter(db::Connection &conn, MoneyTable table, const QStringList &columns);
    ~RowInserter();
    RowInserter(const RowInserter &) = delete;
    RowInserter &operator=(const RowInserter &) = delete;
    void insert(const QVariantMap &values);

private:
    std::unique_ptr<db::Query> m_query;
    QStringList m_columns;
};

// A bank account as the drop-downs show it.
struct BankAccount {
    QString number;  // BANKANO
    QString name;    // BANKAAD
    QString branch;  // SUBE
};
// Every bank card, by BANKANO.
QList<BankAccount> bankAccounts(db::Connection &conn);
// Whether a bank card has this number.
bool bankExists(db::Connection &conn, const QString &number);

// Stores the receipt number of the payment `paymentSira` of the account `studentId` (0 for the
// general rows, which number their SIRA apart, so SIRA alone may name a row of either).
void setReceiptNumber(db::Connection &conn, const QVariant &paymentSira, qint64 studentId, qint64 number);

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
