// Named queries of the debits (BORC) and payments (ODEME): new rows, receipt numbers, the rows
// the prints read and the searches of the receipt, debt and payment lists.
#pragma once

#include "rows.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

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

// A from–to pair of a search: it restricts only when both ends are given, inclusively.
template <typename T>
struct Between {
    std::optional<T> from, to;
    bool filled() const { return from.has_value() && to.has_value(); }
};

// "Makbuz Basımı": payments with their students. The name and type ranges compare as text.
struct ReceiptSearch {
    Between<qint64> studentId;   // KART.SIRA
    Between<QString> name;       // KART.ADI
    Between<QString> surname;    // KART.SOYADI
    Between<QDate> valueDate;    // ODEME.VADETAR
    Between<QDate> accountDate;  // ODEME.ISLEMTAR
    Between<QString> type;       // ODEME.ODEMETURU
    QString classPattern;        // KART.GRUBU LIKE, the user's % and _ kept
    QString bankNo;              // ODEME.BANKNO equal
};
enum class ReceiptOrder {
    Default,        // CARIKODU, ODEMETARIHI
    ByStudent,      // KART.SIRA, ODEMETARIHI
    ByValueDate,    // VADETAR
    ByAccountDate,  // ISLEMTAR
    Unordered,
};
// Opens the payments that match, each with the receipt's columns of selectReceipt() (the type's
// name as TURADI) and the payment's VADETAR, BANKNO and DEKONTNO. A payment whose type code
// matches no payment type has no receipt and is left out.
void selectReceipts(db::Query &q, const ReceiptSearch &search, ReceiptOrder order);

// The conditions the debt list and the payment list share over their students.
struct StudentListSearch {
    std::optional<qint64> number;  // KART.CARIKODU equal
    QString namePattern;           // KART.ADI LIKE, as typed
    QString surnamePattern;        // KART.SOYADI LIKE, as typed
    Between<QDate> date;           // BORC.ISLEMTAR (debts) or ODEME.ODEMETARIHI (payments)
    QString className;             // KART.GRUBU equal
    QString group;                 // KART.OZEL_KODU3 equal
};

// "Öğrenci Borç Raporu": debits of enrolled students whose type code names a payment type.
struct DebtSearch : StudentListSearch {
    QString typePattern;  // BORC.ODEMETURU LIKE the picked code
};
enum class DebtOrder {
    ByStudent,  // CARIKODU, ISLEMTAR
    ByDate,     // ISLEMTAR
    ByClass,    // GRUBU, CARIKODU
    Unordered,
};
// Columns: the debit's SIRA, KARTID, ISLEMTAR, TUTAR, PARABIRIMI, ODEMETURU, ACIKLAMA as
// BORC_ACIKLAMA, the type's name as ODEME_ADI, and the student's SIRA as OGRENCI, CARIKODU, ADI,
// SOYADI, GRUBU, OZEL_KODU3, UNVANI.
void selectDebtList(db::Query &q, const DebtSearch &search, DebtOrder order);

// "Aidat Gelirler Raporu": payments of enrolled students whose type code names a payment type.
struct PaymentSearch : StudentListSearch {
    QString type;    // ODEME.ODEMETURU equal
    QString bankNo;  // ODEME.BANKNO equal
    QString method;  // ODEME.DEKONTNO equal ("Nakit", "Çek", ...)
};
enum class PaymentOrder {
    ByStudent,  // CARIKODU, ODEMETARIHI
    ByDate,     // ODEMETARIHI
    Unordered,
};
// Columns: the payment's SIRA, KARTID, ODEMETARIHI, ISLEMTAR, TUTAR, PARABIRIMI, ODEMETURU,
// DEKONTNO, BANKNO, ACIKLAMA as ODEME_ACIKLAMA, the type's name as ODEME_ADI, and the student's
// CARIKODU, ADI, SOYADI, GRUBU, OZEL_KODU3.
void selectPaymentList(db::Query &q, const PaymentSearch &search, PaymentOrder order);

// The pickers of the screens that filter by class, group or bank: the class names of GRUPTANIM
// and the group names of KURAGRUPTANIM in alphabetical order, the banks (BANKANO, BANKAAD, SUBE) by SIRA.
QStringList classNames(db::Connection &conn);
QStringList groupNames(db::Connection &conn);
// The class tree's names (TANIMLAR.TANIM), distinct, in alphabetical order: the status screen's "Sınıfı".
QStringList classTreeNames(db::Connection &conn);
struct BankItem {
    QString number;  // BANKANO
    QString name;    // BANKAAD
    QString branch;  // SUBE
};
QList<BankItem> bankItems(db::Connection &conn);


}  // namespace ledger
