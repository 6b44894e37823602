// The one error type of the database layer: the server's own message plus a Turkish summary.
#pragma once

#include <QList>
#include <QString>
#include <stdexcept>

namespace db {

// Firebird status codes the program reacts to; the rest pass through as the server's message.
namespace gds {
constexpr long ArithExcept = 335544321;       // numeric overflow or string truncation
constexpr long ConvertError = 335544334;      // conversion error from string
constexpr long Deadlock = 335544336;          // lock conflict, reported with UpdateConflict
constexpr long IoError = 335544344;           // file could not be opened or created
constexpr long LockConflict = 335544345;      // lock conflict on no wait transaction
constexpr long UpdateConflict = 335544451;    // update conflicts with concurrent update
constexpr long Transliteration = 335544565;   // character outside the column's code page
constexpr long NetworkError = 335544721;      // server unreachable
constexpr long StringTruncation = 335544914;  // string right truncation
constexpr long LoginFailed = 335544472;       // user name and password not defined
constexpr long ReadOnlyTransaction = 335544361;  // attempted update during read-only transaction
constexpr long ReadOnlyDatabase = 335544765;  // attempted update on read-only database
constexpr long Shutdown = 335544528;          // database shut down
constexpr long ConnectionLost = 335544648;    // connection lost to pipe server
constexpr long NetConnectError = 335544722;   // failed to establish a connection
constexpr long NetReadError = 335544726;      // error reading data from the connection
constexpr long NetWriteError = 335544727;     // error writing data to the connection
constexpr long IoCreateError = 335544733;     // error while trying to create file
constexpr long IoOpenError = 335544734;       // error while trying to open file
constexpr long IoReadError = 335544736;       // error while trying to read from file
constexpr long IoWriteError = 335544737;      // error while trying to write to file
constexpr long IoAccessError = 335544739;     // cannot access the file
constexpr long LostDbConnection = 335544741;  // connection lost to database
constexpr long AttachmentShutdown = 335544856;  // connection shutdown
}  // namespace gds

class DbError : public std::runtime_error {
public:
    // `summary` is our Turkish line, `serverMessage` the text the server gave (may be empty).
    DbError(QString summary, QString serverMessage = {}, QList<long> codes = {}, int sqlCode = 0);

    // Summary and server text together, as the user sees them.
    QString message() const { return m_text; }
    // Summary and server text always, for those who typed the statement themselves (the SQL
    // console, velmora-cli).
    QString fullMessage() const;
    QString summary() const { return m_summary; }
    QString serverMessage() const { return m_server; }
    QList<long> codes() const { return m_codes; }
    int sqlCode() const { return m_sqlCode; }
    bool hasCode(long code) const { return m_codes.contains(code); }
    // A write that met another workstation's lock: worth retrying after a moment.
    bool isLockConflict() const;
    // A value the column cannot take (a character outside the code page, too long a text, a
    // text that is no date or number); message() then holds the Turkish summary only.
    bool isTypedValueError() const;
    // The column (or parameter) that a value did not fit, when known.
    QString column() const { return m_column; }
    void setColumn(const QString &column);

private:
    void rebuild();
    QString m_summary;
    QString m_server;
    QString m_column;
    QString m_text;
    QList<long> m_codes;
    int m_sqlCode = 0;
};

}  // namespace db
