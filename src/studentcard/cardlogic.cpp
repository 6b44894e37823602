/*
 * Runs the student card over table KART with a list of keys (m_keys), the full row of the current
 * key (m_row) and a working copy (m_edit) used while a card is edited or new. setValue() fills the
 * copy, post() writes it, and reload() rebuilds the list, drops the copy and returns to browsing.
 * Moving, filtering and jumping to a student go through postPending() first and stop when the
 * pending card is refused. show() comes first, because it reads the column names from which post()
 * builds its statements.
 */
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
    // A function-local static is built on the first call and then shared, so normalise() can look
    // a column up on each edit without rebuilding the set.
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
    // The blank first entry stands for no choice, as in the other lists below that open with
    // QString().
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
    // Reached only by a value outside the enumerators. Without a default label the compiler can
    // warn when a new Handover kind has no screen name here.
    return {};
}

QString handoverFlag(Handover kind) { return kind == Handover::Family ? QString() : QStringLiteral("A4"); }

StudentCardLogic::StudentCardLogic(db::Connection &conn, session::Session &s, session::Prompt &prompt)
    : m_conn(conn), m_session(s), m_prompt(prompt)
{
}

// Fills m_columns once per object. The list decides which columns newRecord() prepares and which
// post() writes, so a value set under a name that is not in it stays in m_edit and does not reach
// the SQL.
void StudentCardLogic::readColumns()
{
    if (!m_columns.isEmpty())
        return;
    // FIRST 0 yields no rows; the query serves only to describe the table's columns.
    db::Query q(m_conn, QStringLiteral("SELECT FIRST 0 * FROM KART"));
    for (int i = 0; i < q.columnCount(); ++i)
        m_columns << q.columnName(i);
}

// Starts on the active school's cards with the name filter off, and opens a new card when the
// school has none. The reload drops an edit in progress without posting it.
void StudentCardLogic::show()
{
    readColumns();
    m_nameMode = false;
    m_nameText.clear();
    reload(nullptr);
    if (m_keys.isEmpty())
        newRecord();
}

// Rebuilds m_keys and makes one card current: the one named by `keep`, else the first, else none
// (-1). Unposted edits are lost here, so callers that care post them beforehand. `keep` must not
// point into m_keys, which is cleared before it is read.
void StudentCardLogic::reload(const Key *keep)
{
    QString sql = QStringLiteral("SELECT SIRA, KOOPID, CARIKODU FROM KART");
    QVariantMap params;
    if (!m_nameMode) {
        sql += QStringLiteral(" WHERE KOOPID = :PKOOP");
        params.insert(QStringLiteral("PKOOP"), m_session.ActiveSchoolCode);
    } else if (!m_nameText.isEmpty()) {
        // Name mode has no school condition, so it lists matching cards of every school; with an
        // empty text no condition is added and all cards are listed.
        sql += QStringLiteral(" WHERE ") + ledger::studentNameCondition();
        params.insert(ledger::StudentNameParameter, m_nameText);
    }
    sql += QStringLiteral(" ORDER BY CARIKODU");
    m_keys.clear();
    try {
        db::Query q(m_conn, sql);
        q.bindAll(params);
        q.exec();
        while (q.next())
            m_keys.append({q.value(0).toDouble(), q.value(1), q.value(2)});
    } catch (const db::DbError &e) {
        // A letter outside the Turkish code page cannot be in any stored name: nothing matches.
        if (!e.hasCode(db::gds::Transliteration))
            throw;
    }
    m_state = State::Browse;
    m_edit.clear();
    m_touched = false;
    m_current = m_keys.isEmpty() ? -1 : 0;
    if (keep) {
        for (int i = 0; i < m_keys.size(); ++i)
            if (m_keys[i].id == keep->id && m_keys[i].school == keep->school) {
                // Id and school are compared together, because ids are numbered per school and a
                // name search can list two schools' cards with the same id.
                m_current = i;
                break;
            }
        // A card just saved whose name the name box does not match stays on screen (it used to
        // give way to the first student the box found).
        if (m_current < 0 || m_keys[m_current].id != keep->id || m_keys[m_current].school != keep->school) {
            // IS NOT DISTINCT FROM also matches when both sides are null, where a plain = would
            // miss a card without a school.
            db::Query q(m_conn, QStringLiteral("SELECT SIRA, KOOPID, CARIKODU FROM KART WHERE SIRA = :S "
                                               "AND KOOPID IS NOT DISTINCT FROM :K"));
            q.bind(QStringLiteral("S"), keep->id).bind(QStringLiteral("K"), keep->school);
            q.exec();
            if (q.next()) {
                m_keys.append({q.value(0).toDouble(), q.value(1), q.value(2)});
                // The extra key goes to the end of the list whatever its CARIKODU: with three
                // matches it becomes index 3. It lasts until the next reload.
                m_current = static_cast<int>(m_keys.size()) - 1;
            }
        }
    }
    loadCurrent();
}

// Reads the whole row behind m_keys[m_current]. When the card has since been deleted elsewhere,
// m_row stays empty, which currentId() reports as 0 and moveTo() takes as a reason to read again.
void StudentCardLogic::loadCurrent()
{
    m_row.clear();
    if (m_current < 0)
        return;
    const Key &k = m_keys[m_current];
    const bool numbered = !k.number.isNull();
    // CARIKODU = NULL is never true in SQL, so a card without a number needs its own statement
    // with IS NULL, and :C is then not bound because that text does not contain it.
    db::Query q(m_conn, numbered ? QStringLiteral("SELECT FIRST 1 * FROM KART WHERE CARIKODU = :C AND SIRA = :S AND KOOPID IS NOT DISTINCT FROM :K")
                                 : QStringLiteral("SELECT FIRST 1 * FROM KART WHERE CARIKODU IS NULL AND SIRA = :S AND KOOPID IS NOT DISTINCT FROM :K"));
    q.bind(QStringLiteral("S"), k.id).bind(QStringLiteral("K"), k.school);
    if (numbered)
        q.bind(QStringLiteral("C"), k.number);
    q.exec();
    if (q.next())
        for (int i = 0; i < q.columnCount(); ++i)
            m_row.insert(q.columnName(i), q.value(i));
}

QVariant StudentCardLogic::value(const QString &column) const
{
    return isEditing() ? m_edit.value(column) : m_row.value(column);
}

// Turns text typed for a whole-number column into what the column stores: " 12 " becomes the
// integer 12, a blank text becomes null, and "abc" is passed on unchanged. Other columns and
// values that are not strings come back as they are.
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

// The first change to a shown card copies m_row into m_edit and starts the edit, so m_row keeps
// the values as read and post() can tell what changed. With no card and no edit the value is
// ignored.
void StudentCardLogic::setValue(const QString &column, const QVariant &value)
{
    if (m_state == State::Browse) {
        if (m_current < 0)
            return;
        m_edit = m_row;
        m_state = State::Edit;
    }
    m_edit.insert(column, normalise(column, value));
    m_touched = true;
}

QString StudentCardLogic::heading() const
{
    const QString name = value(QStringLiteral("ADI")).toString() + QLatin1Char(' ') + value(QStringLiteral("SOYADI")).toString();
    // Trimming only tests for emptiness: the two parts are always joined by a space, so a card
    // without either name gives " " and falls back to the screen caption.
    return name.trimmed().isEmpty() ? cardCaption() : name;
}

qint64 StudentCardLogic::currentId() const
{
    // A new card reports 0 although it shows an id, since that number is provisional until saving.
    // handOver() relies on this to refuse a card that is not stored yet.
    if (m_state == State::Insert || m_current < 0 || m_row.isEmpty())
        return 0;
    return static_cast<qint64>(m_row.value(QStringLiteral("SIRA")).toDouble());
}

// Settles the pending card before something else takes the screen. True means nothing is left
// pending and the caller may go on; false means the user has been told why and the edit is still
// open.
bool StudentCardLogic::postPending()
{
    if (!isEditing())
        return true;
    // A new card the user never touched is dropped, not checked or stored.
    if (m_state == State::Insert && !m_touched) {
        discard();
        return true;
    }
    // Blanks count as empty, so an ADI of "  " is refused. save() applies the same test, and the
    // two have to be kept alike.
    if (const QVariantMap row = currentRow(); row.value(QStringLiteral("TCKIMLIKNO")).toString().trimmed().isEmpty() ||
                                              row.value(QStringLiteral("ADI")).toString().trimmed().isEmpty() ||
                                              row.value(QStringLiteral("SOYADI")).toString().trimmed().isEmpty()) {
        m_prompt.message(checkMessage());
        return false;
    }
    return post();
}

bool StudentCardLogic::moveTo(int index)
{
    if (!postPending())
        return false;
    if (m_keys.isEmpty())
        return true;
    // Steps past either end stay on the end card: previous() on the first card asks for -1 and
    // gets 0. The empty list has returned above, because clamp needs a lower bound that is not
    // above the upper one.
    const int target = std::clamp(index, 0, rowCount() - 1);
    // Staying on the same card saves a query, unless its row could not be read the last time.
    if (target != m_current || m_row.isEmpty()) {
        m_current = target;
        loadCurrent();
    }
    return true;
}

bool StudentCardLogic::first() { return moveTo(0); }
bool StudentCardLogic::previous() { return moveTo(m_current - 1); }
bool StudentCardLogic::next() { return moveTo(m_current + 1); }
bool StudentCardLogic::last() { return moveTo(rowCount() - 1); }

// Prepares a new card in m_edit only; nothing is stored until post(). m_current and m_row are left
// alone, so discard() brings the former card back. A refused pending card stops it.
void StudentCardLogic::newRecord()
{
    readColumns();
    if (!postPending())
        return;
    m_conn.commit();
    QVariantMap row;
    // Every column gets an entry, null at first, and post() leaves out the ones still null.
    for (const QString &c : std::as_const(m_columns))
        row.insert(c, QVariant());
    row.insert(QStringLiteral("GRUBU"), QStringLiteral("Seçiniz..."));
    row.insert(QStringLiteral("ISLEM"), ledger::EnrolledState);
    row.insert(QStringLiteral("KOOPID"), m_session.ActiveSchoolCode);
    // The shown id is MAX + 1 now; the row takes its final id under the table's lock on saving.
    row.insert(QStringLiteral("SIRA"), static_cast<double>(m_conn.ids().peek(db::IdScope::studentOfSchool(m_session.ActiveSchoolCode))));
    m_conn.commit();
    m_edit = row;
    m_state = State::Insert;
    // The defaults above are not the user's input, so a card left at this point is dropped by
    // postPending() without a message.
    m_touched = false;
}

// Writes m_edit as an INSERT or an UPDATE in one unit of work, then reloads with the card still
// current. On a database error the message is shown and false returned, with m_edit and the state
// kept so the user can correct the text and try again.
bool StudentCardLogic::post()
{
    Key keep;
    try {
        db::UnitOfWork work(m_conn);
        QVariantMap params;
        QString sql;
        if (m_state == State::Insert) {
            const QString school = m_edit.value(QStringLiteral("KOOPID")).toString();
            // The id is put back into m_edit, not just into the parameters, because the key for
            // the reload below is taken from there.
            m_edit.insert(QStringLiteral("SIRA"), static_cast<double>(m_conn.ids().next(db::IdScope::studentOfSchool(school))));
            QStringList cols, names;
            for (const QString &c : std::as_const(m_columns)) {
                const QVariant v = m_edit.value(c);
                // A column left out of the INSERT takes the default the table defines for it,
                // while an explicit null would override that default.
                if (!v.isValid() || v.isNull())
                    continue;
                cols << c;
                names << QLatin1Char(':') + c;
                params.insert(c, v);
            }
            sql = QStringLiteral("INSERT INTO KART (%1) VALUES (%2)").arg(cols.join(QStringLiteral(", ")), names.join(QStringLiteral(", ")));
        } else {
            // Only what the user changed is written, so another workstation's edits of other fields stay.
            QStringList sets;
            for (const QString &c : std::as_const(m_columns)) {
                // The comparison is with the values as read, so a field changed and then changed
                // back is not written.
                if (!m_edit.contains(c) || m_edit.value(c) == m_row.value(c))
                    continue;
                sets << c + QStringLiteral(" = :") + c;
                params.insert(c, m_edit.value(c));
            }
            if (!sets.isEmpty()) {
                // The old key has parameter names of its own because KOOPID itself may be among
                // the changed columns: :KOOPID then carries the new value and :OLD_KOOP_ finds the
                // row.
                params.insert(QStringLiteral("OLD_SIRA_"), m_row.value(QStringLiteral("SIRA")));
                params.insert(QStringLiteral("OLD_KOOP_"), m_row.value(QStringLiteral("KOOPID")));
                sql = QStringLiteral("UPDATE KART SET %1 WHERE SIRA = :OLD_SIRA_ AND KOOPID IS NOT DISTINCT FROM :OLD_KOOP_")
                          .arg(sets.join(QStringLiteral(", ")));
            }
        }
        // An edit without real changes leaves the SQL empty; it still counts as posted and the
        // card is read afresh.
        if (!sql.isEmpty())
            m_conn.execute(sql, params);
        work.commit();
    } catch (const db::DbError &e) {
        m_prompt.error(e.message());
        return false;
    }
    // The key is copied out before reload(), which clears m_edit. It holds the new values, so a
    // card whose school was changed is found under its new school.
    keep.id = m_edit.value(QStringLiteral("SIRA")).toDouble();
    keep.school = m_edit.value(QStringLiteral("KOOPID"));
    reload(&keep);
    return true;
}

// Saves on the user's command and confirms it. Unlike postPending(), it checks an untouched new
// card instead of dropping it.
bool StudentCardLogic::save()
{
    m_conn.commit();
    const QVariantMap row = currentRow();
    if (row.value(QStringLiteral("TCKIMLIKNO")).toString().trimmed().isEmpty() ||
        row.value(QStringLiteral("ADI")).toString().trimmed().isEmpty() ||
        row.value(QStringLiteral("SOYADI")).toString().trimmed().isEmpty()) {
        m_prompt.message(checkMessage());
        return false;
    }
    if (!isEditing()) {
        if (m_current < 0)
            return false;
        // Saving an unchanged card goes through post() as an edit equal to m_row: no UPDATE is
        // sent, the card is reloaded and the saved message still appears.
        m_edit = m_row;
        m_state = State::Edit;
    }
    if (!post())
        return false;
    m_conn.commit();
    m_prompt.information(savedMessage());
    return true;
}

// After a yes from the user, drops a new card that has no row yet, or deletes the stored one.
// False means refused, failed or nothing to delete.
bool StudentCardLogic::deleteRecord()
{
    m_conn.commit();
    if (m_state == State::Insert) {
        if (!m_prompt.confirm(shell::deleteQuestion()))
            return false;
        discard();
        return true;
    }
    if (m_current < 0 || m_row.isEmpty())
        return false;
    if (!m_prompt.confirm(shell::deleteQuestion()))
        return false;
    // The position is remembered because reload() goes back to the first card. Deleting index 4 of
    // five cards leaves four, and the clamp below shows index 3, the new last one.
    const int at = m_current;
    try {
        // Only the card goes: the student's debits, payments, accrual and child rows stay.
        db::UnitOfWork work(m_conn);
        m_conn.execute(QStringLiteral("DELETE FROM KART WHERE SIRA = :S AND KOOPID IS NOT DISTINCT FROM :K ROWS 1"),
                       {{QStringLiteral("S"), m_row.value(QStringLiteral("SIRA"))},
                        {QStringLiteral("K"), m_row.value(QStringLiteral("KOOPID"))}});
        work.commit();
    } catch (const db::DbError &e) {
        m_prompt.error(e.message());
        return false;
    }
    reload(nullptr);
    if (!m_keys.isEmpty()) {
        m_current = std::clamp(at, 0, rowCount() - 1);
        loadCurrent();
    }
    return true;
}

// Gives up the working copy without touching m_row or m_current, so the card read last is shown
// again without a query.
void StudentCardLogic::discard()
{
    m_state = State::Browse;
    m_edit.clear();
    m_touched = false;
}

// Switches to the name search and shows its first match. When the pending card is refused, the
// former list and filter stay. Only show() goes back to the school's own list.
void StudentCardLogic::setNameFilter(const QString &text)
{
    if (isEditing() && !postPending())
        return;
    m_nameMode = true;
    m_nameText = text;
    reload(nullptr);
}

// Makes the student with this id current if the list under the present filter holds it. The
// pending card is posted first, and a refusal leaves everything in place.
bool StudentCardLogic::goToStudent(qint64 id)
{
    if (id <= 0)
        return false;
    if (!postPending())
        return false;
    const int before = m_current;
    // Taken as a copy, and only after postPending(): both posting and the reload rebuild m_keys,
    // so an earlier index or a reference would no longer name the same card.
    const Key was = before >= 0 ? m_keys[before] : Key{};
    reload(nullptr);
    for (int i = 0; i < m_keys.size(); ++i)
        if (static_cast<qint64>(m_keys[i].id) == id) {
            m_current = i;
            loadCurrent();
            return true;
        }
    // Not in the card's table: stay on the student shown before.
    for (int i = 0; before >= 0 && i < m_keys.size(); ++i)
        if (m_keys[i].id == was.id && m_keys[i].school == was.school) {
            m_current = i;
            loadCurrent();
            break;
        }
    return false;
}

// Leaves the student's id in the session for the screen that opens next. False means that the user
// has been told why and no session field was changed.
bool StudentCardLogic::handOver(Handover kind, const QVariantMap &userRow)
{
    const QString flag = handoverFlag(kind);
    if (!shell::isPermitted(m_session, userRow, flag)) {
        m_prompt.message(shell::permissionDeniedMessage());
        return false;
    }
    const qint64 id = currentId();
    if (id <= 0) {
        m_prompt.message(saveStudentFirstMessage());
        return false;
    }
    const QString idText = QString::number(id);
    switch (kind) {
    case Handover::Family:
        // The family screen's id goes into a field of its own, so CurrentStudentId keeps the
        // student handed over before.
        m_session.CardLinkId = idText;
        break;
    case Handover::Accrual:
        // The accrual handover also passes the phone and name, read through value() and so as the
        // card shows them at this moment.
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
    // Read at login from the main file: the connected school file has no users of its own.
    return m_session.UserRow;
}

// Returns the nodes as a flat list in SIRANO order. The columns are taken by position, so the
// SELECT list and the order of values in append() have to change together.
QList<ClassNode> StudentCardLogic::classTree()
{
    QList<ClassNode> nodes;
    db::Query q(m_conn, QStringLiteral("SELECT SIRANO, TANIMNO, TANIM, ACIKLAMA, KOD FROM TANIMLAR ORDER BY SIRANO"));
    q.exec();
    while (q.next())
        nodes.append({q.value(0).toInt(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(), q.value(4).toString()});
    return nodes;
}

QStringList StudentCardLogic::groups()
{
    QStringList names;
    db::Query q(m_conn, QStringLiteral("SELECT KURAAD FROM KURAGRUPTANIM ORDER BY KURAAD"));
    q.exec();
    while (q.next())
        names << q.value(0).toString();
    return names;
}

}  // namespace studentcard
