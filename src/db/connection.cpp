#include "connection.h"

#include "dberror.h"
#include "fbstatus.h"
#include "ids.h"
#include "query.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <optional>
#include <type_traits>

namespace db {

static_assert(std::is_same_v<isc_db_handle, unsigned int>, "handle type differs from header");

namespace {

// Builds a parameter block of tag / length / bytes clumplets after a version byte.
class ParamBlock {
public:
    explicit ParamBlock(char version) { m_bytes.append(version); }
    void add(char tag, const QByteArray &value)
    {
        m_bytes.append(tag);
        m_bytes.append(static_cast<char>(value.size()));
        m_bytes.append(value);
    }
    void addInt(char tag, int value)
    {
        m_bytes.append(tag);
        m_bytes.append(char(4));
        for (int i = 0; i < 4; ++i)
            m_bytes.append(static_cast<char>((value >> (8 * i)) & 0xff));
    }
    const char *data() const { return m_bytes.constData(); }
    short size() const { return static_cast<short>(m_bytes.size()); }

private:
    QByteArray m_bytes;
};

// Texts travel as UTF-8; the server converts them to the WIN1254 columns and refuses what
// that code page cannot hold, instead of storing it garbled.
ParamBlock attachBlock(const ConnectionParams &p)
{
    ParamBlock dpb(isc_dpb_version1);
    dpb.add(isc_dpb_user_name, p.user.toUtf8());
    dpb.add(isc_dpb_password, p.password.toUtf8());
    dpb.add(isc_dpb_lc_ctype, QByteArrayLiteral("UTF8"));
    dpb.addInt(isc_dpb_sql_dialect, 3);
    return dpb;
}

QString quoteLiteral(const QString &text)
{
    QString out = text;
    out.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + out + QLatin1Char('\'');
}

}  // namespace

QString ConnectionParams::attachString() const
{
    if (server.trimmed().isEmpty())
        return database;
    return server.trimmed() + QLatin1Char(':') + database;
}

bool ConnectionParams::isRemote() const
{
    if (!server.trimmed().isEmpty())
        return true;
    // "host:/path" or "host/port:/path"; a one-letter prefix is a Windows drive, not a host.
    static const QRegularExpression remote(QStringLiteral("^[^:/\\\\]{2,}(/\\d+)?:"));
    return remote.match(database).hasMatch();
}

Connection::Connection() = default;

Connection::~Connection()
{
    try {
        close();
    } catch (const DbError &) {
        // Nothing sensible to do while tearing down; the server rolls back what did not commit.
    }
}

void Connection::open(const ConnectionParams &params)
{
    close();
    ISC_STATUS_ARRAY status;
    const QByteArray path = params.attachString().toUtf8();
    ParamBlock dpb = attachBlock(params);
    isc_db_handle handle = 0;
    isc_attach_database(status, 0, path.constData(), &handle, dpb.size(), dpb.data());
    detail::check(status, QStringLiteral("Veritabanına bağlanılamadı (%1)").arg(params.attachString()));
    m_db = handle;
    m_params = params;
    ensureIdLockTable();
}

void Connection::create(const ConnectionParams &params)
{
    close();
    if (!params.isRemote() && QFileInfo::exists(params.database))
        throw DbError(QStringLiteral("Veritabanı dosyası zaten var: %1").arg(params.database));

    const QString sql = QStringLiteral(
                            "CREATE DATABASE %1 USER %2 PASSWORD %3 PAGE_SIZE 8192 "
                            "DEFAULT CHARACTER SET WIN1254")
                            .arg(quoteLiteral(params.attachString()), quoteLiteral(params.user),
                                 quoteLiteral(params.password));
    const QByteArray text = sql.toUtf8();
    ISC_STATUS_ARRAY status;
    isc_db_handle handle = 0;
    isc_tr_handle tr = 0;
    isc_dsql_execute_immediate(status, &handle, &tr, 0, text.constData(), 3, nullptr);
    detail::check(status, QStringLiteral("Veritabanı yaratılamadı (%1)").arg(params.attachString()));
    // Re-attach with the connection's own parameters (character set, dialect).
    isc_detach_database(status, &handle);
    open(params);
}

void Connection::close()
{
    if (!m_db)
        return;
    ISC_STATUS_ARRAY status;
    std::optional<DbError> lost;
    if (m_tr) {
        isc_tr_handle tr = m_tr;
        isc_commit_transaction(status, &tr);
        if (detail::failed(status)) {
            // Rolled back, and said so: a failed last commit must not look like a clean close.
            lost = detail::errorFromStatus(status, QStringLiteral("Kaydedilmemiş değişiklikler kalıcı hale "
                                                                   "getirilemedi ve geri alındı"));
            isc_rollback_transaction(status, &tr);
        }
        m_tr = 0;
    }
    isc_db_handle handle = m_db;
    m_db = 0;
    m_unitDepth = 0;
    isc_detach_database(status, &handle);
    if (lost)
        throw *lost;
    detail::check(status, QStringLiteral("Veritabanı bağlantısı kapatılamadı"));
}

bool Connection::isOpen() const { return m_db != 0; }

bool Connection::inTransaction() const { return m_tr != 0; }

void Connection::startTransaction()
{
    if (!m_db)
        throw DbError(QStringLiteral("Veritabanı bağlantısı açık değil."));
    // Read committed with record versions: other workstations' commits show at the next
    // statement, readers never wait, and a write that meets a lock fails at once.
    static const char tpb[] = {isc_tpb_version3, isc_tpb_write, isc_tpb_read_committed,
                               isc_tpb_rec_version, isc_tpb_nowait};
    ISC_STATUS_ARRAY status;
    isc_db_handle dbh = m_db;
    isc_tr_handle tr = 0;
    isc_start_transaction(status, &tr, 1, &dbh, static_cast<unsigned short>(sizeof tpb), tpb);
    detail::check(status, QStringLiteral("İşlem başlatılamadı"));
    m_tr = tr;
    ++m_serial;
}

void Connection::commit()
{
    if (!m_tr)
        return;
    ISC_STATUS_ARRAY status;
    isc_tr_handle tr = m_tr;
    isc_commit_transaction(status, &tr);
    detail::check(status, QStringLiteral("Kayıtlar kalıcı hale getirilemedi"));
    m_tr = 0;
}

void Connection::rollback()
{
    if (!m_tr)
        return;
    ISC_STATUS_ARRAY status;
    isc_tr_handle tr = m_tr;
    isc_rollback_transaction(status, &tr);
    m_tr = 0;
    detail::check(status, QStringLiteral("İşlem geri alınamadı"));
}

qint64 Connection::execute(const QString &sql, const QVariantMap &params)
{
    Query q(*this, sql);
    q.bindAll(params);
    q.exec();
    return q.rowsAffected();
}

QVariant Connection::scalar(const QString &sql, const QVariantMap &params)
{
    Query q(*this, sql);
    q.bindAll(params);
    q.exec();
    return q.next() ? q.value(0) : QVariant();
}

int Connection::beginUnit()
{
    trHandle();
    const int depth = ++m_unitDepth;
    execute(QStringLiteral("SAVEPOINT VELMORA_UOW_%1").arg(depth));
    return depth;
}

void Connection::endUnit(int depth, bool success)
{
    if (depth != m_unitDepth || !m_tr) {
        m_unitDepth = std::min(m_unitDepth, depth - 1);
        return;
    }
    --m_unitDepth;
    if (success) {
        if (depth == 1)
            commit();
        else
            execute(QStringLiteral("RELEASE SAVEPOINT VELMORA_UOW_%1").arg(depth));
        return;
    }
    // Undo only this unit; rows that other screens posted before it stay pending. What was
    // learnt inside it (locks taken, ids handed out) is gone with it.
    ++m_serial;
    execute(QStringLiteral("ROLLBACK TO SAVEPOINT VELMORA_UOW_%1").arg(depth));
    execute(QStringLiteral("RELEASE SAVEPOINT VELMORA_UOW_%1").arg(depth));
}

void Connection::ensureIdLockTable()
{
    // Databases made by older versions lack the lock table of the id rule. Without its unique
    // index two workstations can insert the same lock row and take the same id, so a table left
    // without it (a run killed while adding it) is repaired on every open.
    try {
        const bool table = scalar(QStringLiteral(
                               "SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'KAYITKILIDI'"))
                               .toInt()
                           > 0;
        const bool index = scalar(QStringLiteral(
                               "SELECT COUNT(*) FROM RDB$INDICES I JOIN RDB$INDEX_SEGMENTS S "
                               "ON S.RDB$INDEX_NAME = I.RDB$INDEX_NAME WHERE I.RDB$RELATION_NAME = 'KAYITKILIDI' "
                               "AND I.RDB$UNIQUE_FLAG = 1 AND I.RDB$SEGMENT_COUNT = 1 AND S.RDB$FIELD_NAME = 'TABLO'"))
                               .toInt()
                           > 0;
        commit();
        if (table && index)
            return;
        if (!table) {
            // One transaction: the table never exists without its index.
            execute(QStringLiteral("CREATE TABLE KAYITKILIDI (TABLO VARCHAR(31) CHARACTER SET WIN1254 NOT NULL, "
                                   "SAYAC INTEGER)"));
        } else {
            // Lock rows carry no data; duplicates made while the index was missing would stop it.
            execute(QStringLiteral("DELETE FROM KAYITKILIDI A WHERE EXISTS (SELECT 1 FROM KAYITKILIDI B "
                                   "WHERE B.TABLO = A.TABLO AND B.RDB$DB_KEY < A.RDB$DB_KEY)"));
            commit();
        }
        execute(QStringLiteral("CREATE UNIQUE INDEX KAYITKILIDI_TABLO ON KAYITKILIDI (TABLO)"));
        commit();
    } catch (const DbError &) {
        // A read-only file or an account without rights to change the schema: ids then fail
        // with the server's own message when first asked for.
        rollback();
    }
}

IdAllocator &Connection::ids()
{
    if (!m_ids)
        m_ids = std::make_unique<IdAllocator>(*this);
    return *m_ids;
}

void *Connection::dbHandle()
{
    if (!m_db)
        throw DbError(QStringLiteral("Veritabanı bağlantısı açık değil."));
    return &m_db;
}

void *Connection::trHandle()
{
    if (!m_tr)
        startTransaction();
    return &m_tr;
}

}  // namespace db
