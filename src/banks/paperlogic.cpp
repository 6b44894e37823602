/*
 * Finds, starts, stores, deletes and prints the cheque or note rows that belong to one payment of
 * a student. open() has to come first: it parses the payment's date, student and row id from the
 * session, and it creates the record the other methods work on. The student and link it keeps also
 * select the rows to print and, with the date, fill a new paper. save() and printRows() bring BAG
 * to the payment's link before the row is posted, and save() hands the amount back to the session.
 */
#include "paperlogic.h"

#include "banklogic.h"
#include "db/connection.h"
#include "db/query.h"
#include "session/prompt.h"
#include "session/session.h"

namespace banks {

namespace {

// Text made of blanks counts as blank too, so save() refuses a note number of spaces just like a
// missing one.
bool isBlank(const QVariant &v) { return v.isNull() || v.toString().trimmed().isEmpty(); }

// COALESCE lets a NULL BAG count as 0, so rows without any link are found under bag 0.
shell::RecordTable paperTable(qint64 student, const QString &kind, qint64 bag)
{
    shell::RecordTable t;
    t.table = QStringLiteral("CEKSENET");
    t.condition = QStringLiteral("KARTID = :PKART AND ISLEMAD = :PKIND AND COALESCE(BAG, 0) = :PBAG");
    t.params = {{QStringLiteral("PKART"), student}, {QStringLiteral("PKIND"), kind}, {QStringLiteral("PBAG"), bag}};
    return t;
}

}  // namespace

// The text is data as well as a caption: it is stored in ISLEMAD and compared in the queries here,
// so changing it would hide the rows already stored.
QString paperKindName(PaperKind kind)
{
    return kind == PaperKind::Cheque ? QStringLiteral("Çek İşlemi") : QStringLiteral("Senet İşlemi");
}

const QStringList &chequeBankNames()
{
    // Static, so the reference handed out stays valid after the return.
    static const QStringList names = {
        QStringLiteral("T.C. Ziraat Bankası A.Ş."),
        QStringLiteral("Türkiye Halk Bankası A.Ş."),
        QStringLiteral("Türkiye Vakıflar Bankası T.A.O. "),
        QStringLiteral("Adabank A.Ş. "),
        QStringLiteral("Akbank T.A.Ş. "),
        QStringLiteral("Alternatif Bank A.Ş. "),
        QStringLiteral("Anadolubank A.Ş. "),
        QStringLiteral("Şekerbank T.A.Ş. "),
        QStringLiteral("Tekstil Bankası A.Ş. "),
        QStringLiteral("Turkish Bank A.Ş. "),
        QStringLiteral("Türk Ekonomi Bankası A.Ş. "),
        QStringLiteral("Türkiye Garanti Bankası A.Ş. "),
        QStringLiteral("Türkiye İş Bankası A.Ş. "),
        QStringLiteral("Yapı ve Kredi Bankası A.Ş. "),
        QStringLiteral("Birleşik Fon Bankası A.Ş."),
        QStringLiteral("Arap Türk Bankası A.Ş. "),
        QStringLiteral("Citibank A.Ş. "),
        QStringLiteral("Denizbank A.Ş. "),
        QStringLiteral("Deutsche Bank A.Ş. "),
        QStringLiteral("Eurobank Tekfen A.Ş. "),
        QStringLiteral("Finans Bank A.Ş. "),
        QStringLiteral("Fortis Bank A.Ş. "),
        QStringLiteral("HSBC Bank A.Ş. "),
        QStringLiteral("ING Bank A.Ş. "),
        QStringLiteral("Millennium Bank A.Ş. "),
        QStringLiteral("Turkland Bank A.Ş. "),
        QStringLiteral("İller Bankası "),
        QStringLiteral("Türk Eximbank "),
        QStringLiteral("Türkiye Kalkınma Bankası A.Ş. "),
    };
    return names;
}

QList<QVariantMap> paperPrintRows(db::Connection &conn, const QString &schoolCode, qint64 studentId, PaperKind kind,
                                  qint64 link)
{
    QList<QVariantMap> out;
    // DOGYER comes from a subquery, so a school without a KOOPERATIF row leaves it NULL and the
    // paper still prints. The join to KART is an inner one: a paper whose student card is gone
    // drops out.
    db::Query q(conn, QStringLiteral("SELECT C.*, K.ADRESI AS OGRENCIADRESI, K.TCKIMLIKNO AS OGRENCITCKIMLIKNO, "
                                     "(SELECT FIRST 1 DOGYER FROM KOOPERATIF WHERE BLGLKODU = :PKOOP) AS DOGYER "
                                     "FROM CEKSENET C JOIN KART K ON K.SIRA = C.KARTID "
                                     "WHERE C.KARTID = :PKART AND C.ISLEMAD = :PKIND AND COALESCE(C.BAG, 0) = :PBAG "
                                     "ORDER BY C.SIRA"));
    bool ok = false;
    const double school = schoolCode.toDouble(&ok);
    // A school code that is not a number is bound as NULL, which equals no BLGLKODU, so DOGYER
    // stays empty instead of being looked up for school 0.
    q.bind(QStringLiteral("PKOOP"), ok ? QVariant(school) : QVariant());
    q.bind(QStringLiteral("PKART"), studentId);
    q.bind(QStringLiteral("PKIND"), paperKindName(kind));
    q.bind(QStringLiteral("PBAG"), link);
    q.exec();
    while (q.next()) {
        QVariantMap row;
        for (int i = 0; i < q.columnCount(); ++i)
            row.insert(q.columnName(i), q.value(i));
        out << row;
    }
    return out;
}

// The connection, prompt and session are kept as references and must outlive this object. The
// record waits for open(), because its condition needs the student and the link.
PaperLogic::PaperLogic(db::Connection &conn, session::Prompt &prompt, session::Session &session, PaperKind kind)
    : m_conn(conn), m_prompt(prompt), m_session(session), m_kind(kind)
{
}

PaperLogic::~PaperLogic() = default;

bool PaperLogic::open()
{
    const QDate date = parsePaymentDate(m_session.PaymentDateText);
    if (!date.isValid()) {
        m_prompt.error(QStringLiteral("Ödeme tarihi geçerli bir tarih değil: \"%1\"").arg(m_session.PaymentDateText));
        return false;
    }
    bool ok = false;
    m_student = m_session.CurrentStudentId.trimmed().toLongLong(&ok);
    if (!ok) {
        m_prompt.error(QStringLiteral("Öğrenci numarası geçerli değil: \"%1\"").arg(m_session.CurrentStudentId));
        return false;
    }
    m_date = date;
    // An unreadable or negative row id becomes 0: "42" gives 42, while "abc" and "-5" both give 0.
    m_link = m_session.PaymentRowId.trimmed().toLongLong(&ok);
    if (!ok || m_link < 0)
        m_link = 0;

    const QString kind = paperKindName(m_kind);
    m_record = std::make_unique<shell::RecordLogic>(m_conn, m_prompt, paperTable(m_student, kind, m_link));
    m_record->open(false);
    // The payment's own papers come first, and rows under BAG 0 are looked for when it has none.
    // m_link keeps the payment's id even if the old rows are taken, which is how save() later sees
    // that BAG has to change.
    if (m_record->rowCount() == 0 && m_link != 0) {
        // A paper an older database stored without its payment.
        auto legacy = std::make_unique<shell::RecordLogic>(m_conn, m_prompt, paperTable(m_student, kind, 0));
        legacy->open(false);
        if (legacy->rowCount() > 0)
            m_record = std::move(legacy);
    }
    if (m_record->rowCount() > 0) {
        m_record->first();
        return true;
    }
    startNew();
    return true;
}

// The new paper is an edit in progress and reaches the table when save() or printRows() posts it.
// The date and link are those open() parsed, but the amount and names are read from the session
// now, so a paper started after remove() shows an amount that an earlier save() put there.
void PaperLogic::startNew()
{
    const QString kind = paperKindName(m_kind);
    m_record->newRecord();
    auto set = [this](const char *column, const QVariant &v) { m_record->setValue(QString::fromLatin1(column), v); };
    set("TARIHI", m_date);
    if (m_kind == PaperKind::Note)
        set("DUZENLENMETARIHI", m_date);
    set("KARTID", m_student);
    set("BAG", m_link);
    set("ISLEMAD", kind);
    set("ISLEMTIPI", m_session.OperationKind);
    set("BIRIMI", QStringLiteral("TL"));
    set("ODEMEAD", m_session.PaymentName);
    set("ADSOYAD", m_session.PersonName + QLatin1Char(' ') + m_session.PersonSurname);
    set("TUTAR", m_session.PaymentAmount);
}

// Before open() has made a record this is an invalid QVariant, which reads as 0 when converted to
// a number.
QVariant PaperLogic::value(const QString &column) const { return m_record ? m_record->value(column) : QVariant(); }

void PaperLogic::setValue(const QString &column, const QVariant &value)
{
    if (m_record)
        m_record->setValue(column, value);
}

bool PaperLogic::save()
{
    if (!m_record)
        return false;
    // Stands before the checks, so a refused save still returns the amount; an empty TUTAR returns
    // 0.
    m_session.setPaymentAmount(value(QStringLiteral("TUTAR")).toDouble());
    if (m_kind == PaperKind::Cheque && isBlank(value(QStringLiteral("BANKANO")))) {
        m_prompt.message(NoBankMessage);
        return false;
    }
    if (m_kind == PaperKind::Note && isBlank(value(QStringLiteral("CEKSENETNO")))) {
        m_prompt.message(NoNoteNumberMessage);
        return false;
    }
    // Writing BAG back to itself opens an edit on an unchanged row, so the post below has
    // something to store. Without a current row there is nothing to write to.
    if (!m_record->isEditing()) {
        if (m_record->currentIndex() < 0)
            return false;
        // Posted again even when unchanged, as the save of an entry screen does.
        m_record->setValue(QStringLiteral("BAG"), value(QStringLiteral("BAG")));
    }
    // With link 42, an old paper holding BAG 0 is stored with BAG 42. A link of 0 names no
    // payment, so BAG is then left alone.
    if (m_link != 0 && value(QStringLiteral("BAG")).toLongLong() != m_link)
        m_record->setValue(QStringLiteral("BAG"), m_link);
    return m_record->save();
}

bool PaperLogic::remove()
{
    if (!m_record)
        return false;
    // Earlier work is committed on its own, so a delete that does not go through cannot take it
    // back.
    m_conn.commit();
    if (!m_record->deleteRecord())
        return false;
    m_conn.commit();
    // The dialog stays open: on no row at all it would show nothing and store nothing.
    if (m_record->rowCount() == 0)
        startNew();
    else if (m_record->currentIndex() < 0)
        m_record->first();
    return true;
}

QList<QVariantMap> PaperLogic::printRows()
{
    QList<QVariantMap> out;
    if (!m_record)
        return out;
    if (m_record->isEditing() || m_record->currentIndex() >= 0) {
        // The print query selects by m_link, so an old paper still at BAG 0 would be missing from
        // the printout without this.
        if (m_link != 0 && value(QStringLiteral("BAG")).toLongLong() != m_link)
            m_record->setValue(QStringLiteral("BAG"), m_link);
        // Asked again because the relinking above may itself have opened the edit.
        if (m_record->isEditing() && !m_record->save())
            return out;
    }
    m_conn.commit();
    // Returns the payment's papers of this kind, not just the current row.
    return paperPrintRows(m_conn, m_session.ActiveSchoolCode, m_student, m_kind, m_link);
}

// Drops the open edit; a row that printRows() has stored stays stored.
void PaperLogic::cancel()
{
    if (m_record)
        m_record->discard();
}

}  // namespace banks
