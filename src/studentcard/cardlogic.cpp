#include "cardlogic.h"

#include "db/connection.h"
#include "db/dberror.h"
#include "db/ids.h"
#include "db/query.h"
#include "db/unitofwork.h"
#include "ledger/rules.h"
#include "ledger/students.h"
#include "session/prompt.h"
#include "session/session.h"
#include "shell/mainlogic.h"
#include "shell/recordlogic.h"

#include <QSet>

namespace studentcard {

namespace {

const QString Kart = QStringLiteral("KART");

// Columns of whole numbers that the card edits in text boxes: an empty box stores no value.
const QSet<QString> &integerColumns()
{
    static const QSet<QString> cols{QStringLiteral("CARIKODU"), QStringLiteral("YURUMEYASI"),
                                    QStringLiteral("KONUSMAYASI"), QStringLiteral("TUVEGYAS")};
    return cols;
}

}  // namespace

QString cardCaption() { return QStringLiteral("Öğrenci Kayıt Ekranı"); }
QString savedMessage() { return QStringLiteral("Öğrenci Bilgileri Kayıt Edildi"); }
QString checkMessage() { return QStringLiteral("Lütfen Tc Kimlik No, Adı, Soyadı Alanını Boş Geçmeyiniz!"); }
QString saveStudentFirstMessage() { return QStringLiteral("Önce öğrenci bilgilerini kaydediniz."); }

QStringList attendancePatterns()
{
    return {QString(), QStringLiteral("Tam Gün"), QStringLiteral("Yarım Gün (Sabah)"), QStringLiteral("Yarım Gün (Öğle)"),
            QStringLiteral("3 Tam Gün"), QStringLiteral("4 Tam Gün"), QStringLiteral("2 Tam Gün"),
            QStringLiteral("3 Yarım Gün (Öğle)"), QStringLiteral("4 Yarım Gün (Öğle)"), QStringLiteral("5 Yarım Gün (Öğle)")};
}

QStringList bloodGroups()
{
    return {QString(), QStringLiteral("Arh+"), QStringLiteral("Arh-"), QStringLiteral("Brh+"), QStringLiteral("Brh-"),
            QStringLiteral("ABrh+"), QStringLiteral("ABrh-"), QStringLiteral("0rh+"), QStringLiteral("0rh-")};
}

QStringList maritalStates() { return {QString(), QStringLiteral("EVLİ"), QStringLiteral("BEKAR")}; }

QStringList issueReasons()
{
    return {QString(), QStringLiteral("Değiştirme"), QStringLiteral("Doğum"), QStringLiteral("Kayıp"),
            QStringLiteral("Yeniden"), QStringLiteral("Yenileme")};
}

QStringList relations()
{
    return {QString(), QStringLiteral("Eşi"), QStringLiteral("Çocuğu"), QStringLiteral("Babası"), QStringLiteral("Annesi"),
            QStringLiteral("Kızı"), QStringLiteral("Oğlu"), QStringLiteral("Anneannesi"), QStringLiteral("Babannesi"),
            QStringLiteral("Büyükbabası"), QStringLiteral("Dedesi"), QStringLiteral("Kız Kardeşi"),
            QStringLiteral("Erkek Kardeşi"), QStringLiteral("Ablası"), QStringLiteral("Abisi"), QStringLiteral("Diğer")};
}

QStringList shuttleTypes() { return {QString(), QStringLiteral("Servisli"), QStringLiteral("Servissiz")}; }

QStringList interestStates() { return {QString(), QStringLiteral("Faiz İşlemesin")}; }

QString handoverScreen(Handover kind)
{
    switch (kind) {
    case Handover::Family:
        return QStringLiteral("Aile Bilgileri");
    case Handover::Debit:
        return QStringLiteral("Borç Giriş İşlemi");
    case Handover::Payment:
        return QStringLiteral("Ödeme Giriş İşlemi");
    case Handover::Accrual:
        return QStringLiteral("Borç Ödenen Faiz Tahakkuk İşlemi");
    }
    return {};
}

QString handoverFlag(Handover kind) { return kind == Handover::Family ? QString() : QStringLiteral("A4"); }

namespace {

shell::RecordTable cardTable()
{
    shell::RecordTable t;
    t.table = Kart;
    t.keyColumn = QStringLiteral("SIRA");
    t.orderBy = QStringLiteral("CARIKODU");
    t.variant = shell::RecordVariant::Card;
    t.savedMessage = savedMessage();
    // The keys of 10,000 students are read at once; the wide row of the one shown when shown.
    t.load = shell::RecordLoad::Keys;
    t.keyColumns = {QStringLiteral("KOOPID"), QStringLiteral("CARIKODU")};
    t.checkOnMove = true;
    t.condition = QStringLiteral("1 = 0");
    return t;
}

}  // namespace

StudentCardLogic::StudentCardLogic(db::Connection &conn, session::Session &s, session::Prompt &prompt)
    : shell::RecordLogic(conn, prompt, cardTable()), m_session(s)
{
}

void StudentCardLogic::show()
{
    m_nameMode = false;
    discard();
    setCondition(QStringLiteral("KOOPID = :PKOOP"), {{QStringLiteral("PKOOP"), m_session.ActiveSchoolCode}});
    if (rowCount() == 0)
        newRecord();
}

void StudentCardLogic::applyDefaults(QVariantMap &row)
{
    row.insert(QStringLiteral("GRUBU"), QStringLiteral("Seçiniz..."));
    row.insert(QStringLiteral("ISLEM"), ledger::EnrolledState);
    row.insert(QStringLiteral("KOOPID"), m_session.ActiveSchoolCode);
}

db::IdScope StudentCardLogic::idScopeFor(const QVariantMap &row) const
{
    // Students are numbered within their school.
    return db::IdScope::studentOfSchool(row.value(QStringLiteral("KOOPID")).toString());
}

QString StudentCardLogic::check(const QVariantMap &row)
{
    if (row.value(QStringLiteral("TCKIMLIKNO")).toString().trimmed().isEmpty() ||
        row.value(QStringLiteral("ADI")).toString().trimmed().isEmpty() ||
        row.value(QStringLiteral("SOYADI")).toString().trimmed().isEmpty())
        return checkMessage();
    return {};
}

QVariant StudentCardLogic::normalise(const QString &column, const QVariant &value) const
{
    if (!integerColumns().contains(column) || value.typeId() != QMetaType::QString)
        return value;
    const QString text = value.toString().trimmed();
    if (text.isEmpty())
        return QVariant();
    bool ok = false;
    const int n = text.toInt(&ok);
    return ok ? QVariant(n) : value;  // a non-number reaches the database, which refuses it clearly
}

QString StudentCardLogic::heading() const
{
    const QString name = value(QStringLiteral("ADI")).toString() + QLatin1Char(' ') + value(QStringLiteral("SOYADI")).toString();
    return name.trimmed().isEmpty() ? cardCaption() : name;
}

qint64 StudentCardLogic::currentId() const
{
    if (state() == State::Insert || currentIndex() < 0 || currentRow().isEmpty())
        return 0;
    return static_cast<qint64>(value(QStringLiteral("SIRA")).toDouble());
}

void StudentCardLogic::setNameFilter(const QString &text)
{
    const bool wasNameMode = m_nameMode;
    m_nameMode = true;
    const bool done = text.isEmpty() ? setCondition({}, {})
                                     : setCondition(ledger::studentNameCondition(), {{ledger::StudentNameParameter, text}});
    if (!done)
        m_nameMode = wasNameMode;
}

bool StudentCardLogic::goToStudent(qint64 id)
{
    if (id <= 0)
        return false;
    const QVariant wasId = currentIndex() >= 0 && state() != State::Insert ? value(QStringLiteral("SIRA")) : QVariant();
    const QVariant wasSchool = value(QStringLiteral("KOOPID"));
    // Reopens the table as it is now, then looks for the student.
    if (!setCondition(table().condition, table().params))
        return false;
    if (moveToValue(QStringLiteral("SIRA"), static_cast<double>(id)))
        return true;
    // Not in the card's table: stay on the student shown before.
    if (wasId.isValid())
        moveToValues({{QStringLiteral("SIRA"), wasId}, {QStringLiteral("KOOPID"), wasSchool}});
    return false;
}

bool StudentCardLogic::handOver(Handover kind, const QVariantMap &userRow)
{
    const QString flag = handoverFlag(kind);
    if (!shell::isPermitted(m_session, userRow, flag)) {
        prompt().message(shell::permissionDeniedMessage());
        return false;
    }
    const qint64 id = currentId();
    if (id <= 0) {
        prompt().message(saveStudentFirstMessage());
        return false;
    }
    const QString idText = QString::number(id);
    switch (kind) {
    case Handover::Family:
        m_session.CardLinkId = idText;
        break;
    case Handover::Accrual:
        m_session.PersonMobile = value(QStringLiteral("EVCEP")).toString();
        m_session.PersonName = value(QStringLiteral("ADI")).toString();
        m_session.PersonSurname = value(QStringLiteral("SOYADI")).toString();
        m_session.CurrentStudentId = idText;
        break;
    case Handover::Debit:
    case Handover::Payment:
        m_session.CurrentStudentId = idText;
        break;
    }
    return true;
}

QVariantMap StudentCardLogic::userRow()
{
    QVariantMap row;
    if (m_session.UserId.isEmpty())
        return row;
    db::Query q(connection(), QStringLiteral("SELECT * FROM PERSONEL WHERE SIRA = :PSIRA"));
    q.bind(QStringLiteral("PSIRA"), m_session.UserId.toLongLong());
    q.exec();
    if (q.next())
        for (int i = 0; i < q.columnCount(); ++i)
            row.insert(q.columnName(i), q.value(i));
    return row;
}

QList<ClassNode> StudentCardLogic::classTree()
{
    QList<ClassNode> nodes;
    db::Query q(connection(), QStringLiteral("SELECT SIRANO, TANIMNO, TANIM, ACIKLAMA, KOD FROM TANIMLAR ORDER BY SIRANO"));
    q.exec();
    while (q.next())
        nodes.append({q.value(0).toInt(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(), q.value(4).toString()});
    return nodes;
}

QStringList StudentCardLogic::groups()
{
    QStringList names;
    db::Query q(connection(), QStringLiteral("SELECT KURAAD FROM KURAGRUPTANIM ORDER BY KURAAD"));
    q.exec();
    while (q.next())
        names << q.value(0).toString();
    return names;
}

}  // namespace studentcard
