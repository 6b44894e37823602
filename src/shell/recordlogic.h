// The record commands every table screen shares: browse, New, Save, Delete, Exit, in the plain
// and the card variant, on the shared connection. Screens derive and add their checks and defaults.
//
// Rows are read lazily: the screen counts its rows and reads them in chunks (or only their keys,
// reading a whole row when it is shown), so a table of 100,000 rows opens as fast as one of ten.
// Every row is read with its database key, and a post or delete changes exactly that row, after
// checking that nobody changed or deleted it since it was read.
#pragma once

#include "db/ids.h"
#include "chunkedquery.h"
#include "rowsource.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <optional>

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

// How the rows are read.
enum class RecordLoad {
    Chunks,  // whole rows, a chunk at a time as they are shown (grids)
    Keys,    // every row's keys at once, a whole row when it is shown (cards of wide rows)
};

struct RecordTable {
    QString table;
    QString keyColumn = QStringLiteral("SIRA");  // the row id, or empty when the rows have none
    QString condition;   // which rows the screen shows (named parameters), or empty
    QVariantMap params;  // values of the condition's parameters
    QString orderBy;     // e.g. "CARIKODU", or empty for the key
    db::IdScope idScope;
    RecordVariant variant = RecordVariant::Plain;
    QString savedMessage;  // information after a save, or empty
    RecordLoad load = RecordLoad::Chunks;
    int chunkSize = 200;
    QStringList keyColumns = {};  // Keys: columns read with the keys besides the id (e.g. to find a row)
    bool checkOnMove = false;  // moving off an edited row runs check() as saving does
};

QString deleteQuestion();
// "Kaydet" on a card screen whose list is empty and that has no new row started.
QString noRowToSaveMessage();
// Shown when the row on screen was changed or deleted by another workstation since it was read.
QString changedElsewhereMessage();
QString deletedElsewhereMessage();

// Runs a screen command: a database error becomes an error message on `prompt` instead of
// leaving the command half-way through an event handler. False when an error was shown.
bool runShowingErrors(session::Prompt &prompt, const std::function<void()> &command);

class RecordLogic : public RowSource {
public:
    enum class State { Browse, Edit, Insert };

    RecordLogic(db::Connection &conn, session::Prompt &prompt, RecordTable table);
    ~RecordLogic() override = default;

    // Reads the rows. `showRule` applies the on-show rule of the plain variant: the last row,
    // or a new one when the table is empty.
    void open(bool showRule = true);

    int rowCount() const { return m_count; }
    int currentIndex() const { return m_current; }
    State state() const { return m_state; }
    bool isEditing() const { return m_state != State::Browse; }
    QVariant value(const QString &column) const override;
    QVariantMap currentRow() const;
    // A stored row as it was read, for the screens' grids (the row being edited shows its edits
    // only through value() and currentRow()). Reads its chunk when it is not in memory yet.
    QVariantMap row(int index) const;
    // The table's columns, in table order.
    const QStringList &columns() const { return m_columns; }
    // Changing a value puts the row into edit mode.
    void setValue(const QString &column, const QVariant &value) override;
    // From the table's text columns, read once.
    int textLength(const QString &column) const override;
    // True while a new row has not been touched since New (it is dropped, not stored).
    bool isUntouchedNew() const { return m_state == State::Insert && !m_modified; }

    // Moving posts a row that is being edited first; a new row left untouched is dropped.
    // False when the post failed (the row stays in edit mode).
    bool first();
    bool previous();
    bool next();
    bool last();
    bool moveTo(int index);
    // Moves to the first row whose `column` holds `value`; false when there is none.
    bool moveToValue(const QString &column, const QVariant &value);
    // Moves to the first row holding all of `values` (column -> value); in the Keys reading,
    // the columns must be among the keys.
    bool moveToValues(const QVariantMap &values);

    void newRecord();
    // False when a check failed or the database refused the row; the row stays in edit mode.
    bool save();
    // False when the question was answered No or there is no row.
    bool deleteRecord();
    // Exit: an unsaved row is discarded without a question.
    void discard();
    // Posts the row being edited, as leaving it does; false when that was refused (the row
    // stays in edit mode).
    bool postPending();
    // Makes the row at `index` current, posting the row being edited first; as a post may
    // reorder the rows, the row is found again by its key. False when the post was refused.
    bool selectRow(int index);

    // Shows other rows (a filter, another student): an edited row is posted first; false when
    // that failed. The rows are read again.
    bool setCondition(const QString &condition, const QVariantMap &params);

    // Rows held in memory now (the lazy reading keeps this near the chunk size).
    int loadedRows() const;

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
    // Runs inside the unit of work of a delete, after the row's own statement, with the row as
    // it was read: a screen removes here what belongs to the row elsewhere. A DbError thrown here
    // undoes the whole delete.
    virtual void deleteExtras(const QVariantMap &row) { Q_UNUSED(row); }
    // Checks before saving: return a message to refuse the save, or an empty text.
    virtual QString check(const QVariantMap &row)
    {
        Q_UNUSED(row);
        return {};
    }
    // A typed value as the row keeps it (e.g. an empty box of a number column as no value).
    virtual QVariant normalise(const QString &column, const QVariant &value) const
    {
        Q_UNUSED(column);
        return value;
    }
    // The id rule of a new row (by default the table's scope).
    virtual db::IdScope idScopeFor(const QVariantMap &row) const
    {
        Q_UNUSED(row);
        return m_table.idScope;
    }
    // After the rows were read again (open, post, delete, another condition).
    virtual void rowsReread() {}
    // The screen wrote `value` into the current row itself (outside a post): the row as read
    // takes it, so the next post does not take it for another workstation's change.
    void acceptStored(const QString &column, const QVariant &value);

private:
    struct Stored {
        QByteArray dbKey;
        QVariantMap values;
    };
    enum class Conflict { None, Changed, Deleted };

    void reload(const QByteArray &keepDbKey);
    void readColumns();
    QString selectList() const;
    QString fromWhere() const;
    QString orderClause() const;
    std::optional<Stored> stored(int index) const;
    QByteArray dbKeyAt(int index) const;
    int appendKey(const QByteArray &dbKey, int otherwise);
    QStringList keyNames() const;  // the id and the key columns read in the Keys reading
    QString keySelect() const;
    Conflict verify(const QByteArray &dbKey, const QVariantMap &asRead);
    void refused(Conflict c);
    bool post();
    bool leaveRow();
    void setCurrent(int index);

    db::Connection &m_conn;
    mutable std::optional<QHash<QString, int>> m_textLengths;
    session::Prompt &m_prompt;
    RecordTable m_table;
    QStringList m_columns;
    QStringList m_selected;  // limitColumns(), or empty for every column
    int m_count = 0;
    // Chunks: the rows as read a chunk at a time. Keys: the keys of every row, and whole rows
    // read so far.
    std::unique_ptr<ChunkedQuery> m_query;
    QList<Stored> m_keys;
    mutable QHash<int, Stored> m_whole;
    int m_current = -1;
    Stored m_currentRow;  // the current row as read
    State m_state = State::Browse;
    bool m_modified = false;  // setValue() since New
    QVariantMap m_edit;
    QVariantMap m_asRead;  // the edited row as it was read, to detect another workstation's change
    QByteArray m_editDbKey;
};

}  // namespace shell
