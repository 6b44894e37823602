/*
 * Runs backups and restores through the Firebird service manager, and probes or drops databases
 * through the client API. A job is one Service attachment: a request Block starts it, then query()
 * is repeated and readReply() decodes the answers until a round has nothing more to say.
 * backupTo() receives the backup as service output and feedRestore() sends one as service input.
 * copyDatabase() joins the two through a temporary file, while backupWhileRestoring() lets two
 * services run at once over a file the engine writes. A failing status vector becomes a
 * db::DbError carrying the server's text.
 */
#include "databasecopy.h"

#include "db/dberror.h"

#include <QFileInfo>
#include <functional>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryFile>
#include <QThread>

#include <ibase.h>

namespace admin {

namespace {

// A status vector opens with the tag isc_arg_gds, which is 1, and an error code; code 0 there
// means success, even when warnings follow it.
bool failed(const ISC_STATUS *status) { return status[0] == 1 && status[1] != 0; }

db::DbError errorOf(const ISC_STATUS *status, const QString &summary)
{
    QList<long> codes;
    for (const ISC_STATUS *p = status; *p != isc_arg_end;) {
        const ISC_STATUS kind = *p++;
        if (kind == isc_arg_gds)
            codes << static_cast<long>(*p);
        // A cstring argument fills two slots after its tag, a length and a pointer, and the other
        // kinds fill one. A wrong step would take an argument for the next tag.
        p += kind == isc_arg_cstring ? 2 : 1;
    }
    QStringList lines;
    char buffer[1024];
    const ISC_STATUS *vector = status;
    while (fb_interpret(buffer, sizeof buffer, &vector) > 0)
        lines << QString::fromUtf8(buffer);
    return db::DbError(summary, lines.join(QLatin1Char('\n')), codes, static_cast<int>(isc_sqlcode(status)));
}

void check(const ISC_STATUS *status, const QString &summary)
{
    if (failed(status))
        throw errorOf(status, summary);
}

// Parameter blocks of the service manager: tag, length, bytes.
class Block {
public:
    void tag(char t) { m_bytes.append(t); }
    void add1(char t, const QByteArray &v)
    {
        m_bytes.append(t);
        m_bytes.append(static_cast<char>(v.size()));
        m_bytes.append(v);
    }
    // Two-byte length, low byte first: 300 bytes of data are announced as 0x2C 0x01.
    void add2(char t, const QByteArray &v)
    {
        m_bytes.append(t);
        appendShort(v.size());
        m_bytes.append(v);
    }
    void addInt(char t, quint32 v)
    {
        m_bytes.append(t);
        for (int i = 0; i < 4; ++i)
            m_bytes.append(static_cast<char>((v >> (8 * i)) & 0xff));
    }
    void appendShort(qsizetype v)
    {
        m_bytes.append(static_cast<char>(v & 0xff));
        m_bytes.append(static_cast<char>((v >> 8) & 0xff));
    }
    void append(const char *data, qsizetype n) { m_bytes.append(data, n); }
    const char *data() const { return m_bytes.constData(); }
    // The client API takes block lengths as unsigned short, so a block has to stay within 65535
    // bytes; feedRestore() cuts its pieces to keep this.
    unsigned short size() const { return static_cast<unsigned short>(m_bytes.size()); }

private:
    QByteArray m_bytes;
};

// Little-endian and unsigned: lengths above 32767 occur in full result buffers.
quint32 readInt(const char *p, int bytes)
{
    // Starts at the highest byte: E8 FD gives 0xFD first, then 0xFDE8, which is 65000. Without the
    // unsigned cast a byte from 0x80 up would be sign-extended and spoil the higher bits.
    quint32 v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = (v << 8) | static_cast<unsigned char>(p[i]);
    return v;
}

// One attachment to a service manager, detached when it goes out of scope.
class Service {
public:
    Service(const db::ConnectionParams &params, const QString &what) : m_what(what)
    {
        Block spb;
        spb.tag(isc_spb_version);
        spb.tag(isc_spb_current_version);
        spb.add1(isc_spb_user_name, params.user.toUtf8());
        spb.add1(isc_spb_password, params.password.toUtf8());
        const QByteArray name = serviceManagerOf(params).toUtf8();
        ISC_STATUS_ARRAY status;
        isc_service_attach(status, 0, name.constData(), &m_handle, spb.size(), spb.data());
        check(status, QStringLiteral("Veritabanı servisine bağlanılamadı (%1)").arg(serviceManagerOf(params)));
    }
    // The status of the detach is ignored: this may run while another error is unwinding the
    // stack, and throwing then would end the program.
    ~Service()
    {
        if (m_handle) {
            ISC_STATUS_ARRAY status;
            isc_service_detach(status, &m_handle);
        }
    }
    Service(const Service &) = delete;
    Service &operator=(const Service &) = delete;

    void start(const Block &request)
    {
        ISC_STATUS_ARRAY status;
        isc_service_start(status, &m_handle, nullptr, request.size(), request.data());
        check(status, m_what);
    }

    // One round: sends `send` (timeout and any input), asks for `items`, fills `result`.
    void query(const Block &send, const Block &items, char *result, unsigned short size)
    {
        ISC_STATUS_ARRAY status;
        isc_service_query(status, &m_handle, nullptr, send.size(), send.data(), items.size(), items.data(), size, result);
        check(status, m_what);
    }

private:
    isc_svc_handle m_handle = 0;
    QString m_what;
};

Block pollBlock()
{
    // Wait at most a second for output, so a long run still reports progress.
    Block send;
    send.tag(isc_info_svc_timeout);
    send.appendShort(4);
    const char one[4] = {1, 0, 0, 0};
    send.append(one, 4);
    return send;
}

constexpr unsigned short ResultSize = 65000;

// Walks one answer of the service manager. `item` takes the items asked for and returns false for
// one it does not know; "wait and ask again" answers only keep the polling going. True when the
// service may have more to say.
bool readReply(const QByteArray &result, const QString &what,
               const std::function<bool(char item, const char *&p, bool &more)> &item)
{
    bool more = false;
    const char *p = result.constData();
    const char *end = p + result.size();
    // The buffer is reused from round to round without being cleared, so isc_info_end is what
    // keeps bytes of an earlier answer from being read as tags.
    while (p < end && *p != isc_info_end) {
        const char tag = *p++;
        if (tag == isc_info_truncated || tag == isc_info_svc_timeout || tag == isc_info_data_not_ready)
            more = true;
        else if (!item(tag, p, more))
            throw db::DbError(what, QStringLiteral("Beklenmeyen servis yanıtı (%1)").arg(int(tag)));
    }
    return more;
}

}  // namespace

void backupTo(const db::ConnectionParams &source, QIODevice &out, const CopyProgress &progress)
{
    const QString what = QStringLiteral("Veritabanının yedeği alınamadı (%1)").arg(source.attachString());
    Service service(source, what);
    Block request;
    request.tag(isc_action_svc_backup);
    request.add2(isc_spb_dbname, locate(source).path.toUtf8());
    request.add2(isc_spb_bkp_file, QByteArrayLiteral("stdout"));
    service.start(request);

    Block items;
    items.tag(isc_info_svc_to_eof);
    const Block send = pollBlock();
    QByteArray result(ResultSize, '\0');
    qint64 total = 0;
    // A round that brings 1000 bytes sets `more`, so another follows; one with length 0 and no
    // waiting tag leaves it false and ends the loop. A timeout keeps the polling going even
    // without data.
    for (bool more = true; more;) {
        service.query(send, items, result.data(), ResultSize);
        more = readReply(result, what, [&](char item, const char *&p, bool &more) {
            if (item != isc_info_svc_to_eof)
                return false;
            const quint32 length = readInt(p, 2);
            p += 2;
            if (length > 0) {
                // A short write counts as a failure, so a full disk cannot pass for a finished
                // backup.
                if (out.write(p, length) != qint64(length))
                    throw db::DbError(what, out.errorString());
                total += length;
                more = true;
            }
            p += length;
            return true;
        });
        if (progress)
            progress(total);
    }
    // QFileDevice buffers writes, so the last bytes can fail after write() has accepted them;
    // flushing brings that failure out here. Devices of other kinds are skipped.
    if (auto *file = qobject_cast<QFileDevice *>(&out); file && !file->flush())
        throw db::DbError(what, out.errorString());
}

// Polls a running service until its output ends; its failure arrives as the query's status.
void waitForService(Service &service, const CopyProgress &progress, qint64 base)
{
    Block items;
    items.tag(isc_info_svc_line);
    const Block send = pollBlock();
    QByteArray result(ResultSize, '\0');
    qint64 lines = 0;
    for (bool more = true; more;) {
        service.query(send, items, result.data(), ResultSize);
        more = readReply(result, QStringLiteral("Veritabanı servisi"), [&](char item, const char *&p, bool &more) {
            if (item != isc_info_svc_line)
                return false;
            const quint32 length = readInt(p, 2);
            p += 2 + length;
            if (length > 0) {
                more = true;
                ++lines;
            }
            return true;
        });
        if (progress)
            progress(base + lines);
    }
}

namespace {

// A restore that reads its backup from this program: the request, then the rounds in which the
// service asks for input and `nextPiece` hands it the next piece (an empty one at the end).
void feedRestore(const db::ConnectionParams &target, const QString &what,
                 const std::function<QByteArray(qint64 wanted)> &nextPiece, const CopyProgress &sentSoFar)
{
    Service service(target, what);
    Block request;
    request.tag(isc_action_svc_restore);
    request.add2(isc_spb_bkp_file, QByteArrayLiteral("stdin"));
    request.add2(isc_spb_dbname, locate(target).path.toUtf8());
    // Create only: the engine refuses a file that is already there.
    request.addInt(isc_spb_options, isc_spb_res_create);
    service.start(request);

    Block items;
    items.tag(isc_info_svc_line);
    items.tag(isc_info_svc_stdin);
    const Block poll = pollBlock();
    QByteArray result(ResultSize, '\0');
    quint32 wanted = 0;
    qint64 sent = 0;
    for (bool more = true; more;) {
        // A fresh copy of the timeout block in each round, so that a piece already sent is not
        // sent again.
        Block send = poll;
        if (wanted > 0) {
            // At most what one block can carry.
            const QByteArray chunk = nextPiece(std::min<qint64>(wanted, 65535 - 64));
            // The 64 bytes held back cover the 7 of the timeout entry and the 3 of this tag and
            // length. If 100000 bytes are wanted, at most 65471 go now and the service has to ask
            // again. An empty piece goes out with length 0, which marks the end of the input.
            send.add2(isc_info_svc_line, chunk);
            sent += chunk.size();
            wanted = 0;
            if (sentSoFar)
                sentSoFar(sent);
        }
        service.query(send, items, result.data(), ResultSize);
        more = readReply(result, what, [&](char item, const char *&p, bool &more) {
            if (item == isc_info_svc_line) {
                const quint32 length = readInt(p, 2);
                p += 2 + length;
                if (length > 0)
                    more = true;
                return true;
            }
            if (item == isc_info_svc_stdin) {
                wanted = readInt(p, 4);
                p += 4;
                if (wanted > 0)
                    more = true;
                return true;
            }
            return false;
        });
    }
}

}  // namespace

namespace {

bool serviceRunning(Service &service)
{
    // No timeout is sent, so this asks for the state without waiting for output. The reply is the
    // tag and four bytes, nonzero while the job runs.
    Block send;
    Block items;
    items.tag(isc_info_svc_running);
    char result[16] = {};
    service.query(send, items, result, sizeof result);
    return result[0] == isc_info_svc_running && readInt(result + 1, 4) != 0;
}

}  // namespace

void backupWhileRestoring(const db::ConnectionParams &source, const QString &file, const db::ConnectionParams &target,
                          const CopyProgress &progress)
{
    const QString whatBackup = QStringLiteral("Veritabanının yedeği alınamadı (%1)").arg(source.attachString());
    Service backup(source, whatBackup);
    Block request;
    request.tag(isc_action_svc_backup);
    request.add2(isc_spb_dbname, locate(source).path.toUtf8());
    request.add2(isc_spb_bkp_file, QFile::encodeName(file));
    backup.start(request);

    // The engine writes the backup file; the restore is fed from it as it grows, so the check
    // costs little more than the slower of the two.
    QFile in(file);
    bool backupDone = false;
    // The flag keeps the check after the restore from waiting a second time. Draining the output
    // is needed because serviceRunning() tells that the job is over, not whether it succeeded.
    const auto finishBackup = [&] {
        backupDone = true;
        waitForService(backup, {}, 0);  // throws the backup's failure
    };
    // An empty piece would tell the restore that its input is complete, so one is returned only
    // after the backup is done and the file has been read to its end.
    const auto nextPiece = [&](qint64 wanted) {
        for (;;) {
            // The engine may not have created the file yet, so opening is tried again on each
            // pass. Unbuffered reading lets a read at the former end see bytes appended since.
            if (!in.isOpen() && QFileInfo::exists(file) && !in.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
                throw db::DbError(whatBackup, in.errorString());
            QByteArray chunk = in.isOpen() ? in.read(wanted) : QByteArray();
            if (!chunk.isEmpty() || backupDone)
                return chunk;
            // Asked after the empty read: bytes written between that read and the end of the job
            // are fetched by one more pass.
            if (!serviceRunning(backup)) {
                finishBackup();
                continue;  // read what the last writes left
            }
            QThread::msleep(2);
        }
    };

    feedRestore(target, QStringLiteral("Yedek denetim için geri yüklenemedi (%1)").arg(target.attachString()), nextPiece,
                progress);
    // The restore can finish without reading past the end of the backup, so the backup's own
    // result may still be unknown here.
    if (!backupDone)
        finishBackup();
}


void restoreFrom(QIODevice &in, const db::ConnectionParams &target, const CopyProgress &progress)
{
    // Progress goes on from the backup's size: after backupTo() has reported up to 10 MB,
    // restoring the same file reports from 10 to 20 MB.
    const qint64 size = in.size();
    feedRestore(target, QStringLiteral("Yeni veritabanı yaratılamadı (%1)").arg(target.attachString()),
                [&](qint64 wanted) { return in.read(wanted); },
                [&](qint64 sent) {
                    if (progress)
                        progress(size + sent);
                });
}

namespace {

// Returns 0 on failure and leaves the reason in `status`; a handle that was obtained is the
// caller's to detach or drop.
isc_db_handle attach(const db::ConnectionParams &params, ISC_STATUS *status)
{
    Block dpb;
    dpb.tag(isc_dpb_version1);
    dpb.add1(isc_dpb_user_name, params.user.toUtf8());
    dpb.add1(isc_dpb_password, params.password.toUtf8());
    const QByteArray path = params.attachString().toUtf8();
    isc_db_handle handle = 0;
    isc_attach_database(status, 0, path.constData(), &handle, static_cast<short>(dpb.size()), dpb.data());
    return failed(status) ? 0 : handle;
}

isc_db_handle attach(const db::ConnectionParams &params)
{
    ISC_STATUS_ARRAY status;
    return attach(params, status);
}

}  // namespace

DatabaseLocation locate(const db::ConnectionParams &params)
{
    if (!params.server.trimmed().isEmpty())
        return {params.server.trimmed(), params.database};
    // "host:/path" or "host/port:/path"; a one-letter prefix is a Windows drive, not a host.
    static const QRegularExpression remote(QStringLiteral("^([^:/\\\\]{2,}(/\\d+)?):(.*)$"));
    // "srv/3050:/data/a.gdb" gives "srv/3050" and "/data/a.gdb"; "C:/data/a.gdb" does not match,
    // since a host needs two characters, and stays a local path.
    const QRegularExpressionMatch m = remote.match(params.database);
    if (m.hasMatch())
        return {m.captured(1), m.captured(3)};
    return {QString(), params.database};
}

db::ConnectionParams sameServer(const db::ConnectionParams &like, const QString &path)
{
    db::ConnectionParams p = like;
    p.database = path;
    // The host may stand in the database text of `like`, which `p` has just lost, so it is taken
    // from locate() and not from the server field.
    p.server = locate(like).server;
    db::ConnectionParams own;
    own.database = path;
    // A path with a host of its own must not be joined to a second one, so the server field is
    // emptied.
    if (own.isRemote())
        p.server.clear();
    return p;
}

QString serviceManagerOf(const db::ConnectionParams &params)
{
    const QString server = locate(params).server;
    return server.isEmpty() ? QStringLiteral("service_mgr") : server + QStringLiteral(":service_mgr");
}

void copyDatabase(const db::ConnectionParams &source, const db::ConnectionParams &target, const CopyProgress &progress)
{
    // Spares a whole backup that the restore would then refuse. A remote target cannot be looked
    // up as a file and is left to the engine's refusal.
    if (!target.isRemote() && QFileInfo::exists(target.database))
        throw db::DbError(QStringLiteral("Bu adda bir dosya zaten var: %1").arg(target.database));
    QTemporaryFile backup;
    if (!backup.open())
        throw db::DbError(QStringLiteral("Yedek için geçici dosya açılamadı."), backup.errorString());
    backupTo(source, backup, progress);
    // Writing left the position at the end, and restoreFrom() reads from where the device stands.
    backup.seek(0);
    restoreFrom(backup, target, progress);
}

bool databaseExists(const db::ConnectionParams &params)
{
    if (!params.isRemote())
        return QFileInfo::exists(params.database);
    // A bare attach: the probe must not change a database that is there.
    isc_db_handle handle = attach(params);
    if (!handle)
        return false;
    ISC_STATUS_ARRAY status;
    isc_detach_database(status, &handle);
    return true;
}

void dropDatabase(const db::ConnectionParams &params)
{
    ISC_STATUS_ARRAY status;
    isc_db_handle handle = attach(params, status);
    check(status, QStringLiteral("Yarım kalan veritabanı açılamadı (%1)").arg(params.attachString()));
    isc_drop_database(status, &handle);
    check(status, QStringLiteral("Yarım kalan veritabanı silinemedi (%1)").arg(params.attachString()));
}

}  // namespace admin
