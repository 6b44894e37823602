// The accrual's tables: statement rows (TAHAKKUK) and the status rows (DURUM) of each student.
#pragma once

#include "rows.h"

#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <memory>
#include <optional>

namespace db {
class Connection;
}

namespace ledger {

// What a statement row's ISLEMTUR says it is.
inline const QString DebitKind = QStringLiteral("Borç");
inline const QString PaymentKind = QStringLiteral("Ödenen");
inline const QString InterestKind = QStringLiteral("Gecikme Faizi");

// The order a statement is read, printed and balanced in; SIRAKOD last keeps rows that tie on
// the rest in the order written.
QString statementOrder(const QString &alias = {});

// Deletes the statement and status rows of every student, or of the student `only`.
void deleteAccrual(db::Connection &conn, std::optional<qint64> only = std::nullopt);
// Deletes every statement row, status rows kept. Returns the rows deleted.
qint64 deleteStatements(db::Connection &conn);

// Writes statement and status rows with prepared statements, numbering them from the largest
// existing SIRAKOD and SIRA (read once: the caller keeps every other writer out).
class StatementWriter {
public:
    explicit StatementWriter(db::Connection &conn);
    ~StatementWriter();
    StatementWriter(const StatementWriter &) = delete;
    StatementWriter &operator=(const StatementWriter &) = delete;

    void write(const TahakkukRow &row);
    void write(const DurumRow &row);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

// The running balance: the student's statement rows in statement order get the running total of
// BORC - ODENEN + FAIZ in KALAN. One unit of work.
void updateRunningBalance(db::Connection &conn, qint64 studentId);

// The student's statement rows whose payment type is defined, whole, in statement order.
Rows statementRows(db::Connection &conn, qint64 studentId);

// The status rows (DURUM, every column, "TAHAKKUK TARIHI" among them) of every student or of the
// student `only`, by KARTID and then SIRA: a student's latest row is its last.
Rows statusRows(db::Connection &conn, std::optional<qint64> only = std::nullopt);
// The student's latest status row; empty before the first accrual.
QVariantMap statusRow(db::Connection &conn, qint64 studentId);

// The school-wide search over the statement rows joined to their cards. An empty field adds no
// condition; the dates count only when both are filled; "user" is a LIKE pattern taken as typed.
struct StatementSearch {
    QDate from, to;     // TAHAKKUK.ISLEMTARIHI between
    QString studentNo;  // KART.CARIKODU, a whole number
    QString teacher;    // KART.UNVANI
    QString name;       // KART.ADI
    QString surname;    // KART.SOYADI
    QString month;      // TAHAKKUK.AY
    QString className;  // KART.GRUBU
    QString method;     // TAHAKKUK.ISLEMADI
    QString group;      // KART.OZEL_KODU3
    QString user;       // TAHAKKUK.KULLANICI LIKE
    QString currency;   // TAHAKKUK.PARABIRIMI
    QString state;      // KART.ISLEM
    QString kind;       // TAHAKKUK.ISLEMTUR
    QString typeName;   // TAHAKKUK.ODEMEAD
    std::optional<qint64> studentId;  // TAHAKKUK.KARTID: one student's account window
    // With studentNo, CARIKODU from studentNo to this (both whole numbers) instead of equal.
    QString studentNoTo;
    QString typeCode;   // TAHAKKUK.ODEMETURU
    // The teacher, names and state as LIKE patterns, taken as typed, instead of equal.
    bool patterns = false;
};
enum class StatementSort {
    Written,    // the order the rows were written in
    ByStudent,  // CARIKODU, ISLEMTARIHI, ISLEMTUR
    ByDate,     // ISLEMTARIHI, CARIKODU, ISLEMTUR
    ByUser,     // KULLANICI, ISLEMTARIHI, CARIKODU
    Statement,  // the statement order (statementOrder())
};
// A select for a grid that reads in chunks: the statement without ORDER BY, its order (ending in
// the unique SIRAKOD, so chunks follow one another) and the bound values. Columns: SIRAKOD,
// KARTID, AY, ISLEMTUR, ISLEMTARIHI, ODEMEAD, ISLEMADI, TUTAR, BORC, ODENEN, FAIZ, PARABIRIMI,
// KULLANICI, ODEMETURU, ODEMETIPI, ACIKLAMA of the row and CARIKODU, ADI, SOYADI, UNVANI, GRUBU, OZEL_KODU3, ISLEM of its card.
struct StatementSelect {
    QString select;
    QString orderBy;
    QVariantMap params;
    // Where there are many rows: the same columns for the rows of given keys (keyColumn), "%1"
    // taking the list of bound keys. A grid reads its chunks by these once it has the order's
    // keys. Empty where a sort per chunk costs little.
    QString byKeys;
    QString keyColumn;
    // Where an index gives the order's first column: those values in order, and the select
    // narrowed to the rows at most :LEADBOUND in it, so the first rows are read unsorted by the
    // rest (shell::ChunkedQuery::setLead). Empty for the other orders.
    QString leadValues;
    QString leadBounded;
};
// Nothing, with `error` set, when the student number is not a whole number.
std::optional<StatementSelect> statementSearch(const StatementSearch &search, StatementSort sort,
                                               QString *error = nullptr);

// The search's conditions alone, over TAHAKKUK as D and KART as K: " WHERE ..." (empty when
// nothing restricts) and the values bound. Nothing, with `error` set, as statementSearch().
struct StatementConditions {
    QString where;
    QVariantMap params;
    // The same conditions apart: those on the statement rows (D.) and those on the cards (K.),
    // for a select that sums the rows before it joins the cards.
    QStringList lineConditions, cardConditions;
};
std::optional<StatementConditions> statementConditions(const StatementSearch &search, QString *error = nullptr);

}  // namespace ledger
