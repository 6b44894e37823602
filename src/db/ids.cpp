/*
 * Hands out ids as the largest stored value plus one. next() takes a lock row in KAYITKILIDI,
 * reads the maximum through peek() and then counts on from memory while transaction and scope stay
 * the same. Locks and numbers are remembered with the connection's transaction serial, which also
 * moves when a unit of work is undone, so neither outlives a rollback.
 */
#include "ids.h"

#include "connection.h"
#include "dberror.h"
#include "query.h"

#include <QElapsedTimer>
#include <QStringList>
#include <QRegularExpression>
#include <QThread>

namespace db {

namespace {

void requireIdentifier(const QString &name)
{
    // Names are pasted into the SQL text, where no parameter can stand, so only plain upper-case
    // ones pass: "KART" does, "kart" throws.
    static const QRegularExpression ident(QStringLiteral("^[A-Z_][A-Z0-9_$]*$"));
    if (!ident.match(name).hasMatch())
        throw DbError(QStringLiteral("Geçersiz tablo veya alan adı: %1").arg(name));
}

QString scopeKey(const IdScope &s)
{
    // studentOfSchool("5") gives "KART.SIRA|KOOPID = :PKOOP|PKOOP=5", so each school counts
    // separately under the one KART lock.
    QString key = s.table + QLatin1Char('.') + s.column + (s.numberInText ? QStringLiteral("#") : QString()) +
                  QLatin1Char('|') + s.condition;
    for (auto it = s.params.cbegin(); it != s.params.cend(); ++it)
        key += QLatin1Char('|') + it.key() + QLatin1Char('=') + it.value().toString();
    return key;
}

}  // namespace

IdScope IdScope::allRows(const QString &table, const QString &column)
{
    return {table, column, {}, {}, table};
}

IdScope IdScope::studentOfSchool(const QString &schoolCode)
{
    return {QStringLiteral("KART"), QStringLiteral("SIRA"), QStringLiteral("KOOPID = :PKOOP"),
            {{QStringLiteral("PKOOP"), schoolCode}}, QStringLiteral("KART")};
}

IdScope IdScope::generalRows(const QString &table)
{
    return {table, QStringLiteral("SIRA"), QStringLiteral("KARTID = 0"), {}, table};
}

IdScope IdScope::receiptNumber()
{
    return {QStringLiteral("ODEME"), QStringLiteral("MAKBUZNO"), {}, {}, QStringLiteral("ODEME.MAKBUZNO")};
}

IdScope IdScope::textNumber(const QString &table, const QString &column)
{
    return {table, column, {}, {}, table + QLatin1Char('.') + column, true};
}

void holdLockRow(Connection &conn, const QString &name, int timeoutMs, const QString &busyMessage)
{
    QElapsedTimer timer;
    timer.start();
    int pause = 2;
    for (;;) {
        try {
            const QVariantMap p{{QStringLiteral("T"), name}};
            // The UPDATE both tests for the row and locks it until the transaction ends; zero rows
            // changed means the name is new and its row is inserted.
            if (conn.execute(QStringLiteral("UPDATE KAYITKILIDI SET SAYAC = COALESCE(SAYAC, 0) + 1 WHERE TABLO = :T"), p) == 0)
                conn.execute(QStringLiteral("INSERT INTO KAYITKILIDI (TABLO, SAYAC) VALUES (:T, 1)"), p);
            return;
        } catch (const DbError &e) {
            // Another workstation holds the row (or is inserting it): wait for its commit.
            const bool busy = e.isLockConflict() || e.sqlCode() == -803;
            if (!busy)
                throw;
            if (timer.elapsed() > timeoutMs)
                throw DbError(busyMessage, e.serverMessage(), e.codes(), e.sqlCode());
            QThread::msleep(static_cast<unsigned long>(pause));
            pause = std::min(pause * 2, 50);
        }
    }
}

void IdAllocator::lock(const QString &name)
{
    const quint64 epoch = m_conn.transactionSerial();
    // A commit ends the lock without changing the serial, so the serial alone could still match;
    // inTransaction() rules that out.
    if (m_conn.inTransaction() && m_lockedEpoch.value(name) == epoch)
        return;
    holdLockRow(m_conn, name, m_timeoutMs,
                QStringLiteral("Yeni kayıt numarası alınamadı: %1 tablosu başka bir iş istasyonunda uzun süredir kilitli. "
                               "Lütfen tekrar deneyin.")
                    .arg(name));
    // The serial is read again because taking the lock may have started a transaction and raised
    // it.
    m_lockedEpoch.insert(name, m_conn.transactionSerial());
}

qint64 IdAllocator::next(const IdScope &scope)
{
    requireIdentifier(scope.table);
    requireIdentifier(scope.column);
    const QString lockName = scope.lockName.isEmpty() ? scope.table : scope.lockName;
    const QString key = scopeKey(scope);

    lock(lockName);
    const quint64 epoch = m_conn.transactionSerial();
    // One scope is kept per lock name: asking for another replaces it, and coming back reads the
    // maximum again, which counts only ids already inserted.
    Cached &c = m_cache[lockName];
    if (c.epoch == epoch && c.scopeKey == key)
        return c.next++;

    // While the lock row is held nobody else adds rows through this rule, so the maximum read
    // once per transaction stays right for every further id of the same scope.
    const qint64 id = peek(scope);
    // With a maximum of 41 this returns 42 and keeps 43 for the next call.
    c = Cached{epoch, key, id + 1};
    return id;
}

qint64 IdAllocator::peek(const IdScope &scope)
{
    requireIdentifier(scope.table);
    requireIdentifier(scope.column);
    QString sql;
    QStringList where;
    if (scope.numberInText) {
        // MAX over the text would put "9" after "10".
        sql = QStringLiteral("SELECT MAX(CAST(TRIM(%1) AS BIGINT)) FROM %2").arg(scope.column, scope.table);
        where << QStringLiteral("TRIM(%1) SIMILAR TO '[0-9]{1,18}'").arg(scope.column);
    } else {
        sql = QStringLiteral("SELECT MAX(%1) FROM %2").arg(scope.column, scope.table);
    }
    if (!scope.condition.isEmpty())
        where << QStringLiteral("(") + scope.condition + QStringLiteral(")");
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
    const QVariant max = m_conn.scalar(sql, scope.params);
    // MAX over no rows still yields a row, holding NULL, so the first id is 1.
    return max.isNull() ? 1 : static_cast<qint64>(max.toDouble()) + 1;
}

void IdAllocator::invalidate(const QString &table)
{
    // For table ODEME this clears "ODEME" and "ODEME.MAKBUZNO" alike. A running transaction has a
    // serial of at least 1, so epoch 0 forces a fresh read; the lock stays held.
    for (auto it = m_cache.begin(); it != m_cache.end(); ++it)
        if (it.key() == table || it.key().startsWith(table + QLatin1Char('.')))
            it->epoch = 0;
}

}  // namespace db
