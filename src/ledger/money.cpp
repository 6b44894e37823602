/*
 * Writes rows into BORC, ODEME and BANKAHAREKET and reads the lists, receipts and reports made
 * from them. Single inserts go through insertRow(), while RowInserter keeps one statement for many
 * rows; both take their text from insertStatement(), which tests the column names. Readers for one
 * student use fixed SQL and return Rows. The list searches gather their optional conditions in a
 * Conditions object, whose open() appends them to a SELECT that already has a WHERE and leaves the
 * executed query on the caller's db::Query.
 */
#include "money.h"

#include "convert.h"
#include "rules.h"

#include "db/connection.h"
#include "db/dberror.h"
#include "db/query.h"

namespace ledger {

namespace {

// Each placeholder carries the name of its column, which insertRow() and RowInserter::insert()
// rely on when they bind. BORC with KARTID and TUTAR becomes INSERT INTO BORC (KARTID, TUTAR)
// VALUES (:KARTID, :TUTAR).
QString insertStatement(const QString &table, const QStringList &columns)
{
    QStringList params;
    for (const QString &c : columns) {
        requirePlainName(table, c);
        params << QLatin1Char(':') + c;
    }
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(table, columns.join(QStringLiteral(", ")), params.join(QStringLiteral(", ")));
}


QString tableName(MoneyTable table)
{
    // A new MoneyTable value needs a case here; without one the name comes back empty and the
    // INSERT names no table.
    switch (table) {
    case MoneyTable::Debit:
        return QStringLiteral("BORC");
    case MoneyTable::Payment:
        return QStringLiteral("ODEME");
    case MoneyTable::BankMovement:
        return QStringLiteral("BANKAHAREKET");
    }
    return {};
}

// A type counts when it is defined; EXISTS keeps a code defined twice from doubling rows.
Rows typedRows(db::Connection &conn, const QString &table, const QString &dateColumn, qint64 studentId)
{
    // FIRST 1 holds the name subquery to a single row, as a subquery used as a column must be,
    // even when a code is defined twice. Table and date column are put into the text itself, so
    // callers pass literals.
    db::Query q(conn, QStringLiteral("SELECT B.*, (SELECT FIRST 1 TT.ACIKLAMA FROM TURTANIM TT WHERE TT.TURAD = "
                                     "B.ODEMETURU) AS TURACIKLAMA FROM %1 B WHERE B.KARTID = :PSIRA AND "
                                     "EXISTS (SELECT 1 FROM TURTANIM TT WHERE TT.TURAD = B.ODEMETURU) ORDER BY B.%2")
                          .arg(table, dateColumn));
    q.bind(QStringLiteral("PSIRA"), studentId);
    q.exec();
    return readRows(q);
}

// The student's columns both debit reports print.
#define STUDENT_COLUMNS                                                                                        \
    "K.CARIKODU, K.ADI, K.SOYADI, K.UNVANI AS OGRETMEN, K.GRUBU, K.OZEL_KODU3, K.TCKIMLIKNO, K.ARACPLAKASI, " \
    "K.DOGUMTARIHI, K.DOGUMYERI, K.EVCEP, K.ISTEL, K.E_MAIL, K.KIRACIADSOYAD, K.EVADRESI"

// Here :PODEME takes the student's card id, although selectReceipt() uses the same name for a
// payment id. The join with TURTANIM leaves out debts whose type is not defined.
const char *const DebtListSql =
    "SELECT O.SIRA, O.ISLEMTAR, O.TUR, O.ODEMETURU, G.ACIKLAMA AS ODEME_ADI, O.TUTAR, O.PARABIRIMI, O.ORAN, O.ISLEMTUR, "
    "O.ACIKLAMA AS BORC_ACIKLAMA, " STUDENT_COLUMNS
    " FROM BORC O, TURTANIM G, KART K WHERE O.ODEMETURU = G.TURAD AND K.SIRA = :PODEME AND K.SIRA = O.KARTID "
    "ORDER BY O.ISLEMTAR, O.SIRA";

// Does not join TURTANIM, so debts of undefined types are included, with only their code in
// ODEMETURU.
const char *const NotesSql =
    "SELECT B.SIRA, B.ISLEMTAR, B.VADETAR, B.TUTAR, B.PARABIRIMI, B.ODEMETURU, B.ISLEMTUR, B.ACIKLAMA AS BORC_ACIKLAMA, "
    STUDENT_COLUMNS " FROM BORC B, KART K WHERE B.KARTID = K.SIRA AND B.KARTID = :KARTID ORDER BY B.ISLEMTAR, B.SIRA";

// promissoryNoteRows() picks this text or NotesSql for the same report, so a column added to one
// is needed in the other as well.
const char *const NotesInRangeSql =
    "SELECT B.SIRA, B.ISLEMTAR, B.VADETAR, B.TUTAR, B.PARABIRIMI, B.ODEMETURU, B.ISLEMTUR, B.ACIKLAMA AS BORC_ACIKLAMA, "
    STUDENT_COLUMNS " FROM BORC B, KART K WHERE B.KARTID = K.SIRA AND B.KARTID = :KARTID "
    "AND B.ISLEMTAR BETWEEN :ILKTARIH AND :SONTARIH ORDER BY B.ISLEMTAR, B.SIRA";

#undef STUDENT_COLUMNS

}  // namespace

void insertDebit(db::Connection &conn, const QVariantMap &columns) { insertRow(conn, QStringLiteral("BORC"), columns); }

void insertPayment(db::Connection &conn, const QVariantMap &columns) { insertRow(conn, QStringLiteral("ODEME"), columns); }

void insertRow(db::Connection &conn, const QString &table, const QVariantMap &columns)
{
    // Names and values come from the same map, so each placeholder in the text has its value.
    conn.execute(insertStatement(table, columns.keys()), columns);
}

void insertBankMovement(db::Connection &conn, const QVariantMap &columns)
{
    insertRow(conn, QStringLiteral("BANKAHAREKET"), columns);
}

// The column list is fixed for the life of the object; insert() can vary only the values.
RowInserter::RowInserter(db::Connection &conn, MoneyTable table, const QStringList &columns)
    : m_query(std::make_unique<db::Query>(conn, insertStatement(tableName(table), columns))), m_columns(columns)
{
}

// Defined here, where db::Query is a complete type, as destroying the unique_ptr requires.
RowInserter::~RowInserter() = default;

void RowInserter::insert(const QVariantMap &values)
{
    // Goes by the fixed columns and not by the keys of `values`. A column the map lacks is bound
    // to an empty QVariant, so the previous row's value is not carried over, and a key outside the
    // list is ignored.
    for (const QString &c : std::as_const(m_columns))
        m_query->bind(c, values.value(c));
    m_query->exec();
}

bool bankExists(db::Connection &conn, const QString &number)
{
    try {
        return conn.scalar(QStringLiteral("SELECT COUNT(*) FROM BANKA WHERE BANKANO = :N"), {{QStringLiteral("N"), number}})
                   .toInt() > 0;
    } catch (const db::DbError &e) {
        // A number longer than BANKANO (or with a letter outside its code page) names no bank;
        // the error escaped the grid's move off a staged line and ended the program.
        if (e.column() == QLatin1String("N") || e.isTypedValueError())
            return false;
        // Other errors go on to the caller, so that a failed read is not taken for an unknown
        // bank.
        throw;
    }
}

void setReceiptNumber(db::Connection &conn, const QVariant &paymentSira, qint64 studentId, qint64 number)
{
    // Asking for KARTID as well means that a payment id belonging to another student changes no
    // row.
    conn.execute(QStringLiteral("UPDATE ODEME SET MAKBUZNO = :N WHERE SIRA = :SIRA AND KARTID = :KARTID"),
                 {{QStringLiteral("N"), number}, {QStringLiteral("SIRA"), paymentSira}, {QStringLiteral("KARTID"), studentId}});
}

Rows debtListRows(db::Connection &conn, qint64 studentId)
{
    db::Query q(conn, QString::fromUtf8(DebtListSql));
    // A double holds whole numbers exactly up to 2^53, so the id loses nothing below that.
    q.bind(QStringLiteral("PODEME"), static_cast<double>(studentId));
    q.exec();
    return readRows(q);
}

Rows promissoryNoteRows(db::Connection &conn, qint64 studentId, const QDate &from, const QDate &to)
{
    // Both dates are needed for the range; with only one, all the student's notes are listed. The
    // range parameters are bound only in the ranged case, because NotesSql has no such
    // placeholders.
    const bool ranged = from.isValid() && to.isValid();
    db::Query q(conn, QString::fromUtf8(ranged ? NotesInRangeSql : NotesSql));
    q.bind(QStringLiteral("KARTID"), studentId);
    if (ranged) {
        q.bind(QStringLiteral("ILKTARIH"), from);
        q.bind(QStringLiteral("SONTARIH"), to);
    }
    q.exec();
    return readRows(q);
}

Rows typedDebitRows(db::Connection &conn, qint64 studentId)
{
    return typedRows(conn, QStringLiteral("BORC"), QStringLiteral("ISLEMTAR"), studentId);
}

Rows typedPaymentRows(db::Connection &conn, qint64 studentId)
{
    // Payments are ordered by the day they were paid, whereas debits go by ISLEMTAR.
    return typedRows(conn, QStringLiteral("ODEME"), QStringLiteral("ODEMETARIHI"), studentId);
}

Rows paymentsOfStudentNumber(db::Connection &conn, const QString &studentNumber)
{
    bool ok = false;
    // CARIKODU is compared as a number: " 1042 " is read as 1042, while "12a" or an empty text
    // returns no rows without asking the server.
    const qint64 number = studentNumber.trimmed().toLongLong(&ok);
    if (!ok)
        return {};
    return readRows(conn,
                    QStringLiteral("SELECT O.ODEMETARIHI, O.ODEMETURU, T.ACIKLAMA AS TURACIKLAMA, O.KDV, O.FIYATI, O.TUTAR "
                                   "FROM ODEME O JOIN TURTANIM T ON O.ODEMETURU = T.TURAD JOIN KART K ON K.SIRA = O.KARTID "
                                   "WHERE K.CARIKODU = :PCARI ORDER BY O.ODEMETARIHI, O.SIRA"),
                    {{QStringLiteral("PCARI"), number}});
}

namespace {

// What a receipt prints of its payment, its student and its type; the join with the type
// leaves a payment of an unknown type out.
const char *const ReceiptSelect =
    "SELECT O.SIRA, O.KARTID, O.ODEMETARIHI, O.ISLEMTAR, O.TUTAR, O.FIYATI, O.PARABIRIMI, O.MAKBUZNO, O.ACIKLAMA, "
    "O.ODEMETURU, K.ADI, K.SOYADI, K.KIRACIADSOYAD, K.CARIKODU, K.GRUBU, K.OZEL_KODU3, G.ACIKLAMA AS TURADI%1 "
    "FROM KART K, ODEME O, TURTANIM G WHERE O.ODEMETURU = G.TURAD AND K.SIRA = O.KARTID";

}  // namespace

void selectReceipt(db::Query &q, qint64 paymentId)
{
    // The %1 in ReceiptSelect is a slot for extra columns, left empty here and filled by
    // selectReceipts(). The text ends inside its WHERE clause, so a further condition starts with
    // AND.
    q.prepare(QString::fromUtf8(ReceiptSelect).arg(QString()) +
              QStringLiteral(" AND O.SIRA = :PODEME ORDER BY O.ODEMETARIHI"));
    q.bind(QStringLiteral("PODEME"), static_cast<double>(paymentId));
    q.exec();
}

namespace {

// The conditions of a list search, joined with AND after the list's own; each value bound
// under a name of its own.
class Conditions {
public:
    // One parameter name makes two placeholders: column K.SIRA with SIRA gives K.SIRA BETWEEN
    // :SIRA_1 AND :SIRA_2. The ends are dereferenced only after filled() has said that the range
    // is usable.
    template <typename T>
    void between(const char *column, const char *param, const Between<T> &range)
    {
        if (!range.filled())
            return;
        const QString p = QString::fromLatin1(param);
        m_where << QStringLiteral("%1 BETWEEN :%2_1 AND :%2_2").arg(QLatin1String(column), p);
        m_params.insert(p + QStringLiteral("_1"), QVariant::fromValue(*range.from));
        m_params.insert(p + QStringLiteral("_2"), QVariant::fromValue(*range.to));
    }
    // An empty value adds nothing; a LIKE pattern is taken as the user typed it.
    void compare(const char *column, const char *op, const char *param, const QString &value)
    {
        // Trimming serves this test only: a value of blanks counts as empty, but any other is
        // bound with its blanks. Column and operator become part of the SQL text and must be
        // literals.
        if (value.trimmed().isEmpty())
            return;
        m_where << QStringLiteral("%1 %2 :%3").arg(QLatin1String(column), QLatin1String(op), QLatin1String(param));
        m_params.insert(QString::fromLatin1(param), value);
    }
    void equal(const char *column, const char *param, const std::optional<qint64> &value)
    {
        // Only an unset optional is skipped; a value of 0 still makes a condition, unlike an empty
        // text in compare().
        if (!value)
            return;
        m_where << QStringLiteral("%1 = :%2").arg(QLatin1String(column), QLatin1String(param));
        m_params.insert(QString::fromLatin1(param), *value);
    }
    // The student part shared by the debt and payment lists, which differ in the date column they
    // pass. It takes the parameter names CARIKODU, ADI, SOYADI, TARIH, GRUBU and GRUP, so a
    // caller's own conditions must use others or they would overwrite these values.
    void students(const StudentListSearch &s, const char *dateColumn)
    {
        equal("K.CARIKODU", "CARIKODU", s.number);
        compare("K.ADI", "LIKE", "ADI", s.namePattern);
        compare("K.SOYADI", "LIKE", "SOYADI", s.surnamePattern);
        between(dateColumn, "TARIH", s.date);
        compare("K.GRUBU", "=", "GRUBU", s.className);
        compare("K.OZEL_KODU3", "=", "GRUP", s.group);
    }
    void enrolled()
    {
        // The condition and its parameter must be added together, and the SELECT given to open()
        // has to call the KART table K.
        m_where << enrolledCondition(QStringLiteral("K"));
        m_params.insert(EnrolledParameter, EnrolledState);
    }
    // Opens `select` with the conditions and the order on `q`.
    void open(db::Query &q, const QString &select, const QString &order) const
    {
        // `select` must already contain a WHERE with at least one condition, because each fragment
        // is attached with AND. An empty `order` leaves ORDER BY out.
        QString sql = select;
        for (const QString &w : m_where)
            sql += QStringLiteral(" AND ") + w;
        if (!order.isEmpty())
            sql += QStringLiteral(" ORDER BY ") + order;
        q.prepare(sql);
        q.bindAll(m_params);
        q.exec();
    }

private:
    QStringList m_where;
    QVariantMap m_params;
};

QStringList names(db::Connection &conn, const QString &sql)
{
    // Takes the first column of each row and keeps the order of the query.
    QStringList out;
    db::Query q(conn, sql);
    q.exec();
    while (q.next())
        out << q.value(0).toString();
    return out;
}

}  // namespace

void selectReceipts(db::Query &q, const ReceiptSearch &s, ReceiptOrder order)
{
    // Unlike the debt and payment lists, this search does not call enrolled(), so it does not
    // restrict receipts by the student's state.
    Conditions c;
    c.between("K.SIRA", "SIRA", s.studentId);
    c.between("K.ADI", "ADI", s.name);
    c.between("K.SOYADI", "SOYADI", s.surname);
    c.between("O.VADETAR", "VADETAR", s.valueDate);
    c.between("O.ISLEMTAR", "ISLEMTAR", s.accountDate);
    c.between("O.ODEMETURU", "TUR", s.type);
    c.compare("K.GRUBU", "LIKE", "GRUBU", s.classPattern);
    c.compare("O.BANKNO", "=", "BANKNO", s.bankNo);
    QString by;
    // The sorted cases end in O.SIRA, which fixes the order of receipts that are equal in the
    // other keys.
    switch (order) {
    case ReceiptOrder::Default:
        by = QStringLiteral("K.CARIKODU, O.ODEMETARIHI, O.SIRA");
        break;
    case ReceiptOrder::ByStudent:
        by = QStringLiteral("K.SIRA, O.ODEMETARIHI, O.SIRA");
        break;
    case ReceiptOrder::ByValueDate:
        by = QStringLiteral("O.VADETAR, O.SIRA");
        break;
    case ReceiptOrder::ByAccountDate:
        by = QStringLiteral("O.ISLEMTAR, O.SIRA");
        break;
    case ReceiptOrder::Unordered:
        // `by` stays empty, and open() then writes no ORDER BY.
        break;
    }
    // The extra columns go into the slot after TURADI, so the columns shared with selectReceipt()
    // keep their positions.
    c.open(q, QString::fromUtf8(ReceiptSelect).arg(QStringLiteral(", O.VADETAR, O.BANKNO, O.DEKONTNO")), by);
}

void selectDebtList(db::Query &q, const DebtSearch &s, DebtOrder order)
{
    Conditions c;
    c.enrolled();
    c.students(s, "O.ISLEMTAR");
    c.compare("O.ODEMETURU", "LIKE", "TUR", s.typePattern);
    // Indexed by the numeric value of DebtOrder, so the entries must follow the order of that enum
    // and a new value needs its text here. The last entry, an empty text, means unsorted.
    static const char *const orders[] = {"K.CARIKODU, O.ISLEMTAR, O.SIRA", "O.ISLEMTAR, K.CARIKODU, O.SIRA",
                                         "K.GRUBU, K.CARIKODU, O.ISLEMTAR, O.SIRA", ""};
    // O.KARTID > 0 keeps out the school's general expenses, which are BORC rows with KARTID 0.
    c.open(q,
           QStringLiteral("SELECT O.SIRA, O.KARTID, O.ISLEMTAR, O.TUTAR, O.PARABIRIMI, O.ODEMETURU, "
                          "O.ACIKLAMA AS BORC_ACIKLAMA, T.ACIKLAMA AS ODEME_ADI, K.SIRA AS OGRENCI, K.CARIKODU, "
                          "K.ADI, K.SOYADI, K.GRUBU, K.OZEL_KODU3, K.UNVANI FROM KART K, BORC O, TURTANIM T "
                          "WHERE K.SIRA = O.KARTID AND O.ODEMETURU = T.TURAD AND O.KARTID > 0"),
           QString::fromLatin1(orders[static_cast<int>(order)]));
}

void selectPaymentList(db::Query &q, const PaymentSearch &s, PaymentOrder order)
{
    Conditions c;
    c.enrolled();
    c.students(s, "O.ODEMETARIHI");
    c.compare("O.ODEMETURU", "=", "TUR", s.type);
    c.compare("O.BANKNO", "=", "BANKNO", s.bankNo);
    c.compare("O.DEKONTNO", "=", "DEKONTNO", s.method);
    // The same scheme with PaymentOrder as the index, but with three entries: there is no order by
    // class here.
    static const char *const orders[] = {"K.CARIKODU, O.ODEMETARIHI, O.SIRA", "O.ODEMETARIHI, K.CARIKODU, O.SIRA", ""};
    c.open(q,
           QStringLiteral("SELECT O.SIRA, O.KARTID, O.ODEMETARIHI, O.ISLEMTAR, O.TUTAR, O.PARABIRIMI, O.ODEMETURU, "
                          "O.DEKONTNO, O.BANKNO, O.ACIKLAMA AS ODEME_ACIKLAMA, T.ACIKLAMA AS ODEME_ADI, K.CARIKODU, "
                          "K.ADI, K.SOYADI, K.GRUBU, K.OZEL_KODU3 FROM KART K, ODEME O, TURTANIM T "
                          "WHERE K.SIRA = O.KARTID AND T.TURAD = O.ODEMETURU AND O.KARTID > 0"),
           QString::fromLatin1(orders[static_cast<int>(order)]));
}

QStringList classNames(db::Connection &conn)
{
    return names(conn, QStringLiteral("SELECT GRUPAD FROM GRUPTANIM ORDER BY GRUPAD"));
}

QStringList groupNames(db::Connection &conn)
{
    return names(conn, QStringLiteral("SELECT KURAAD FROM KURAGRUPTANIM ORDER BY KURAAD"));
}

QStringList classTreeNames(db::Connection &conn)
{
    // A TANIM stored on several rows is listed once.
    return names(conn, QStringLiteral("SELECT DISTINCT TANIM FROM TANIMLAR ORDER BY TANIM"));
}

QList<BankItem> bankItems(db::Connection &conn)
{
    QList<BankItem> out;
    // The columns fill BankItem by position, so their order here must match the order of its
    // fields.
    db::Query q(conn, QStringLiteral("SELECT BANKANO, BANKAAD, SUBE FROM BANKA ORDER BY SIRA"));
    q.exec();
    while (q.next())
        out << BankItem{q.value(0).toString(), q.value(1).toString(), q.value(2).toString()};
    return out;
}

}  // namespace ledger
