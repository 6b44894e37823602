/*
 * Edits the class tree one row at a time through a small state machine over m_row, the draft the
 * fields show. Setting a name or adding a node changes only the draft; postPending() writes it in
 * one unit of work and then reloads the tree, which returns to Browse. Selecting or adding while a
 * draft is open posts it first, and a failed post stops the step with the draft intact.
 * m_currentSiraNo names the stored node in focus and stays put while a new row is being added.
 */
#include "classtreelogic.h"

#include "db/connection.h"
#include "db/dberror.h"
#include "db/unitofwork.h"
#include "session/prompt.h"

namespace students {

QString classTreeScreen() { return QStringLiteral("Kat-Sınıf Tanımlama"); }

ClassTreeLogic::ClassTreeLogic(db::Connection &conn, session::Prompt &prompt)
    : m_conn(conn), m_prompt(prompt), m_scope(db::IdScope::allRows(QStringLiteral("TANIMLAR"), QStringLiteral("SIRANO")))
{
}

QString ClassTreeLogic::labelFor(const QString &parentName, const QString &name)
{
    return parentName.isEmpty() ? name : parentName + QStringLiteral(" / ") + name;
}

void ClassTreeLogic::open() { reload(0); }

// Falls back to the first node in display order when the requested row is 0 or gone; an empty tree
// leaves none current.
void ClassTreeLogic::reload(int focusSiraNo)
{
    m_tree = ClassTree::load(m_conn);
    m_state = State::Browse;
    m_childRow = false;
    int index = focusSiraNo > 0 ? m_tree.indexOfSiraNo(focusSiraNo) : -1;
    if (index < 0 && !m_tree.isEmpty())
        index = m_tree.displayOrder().constFirst();
    showStored(index >= 0 ? m_tree.node(index).siraNo : 0);
}

void ClassTreeLogic::showStored(int siraNo)
{
    const int index = siraNo > 0 ? m_tree.indexOfSiraNo(siraNo) : -1;
    m_currentSiraNo = index >= 0 ? siraNo : 0;
    m_row = index >= 0 ? m_tree.node(index) : ClassNode();
}

bool ClassTreeLogic::select(int siraNo)
{
    // Posting reloads the tree, so the lookup below has to come after it.
    if (m_state != State::Browse && !postPending())
        return false;
    if (m_tree.indexOfSiraNo(siraNo) < 0)
        return false;
    showStored(siraNo);
    return true;
}

void ClassTreeLogic::setName(const QString &name)
{
    if (!hasCurrent())
        return;
    // A row being added stays in Insert; in Edit, the save would try to update a row that is not
    // stored yet.
    if (m_state == State::Browse)
        m_state = State::Edit;
    m_row.name = name;
}

QString ClassTreeLogic::topLevelLink(qint64 siraNo)
{
    // A row that already carries this TANIMNO lends its own link as a prefix; normally there is
    // none, and a top-level node's KOD is its own TANIMNO.
    const QString key = QString::number(siraNo);
    QString prefix = m_conn.scalar(QStringLiteral("SELECT KOD FROM TANIMLAR WHERE TANIMNO = :PSIRA"),
                                   {{QStringLiteral("PSIRA"), key}})
                         .toString();
    // With id 7 and no row keyed "7" the link is "7"; if such a row has KOD "3", the link is
    // "3.7".
    if (!prefix.isEmpty() && prefix != QLatin1String("0"))
        prefix += QLatin1Char('.');
    return prefix + key;
}

QString ClassTreeLogic::parentName(const ClassNode &row)
{
    // A top-level node links to itself; it is not its own parent, so its label is its name.
    if (isTopLevelLink(row.parentKey, row.key))
        return {};
    // Asks the database, not the loaded tree, for the parent's name. The order puts the lowest
    // SIRANO first, the same row the tree takes for a duplicate key.
    return m_conn
        .scalar(QStringLiteral("SELECT TANIM FROM TANIMLAR WHERE TANIMNO = :PKOD AND SIRANO <> :POWN ORDER BY SIRANO"),
                {{QStringLiteral("PKOD"), row.parentKey.trimmed()}, {QStringLiteral("POWN"), row.siraNo}})
        .toString();
}

bool ClassTreeLogic::addTopLevel()
{
    if (m_state != State::Browse && !postPending())
        return false;
    try {
        m_conn.commit();
        ClassNode row;
        row.siraNo = static_cast<int>(m_conn.ids().peek(m_scope));
        row.key = QString::number(row.siraNo);
        row.parentKey = topLevelLink(row.siraNo);
        m_conn.commit();
        // Taken over only after the calls above succeed, so an error there leaves the shown row
        // and the state as they were.
        m_row = row;
    } catch (const db::DbError &e) {
        m_prompt.error(e.message());
        return false;
    }
    m_state = State::Insert;
    m_childRow = false;
    return true;
}

bool ClassTreeLogic::addChild()
{
    if (m_state != State::Browse && !postPending())
        return false;
    // If a new node was just posted above, the reload made it current, so the child goes under
    // that one.
    const int parent = m_currentSiraNo > 0 ? m_tree.indexOfSiraNo(m_currentSiraNo) : -1;
    if (parent < 0) {
        m_prompt.message(QStringLiteral("Alt grup eklemek için önce ağaçtan bir grup seçiniz."));
        return false;
    }
    try {
        m_conn.commit();
        ClassNode row;
        row.siraNo = static_cast<int>(m_conn.ids().peek(m_scope));
        row.parentKey = m_tree.node(parent).key.trimmed();
        // Parent "5" and id 6 give "5.6".
        row.key = row.parentKey + QLatin1Char('.') + QString::number(row.siraNo);
        m_conn.commit();
        m_row = row;
    } catch (const db::DbError &e) {
        m_prompt.error(e.message());
        return false;
    }
    m_state = State::Insert;
    m_childRow = true;
    return true;
}

bool ClassTreeLogic::save()
{
    if (!hasCurrent())
        return false;
    // Saving an unchanged node posts it again, which also renews its label.
    if (m_state == State::Browse)
        m_state = State::Edit;
    return postPending();
}

bool ClassTreeLogic::postPending()
{
    // Works on a copy: if a database error is thrown, m_row and the state still hold what the user
    // typed, ready for another try.
    ClassNode row = m_row;
    try {
        db::UnitOfWork work(m_conn);
        if (m_state == State::Insert) {
            // The id is final only now, under the table's lock; the keys follow it.
            const int siraNo = static_cast<int>(m_conn.ids().next(m_scope));
            // If 12 was shown but 13 is assigned, a child of "5" changes from "5.12" to "5.13"; a
            // top-level row gets a new link as well as a new key.
            if (siraNo != row.siraNo) {
                row.siraNo = siraNo;
                if (m_childRow) {
                    row.key = row.parentKey + QLatin1Char('.') + QString::number(siraNo);
                } else {
                    row.key = QString::number(siraNo);
                    row.parentKey = topLevelLink(siraNo);
                }
            }
            // Must follow the renumbering, because parentName() compares link and key to tell
            // whether the row is top level.
            row.label = labelFor(parentName(row), row.name);
            m_conn.execute(QStringLiteral("INSERT INTO TANIMLAR (SIRANO, TANIMNO, TANIM, ACIKLAMA, KOD) "
                                          "VALUES (:SIRANO, :TANIMNO, :TANIM, :ACIKLAMA, :KOD)"),
                           {{QStringLiteral("SIRANO"), row.siraNo},
                            {QStringLiteral("TANIMNO"), row.key},
                            {QStringLiteral("TANIM"), row.name},
                            {QStringLiteral("ACIKLAMA"), row.label},
                            {QStringLiteral("KOD"), row.parentKey}});
        } else {
            row.label = labelFor(parentName(row), row.name);
            const qint64 changed =
                m_conn.execute(QStringLiteral("UPDATE TANIMLAR SET TANIM = :TANIM, ACIKLAMA = :ACIKLAMA WHERE SIRANO = :SIRANO"),
                               {{QStringLiteral("TANIM"), row.name},
                                {QStringLiteral("ACIKLAMA"), row.label},
                                {QStringLiteral("SIRANO"), row.siraNo}});
            // Thrown inside the unit, so its commit is skipped and the handler below shows this
            // text.
            if (changed == 0)
                throw db::DbError(QStringLiteral("Kayıt bulunamadı; başka bir kullanıcı tarafından silinmiş olabilir."));
        }
        work.commit();
    } catch (const db::DbError &e) {
        m_prompt.error(e.message());
        return false;
    }
    reload(row.siraNo);
    return true;
}

bool ClassTreeLogic::remove()
{
    if (m_state == State::Insert) {
        discard();
        return true;
    }
    if (m_currentSiraNo <= 0)
        return false;
    // Focus afterwards on the node that followed it in the tree (its first child, if any).
    QList<int> order;
    for (int i : m_tree.displayOrder())
        order << m_tree.node(i).siraNo;
    // Deleting 5 from 3, 5, 8 focuses 8, which moves into its place; deleting the last one, 8,
    // focuses 5.
    const qsizetype at = std::max<qsizetype>(order.indexOf(m_currentSiraNo), 0);
    order.removeAll(m_currentSiraNo);
    const int focus = order.isEmpty() ? 0 : order[std::min(at, order.size() - 1)];
    try {
        db::UnitOfWork work(m_conn);
        m_conn.execute(QStringLiteral("DELETE FROM TANIMLAR WHERE SIRANO = :SIRANO"),
                       {{QStringLiteral("SIRANO"), m_currentSiraNo}});
        work.commit();
    } catch (const db::DbError &e) {
        m_prompt.error(e.message());
        return false;
    }
    // Children whose KOD now names no row come back as top-level nodes.
    reload(focus);
    return true;
}

void ClassTreeLogic::discard()
{
    m_state = State::Browse;
    m_childRow = false;
    // Adding left m_currentSiraNo alone, so this returns to the node focused before; after an edit
    // it brings back the name as last loaded.
    showStored(m_currentSiraNo);
}

}  // namespace students
