// The "Kat-Sınıf Tanımlama" screen's logic: add top-level and child nodes to TANIMLAR, name them,
// save their labels, delete them. No widgets.
#pragma once

#include "classtree.h"

#include "db/ids.h"

namespace db {
class Connection;
}
namespace session {
class Prompt;
}

namespace students {

QString classTreeScreen();  // "Kat-Sınıf Tanımlama"

class ClassTreeLogic {
public:
    enum class State { Browse, Edit, Insert };

    ClassTreeLogic(db::Connection &conn, session::Prompt &prompt);

    // Reads the tree; the first node becomes current, or none when the tree is empty.
    void open();
    const ClassTree &tree() const { return m_tree; }
    State state() const { return m_state; }
    // What the fields show: the focused node, or the row being added (its SIRANO is the one it
    // will most likely get; the final id is taken when it is saved). siraNo 0 when there is none.
    const ClassNode &current() const { return m_row; }
    bool hasCurrent() const { return m_state == State::Insert || m_currentSiraNo > 0; }

    // Focuses a stored node; a row being edited is saved first. False when that save failed.
    bool select(int siraNo);
    // "Tanım", the one editable field; puts the row into edit mode.
    void setName(const QString &name);

    bool addTopLevel();  // "Üst Grup Ekle"
    bool addChild();     // "Alt Grup Ekle": under the focused node
    bool save();         // "Kaydet"
    bool remove();       // "Sil": at once, without a question; the children stay
    void discard();      // "Çıkış": an unsaved row is dropped

    // The label a node gets when saved under `parentName`.
    static QString labelFor(const QString &parentName, const QString &name);

private:
    bool postPending();
    void reload(int focusSiraNo);
    void showStored(int siraNo);
    QString topLevelLink(qint64 siraNo);
    QString parentName(const ClassNode &row);

    db::Connection &m_conn;
    session::Prompt &m_prompt;
    db::IdScope m_scope;
    ClassTree m_tree;
    ClassNode m_row;
    int m_currentSiraNo = 0;
    State m_state = State::Browse;
    bool m_childRow = false;  // the row being added hangs under m_row.parentKey
};

}  // namespace students
