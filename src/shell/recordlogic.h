// The record commands every table screen shares: browse, New, Save, Delete, Exit, in the plain
// and the card variant, on the shared connection. Screens derive and add their checks and defaults.
#pragma once

#include "db/ids.h"

#include <QList>
#include <QString>
#include <QVariantMap>

namespace db {
class Connection;
}
namespace session {
class Prompt;
}

namespace shell {

enum class RecordVariant {
    Plain,  // definition lists: New reads the id, Save posts
    Card,   // entry screens: commits around New, Save and Delete, message after saving
};

struct RecordTable {
    QString table;
    QString keyColumn = QStringLiteral("SIRA");
    QString condition;   // which rows the screen shows (named parameters), or empty
    QVariantMap params;  // values of the condition's parameters
    QString orderBy;     // e.g. "CARIKODU", or empty for the key
    db::IdScope idScope;
    RecordVariant variant = RecordVariant::Plain;
    QString savedMessage;  // information after a save, or empty
};

QString deleteQuestion();

class RecordLogic {
public:
    enum class State { Browse, Edit, Insert };

    RecordLogic(db::Connection &conn, session::Prompt &prompt, RecordTable table);
    virtual ~RecordLogic() = default;

    // Reads the rows. `showRule` applies the on-show rule of the plain variant: the last row,
    // or a new one when the table is empty.
    void open(bool showRule = true);

    int rowCount() const { return static_cast<int>(m_rows.size()); }
    int currentIndex() const { return m_current; }
    State state() const { return m_state; }
    bool isEditing() const { return m_state != State::Browse; }
    QVariant value(const QString &column) const;
    QVariantMap currentRow() const;
    // A stored row as it was read, for the screens' grids (the row being edited shows its edits
    // only through value() and currentRow()).
    QVariantMap row(int index) const { return index >= 0 && index < rowCount() ? m_rows[index] : QVariantMap(); }
    // The table's columns, in table order.
    const QStringList &columns() const { return m_columns; }
    // Changing a value puts the row into edit mode.
    void setValue(const QString &column, const QVariant &value);

    // Moving posts a row that is being edited first; a new row left untouched is dropped.
    void first();
    void previous();
    void next();
    void last();
    void moveTo(int index);

    void newRecord();
    // False when a check failed or the database refused the row; the row stays in edit mode.
    bool save();
    // False when the question was answered No or there is no row.
    bool deleteRecord();
    // Exit: an unsaved row is discarded without a question.
    void discard();

    const RecordTable &table() const { return m_table; }
    db::Connection &connection() { return m_conn; }
    session::Prompt &prompt() { return m_prompt; }

protected:
    // The columns the screen reads and writes (before open()); by default every column. A column
    // left out, such as a picture kept in a text-typed blob, is never written by a post.
    void limitColumns(const QStringList &columns);

    // Values a new row starts with, besides its id.
    virtual void applyDefaults(QVariantMap &row) { Q_UNUSED(row); }
    // Runs inside the unit of work of every post, after the row's own statement, with the row as
    // stored (a new row with its final id): a screen writes here what the generic row leaves out,
    // such as a picture. A DbError thrown here undoes the whole post.
    virtual void postExtras(const QVariantMap &row) { Q_UNUSED(row); }
    // Checks before saving: return a message to refuse the save, or an empty text.
    virtual QString check(const QVariantMap &row)
    {
        Q_UNUSED(row);
        return {};
    }

private:
    void reload(const QVariant &keepKey);
    bool post();
    bool leaveRow();
    QString whereKey() const;
    QVariantMap keyParams(const QVariant &key) const;

    db::Connection &m_conn;
    session::Prompt &m_prompt;
    RecordTable m_table;
    QList<QVariantMap> m_rows;
    QStringList m_columns;
    QStringList m_selected;  // limitColumns(), or empty for every column
    int m_current = -1;
    State m_state = State::Browse;
    bool m_modified = false;  // setValue() since New
    QVariantMap m_edit;
    QVariant m_editKey;  // the key the row had when it was read
};

}  // namespace shell
