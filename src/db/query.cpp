/*
 * Runs SQL through Firebird's isc_dsql calls and hands rows back as QVariants. prepare() turns
 * ":NAME" into "?", asks the server to describe parameters and columns, and sets up the row
 * buffers. bind() only stores values by name; exec() converts them to Firebird's formats and runs
 * the statement, and next() decodes one row at a time into m_row, which value() and row() read.
 * The XSQLDA structures hold raw pointers into buffers owned by Impl, so buffers and pointers must
 * be renewed together. All of it uses the Connection's transaction, so a commit there also ends a
 * cursor left open here.
 */
#include "query.h"

#include "connection.h"
#include "dberror.h"
#include "fbstatus.h"

#include <QDateTime>
#include <QTime>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace db {

namespace {

// Character set ids as found in the low byte of a text column's sqlsubtype. The high byte carries
// the collation, hence the & 0xff wherever these are compared.
constexpr short CharsetUtf8 = 4;
constexpr short CharsetOctets = 1;
constexpr int IscDateOffset = 2400001;  // Julian day of 17 Nov 1858, day 0 of ISC_DATE

// The memory comes from calloc, so it must go back through free and not delete.
struct SqldaDeleter {
    void operator()(XSQLDA *p) const { std::free(p); }
};
using SqldaPtr = std::unique_ptr<XSQLDA, SqldaDeleter>;

// XSQLDA ends in an array of column descriptors, so its size depends on n. sqln is the capacity
// set here; sqld is the count the server fills in, and callers compare the two to see whether they
// need a larger one.
SqldaPtr allocSqlda(int n)
{
    // XSQLDA_LENGTH counts one descriptor as part of the struct itself, so n = 0 would allocate
    // less than a whole XSQLDA.
    n = std::max(n, 1);
    auto *p = static_cast<XSQLDA *>(std::calloc(1, XSQLDA_LENGTH(n)));
    p->version = SQLDA_VERSION1;
    p->sqln = static_cast<ISC_SHORT>(n);
    return SqldaPtr(p);
}

// isLetterOrNumber covers all of Unicode, so a parameter name may hold Turkish letters as well as
// ASCII ones.
bool isIdentChar(QChar c)
{
    return c == QLatin1Char('_') || c == QLatin1Char('$') || c.isLetterOrNumber();
}

// Firebird's single precision keeps about seven digits; reading it back through the shortest
// text that round-trips gives the value that was typed (123.45, not 123.44999694824219).
double floatToDouble(float f)
{
    // to_chars writes no terminator while strtod needs one. The shortest text of a float stays
    // well under 32 characters, which leaves room for it.
    char buf[32];
    auto res = std::to_chars(buf, buf + sizeof buf, f);
    *res.ptr = '\0';
    return std::strtod(buf, nullptr);
}

// Firebird gives the scale as a negative power of ten: -2 yields 100, so a stored 12345 reads as
// 123.45. A scale of 0 or more yields 1.
qint64 scaleDivisor(int scale)
{
    qint64 d = 1;
    for (int i = 0; i < -scale; ++i)
        d *= 10;
    return d;
}

}  // namespace

// One pass over the text, copying quoted parts and comments whole so that a colon inside them is
// never taken for a parameter. Each use of a name gets its own entry: "A = :X OR B = :x" becomes
// "A = ? OR B = ?" with the names X, X, which keeps names and "?" in step by position.
ParsedStatement parseNamedParameters(const QString &sql)
{
    ParsedStatement out;
    out.text.reserve(sql.size());
    const int n = static_cast<int>(sql.size());
    for (int i = 0; i < n;) {
        const QChar c = sql[i];
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            // Quoted literal or identifier; a doubled quote stays inside.
            int j = i + 1;
            while (j < n) {
                if (sql[j] == c) {
                    if (j + 1 < n && sql[j + 1] == c) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            // j stands on the closing quote, and + 1 takes it along. When the quote is never
            // closed j is already n, and min keeps it inside the text.
            j = std::min(j + 1, n);
            out.text += sql.mid(i, j - i);
            i = j;
        } else if (c == QLatin1Char('-') && i + 1 < n && sql[i + 1] == QLatin1Char('-')) {
            // The newline is not part of the copied piece; the next round copies it as an ordinary
            // character, so the comment still ends where it did.
            int j = static_cast<int>(sql.indexOf(QLatin1Char('\n'), i));
            j = j < 0 ? n : j;
            out.text += sql.mid(i, j - i);
            i = j;
        } else if (c == QLatin1Char('/') && i + 1 < n && sql[i + 1] == QLatin1Char('*')) {
            int j = static_cast<int>(sql.indexOf(QStringLiteral("*/"), i + 2));
            j = j < 0 ? n : j + 2;
            out.text += sql.mid(i, j - i);
            i = j;
        } else if (c == QLatin1Char(':') && i + 1 < n && isIdentChar(sql[i + 1]) && !sql[i + 1].isDigit()) {
            // The condition above refuses a digit after the colon, so an array range such as [1:5]
            // stays as it is. The name runs to the first character that cannot belong to it:
            // ":AD)" gives AD.
            int j = i + 1;
            while (j < n && isIdentChar(sql[j]))
                ++j;
            // Upper case here matches the toUpper() in bind(), which is what makes names
            // independent of letter case.
            out.names << sql.mid(i + 1, j - i - 1).toUpper();
            out.text += QLatin1Char('?');
            i = j;
        } else {
            out.text += c;
            ++i;
        }
    }
    return out;
}

// The server-side state, kept out of query.h along with the Firebird types. The descriptors in
// "in" and "out" point into the buffer and indicator vectors below, so resizing a vector means
// setting those pointers again.
struct Query::Impl {
    // 0 until the first prepare(); later prepares reuse the same handle.
    isc_stmt_handle stmt = 0;
    SqldaPtr in;
    SqldaPtr out;
    std::vector<QByteArray> inBuf;
    // Null indicators, one per parameter: -1 sends NULL, 0 sends the buffer. outInd is read the
    // same way, with a negative value meaning NULL.
    std::vector<short> inInd;
    std::vector<QByteArray> outBuf;
    std::vector<short> outInd;
    struct Desc {
        short type, subtype, scale, len;
    };
    std::vector<Desc> inDesc;  // the server's description, restored before each bind
    // One of the isc_info_sql_stmt_ codes; exec() picks its path by it.
    int stmtType = 0;
    bool pendingReturnRow = false;  // EXECUTE PROCEDURE / RETURNING: one row, already fetched
};

Query::Query(Connection &connection) : m_conn(connection), d(std::make_unique<Impl>()) {}

Query::Query(Connection &connection, const QString &sql, ParamStyle style) : Query(connection)
{
    prepare(sql, style);
}

// DSQL_drop gives up the statement and any cursor still open on it. The status is not looked at,
// since a destructor must not throw.
Query::~Query()
{
    if (d->stmt) {
        ISC_STATUS_ARRAY status;
        isc_dsql_free_statement(status, &d->stmt, DSQL_drop);
    }
}

// Can be called again on the same object. It drops the bound values, so bind() has to come after
// it. Server errors and parameter mismatches come out as DbError.
void Query::prepare(const QString &sql, ParamStyle style)
{
    // Must come before the new text is prepared: the server refuses to prepare over a handle whose
    // cursor is still open.
    closeCursor();
    m_sql = sql;
    m_values.clear();
    QString text = sql;
    m_names.clear();
    if (style == ParamStyle::Named) {
        ParsedStatement parsed = parseNamedParameters(sql);
        text = parsed.text;
        m_names = parsed.names;
    }

    ISC_STATUS_ARRAY status;
    auto *dbh = static_cast<isc_db_handle *>(m_conn.dbHandle());
    auto *trh = static_cast<isc_tr_handle *>(m_conn.trHandle());
    if (!d->stmt) {
        isc_dsql_allocate_statement(status, dbh, &d->stmt);
        detail::check(status);
    }
    // A first guess of 20 columns saves a second round trip for statements that fit into it.
    d->out = allocSqlda(20);
    const QByteArray bytes = text.toUtf8();
    // Length 0 means the text is null-terminated, which constData() guarantees. 3 is the SQL
    // dialect, where double quotes mark identifiers and DATE has no time part.
    isc_dsql_prepare(status, trh, &d->stmt, 0, bytes.constData(), 3, d->out.get());
    detail::check(status, QStringLiteral("SQL cümlesi hazırlanamadı"));
    // With too few descriptors the server reports only the number it needs in sqld. A select of 35
    // columns arrives here with sqld 35 and sqln 20 and is described again into 35.
    if (d->out->sqld > d->out->sqln) {
        d->out = allocSqlda(d->out->sqld);
        isc_dsql_describe(status, &d->stmt, 1, d->out.get());
        detail::check(status);
    }

    char item = isc_info_sql_stmt_type;
    char info[16];
    isc_dsql_sql_info(status, &d->stmt, 1, &item, sizeof info, info);
    detail::check(status);
    // The answer is one byte repeating the item, two bytes of length in little-endian order, then
    // the value; hence the offsets 1 and 3.
    const short len = static_cast<short>(isc_vax_integer(info + 1, 2));
    d->stmtType = static_cast<int>(isc_vax_integer(info + 3, len));

    d->in = allocSqlda(static_cast<int>(m_names.size()));
    isc_dsql_describe_bind(status, &d->stmt, 1, d->in.get());
    detail::check(status);
    if (d->in->sqld > d->in->sqln) {
        d->in = allocSqlda(d->in->sqld);
        isc_dsql_describe_bind(status, &d->stmt, 1, d->in.get());
        detail::check(status);
    }
    // A "?" written by hand has no name to look its value up by. "A = ? AND B = :X" has two
    // parameters on the server but one name, and is refused here.
    if (style == ParamStyle::Named && d->in->sqld != m_names.size())
        throw DbError(QStringLiteral("SQL cümlesindeki parametreler adlandırılmamış (\"?\" yerine \":AD\" kullanın)."));
    // Raw text is not parsed for names, so nothing could be bound to its parameters.
    if (style == ParamStyle::Raw && d->in->sqld > 0)
        throw DbError(QStringLiteral("Bu ekranda parametreli SQL çalıştırılamaz."));

    // fillInput() overwrites type, length and scale in the descriptors to suit each value. Without
    // this copy a second exec() would take the types of the previous values for those of the
    // columns.
    d->inDesc.clear();
    for (int i = 0; i < d->in->sqld; ++i) {
        const XSQLVAR &v = d->in->sqlvar[i];
        d->inDesc.push_back({v.sqltype, v.sqlsubtype, v.sqlscale, v.sqllen});
    }
    describeOutput();
    // The plan costs another call to the server, so it is fetched only when someone listens. An
    // error while reading it is thrown out of prepare().
    if (planObserver() && d->stmtType == isc_info_sql_stmt_select)
        planObserver()(m_sql, plan());
}

// A local static is built on first use, so it is ready whatever the order in which other globals
// start up. The reference lets setPlanObserver() replace it.
PlanObserver &planObserver()
{
    static PlanObserver observer;
    return observer;
}

void setPlanObserver(PlanObserver observer) { planObserver() = std::move(observer); }

QString Query::plan() const
{
    ISC_STATUS_ARRAY status;
    const char item = isc_info_sql_get_plan;
    // The largest answer the call can give; a plan longer than that comes back truncated.
    QByteArray info(32767, '\0');
    isc_dsql_sql_info(status, &d->stmt, 1, &item, static_cast<short>(info.size()), info.data());
    detail::check(status);
    // The answer repeats the requested item in its first byte; anything else there means that no
    // plan was given.
    if (info[0] != isc_info_sql_get_plan)
        return {};
    const int len = static_cast<int>(isc_vax_integer(info.constData() + 1, 2));
    return QString::fromUtf8(info.constData() + 3, len).trimmed();
}

// m_names has one entry per "?", so repeats are dropped here: ":A, :B, :a" gives A, B.
QStringList Query::parameterNames() const
{
    QStringList unique;
    for (const QString &n : m_names)
        if (!unique.contains(n))
            unique << n;
    return unique;
}

// Only stores the value; conversion waits for exec(). A name the statement does not have goes
// unnoticed, while one left out makes exec() throw. Values stay until the next prepare(), so a
// repeated exec() needs only the changed ones bound again.
Query &Query::bind(const QString &name, const QVariant &value)
{
    QString key = name.startsWith(QLatin1Char(':')) ? name.mid(1) : name;
    m_values.insert(key.toUpper(), value);
    return *this;
}

Query &Query::bindAll(const QVariantMap &values)
{
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        bind(it.key(), it.value());
    return *this;
}

// Gives each output column a buffer and a null indicator, once per prepare(); every fetch then
// writes into the same place. Both vectors get their full size before an address is taken, because
// growing them later would leave the pointers dangling.
void Query::describeOutput()
{
    const int n = d->out->sqld;
    d->outBuf.assign(n, QByteArray());
    d->outInd.assign(n, 0);
    for (int i = 0; i < n; ++i) {
        XSQLVAR &v = d->out->sqlvar[i];
        const int base = v.sqltype & ~1;
        // For VARCHAR sqllen leaves out the two length bytes in front of the text. VARCHAR(50) in
        // UTF-8 has sqllen 200 and needs 202 bytes.
        const int size = base == SQL_VARYING ? v.sqllen + 2 : v.sqllen;
        d->outBuf[i] = QByteArray(std::max(size, 8), '\0');
        v.sqldata = d->outBuf[i].data();
        v.sqlind = &d->outInd[i];
        // The lowest bit of sqltype marks a column as nullable. With it set, the indicator is in
        // use for each column, and readRow() can test it without looking at the type.
        v.sqltype = static_cast<short>(v.sqltype | 1);
    }
}

// Rebuilds all parameter buffers from the bound values. As a rule each value is declared by its
// own type, and the server converts it to the column's; the described type matters for NULL, BLOB,
// BOOLEAN, text and binary text. The buffers live in Impl because the server reads them only
// later, in exec().
void Query::fillInput()
{
    const int n = d->in->sqld;
    d->inBuf.assign(n, QByteArray());
    d->inInd.assign(n, 0);
    ISC_STATUS_ARRAY status;
    for (int i = 0; i < n; ++i) {
        XSQLVAR &v = d->in->sqlvar[i];
        const Impl::Desc desc = d->inDesc[i];
        const QString name = i < m_names.size() ? m_names[i] : QString::number(i + 1);
        // Tests for the name and not for a value: a null bound on purpose is sent as NULL, a
        // forgotten parameter is an error.
        if (!m_values.contains(name))
            throw DbError(QStringLiteral("Parametre değeri verilmedi: :%1").arg(name));
        const QVariant value = m_values.value(name);
        const int base = desc.type & ~1;
        v.sqltype = static_cast<short>(desc.type | 1);
        v.sqlsubtype = desc.subtype;
        v.sqlscale = desc.scale;
        v.sqllen = desc.len;
        v.sqlind = &d->inInd[i];
        QByteArray &buf = d->inBuf[i];

        // NULL keeps the type the server described. sqldata still gets a zeroed buffer of fitting
        // size, with the two extra bytes a VARCHAR would need.
        if (!value.isValid() || value.isNull()) {
            buf = QByteArray(std::max<int>(desc.len + 2, 8), '\0');
            v.sqldata = buf.data();
            d->inInd[i] = -1;
            continue;
        }

        const int typeId = value.metaType().id();
        // A VARCHAR parameter: two length bytes, then the bytes as they are.
        auto setVarying = [&](const QByteArray &bytes) {
            buf = QByteArray(static_cast<int>(bytes.size()) + 2, '\0');
            const short blen = static_cast<short>(bytes.size());
            std::memcpy(buf.data(), &blen, 2);
            std::memcpy(buf.data() + 2, bytes.constData(), bytes.size());
            // Declared as VARCHAR whatever the column is, and the server casts it: the text "12"
            // can fill an INTEGER column.
            v.sqltype = SQL_VARYING | 1;
            v.sqllen = blen;
            v.sqlscale = 0;
            v.sqldata = buf.data();
        };
        // Checks the length before sending, so that the user sees the field and both lengths
        // instead of a server error. Columns that are not text skip the check.
        auto setText = [&](const QString &s) {
            if (base == SQL_TEXT || base == SQL_VARYING) {
                const short charset = static_cast<short>(desc.subtype & 0xff);
                // desc.len is in bytes, and UTF-8 reserves four per character: VARCHAR(20) is
                // described as 80, which gives 20.
                const int maxChars = charset == CharsetUtf8 ? desc.len / 4 : desc.len;
                QString trimmed = s;
                while (trimmed.endsWith(QLatin1Char(' ')))
                    trimmed.chop(1);
                // Counts code points, as Firebird does; a character outside the basic plane takes
                // two QChars but counts once. Trailing spaces are left out of the count, yet the
                // text is sent with them.
                const auto chars = static_cast<int>(trimmed.toUcs4().size());
                if (chars > maxChars) {
                    DbError e(QStringLiteral("Girilen değer alanın uzunluğuna sığmıyor: %1 (en çok %2 karakter, girilen %3).")
                                  .arg(name)
                                  .arg(maxChars)
                                  .arg(chars));
                    e.setColumn(name);
                    throw e;
                }
            }
            setVarying(s.toUtf8());
            v.sqlsubtype = (base == SQL_TEXT || base == SQL_VARYING) ? desc.subtype : CharsetUtf8;
        };

        // A BLOB's content is written to the server first, and the parameter carries only its
        // eight-byte id. Byte arrays go unchanged, any other type as UTF-8 text. An empty value
        // makes an empty BLOB, not NULL.
        if (base == SQL_BLOB) {
            const QByteArray bytes = typeId == QMetaType::QByteArray ? value.toByteArray() : value.toString().toUtf8();
            isc_blob_handle blob = 0;
            ISC_QUAD quad;
            isc_create_blob2(status, static_cast<isc_db_handle *>(m_conn.dbHandle()),
                             static_cast<isc_tr_handle *>(m_conn.trHandle()), &blob, &quad, 0, nullptr);
            detail::check(status, QStringLiteral("Resim / metin alanı yazılamadı"));
            // A segment's length is an unsigned short, so the content goes in pieces: 70000 bytes
            // are sent as 32768, 32768 and 4464.
            for (qsizetype off = 0; off < bytes.size(); off += 32768) {
                const auto chunk = static_cast<unsigned short>(std::min<qsizetype>(32768, bytes.size() - off));
                isc_put_segment(status, &blob, chunk, bytes.constData() + off);
                if (detail::failed(status)) {
                    // Cancelling gets a status array of its own, so that the error reported below
                    // is still the one from the failed write.
                    ISC_STATUS_ARRAY ignore;
                    isc_cancel_blob(ignore, &blob);
                    detail::check(status, QStringLiteral("Resim / metin alanı yazılamadı"));
                }
            }
            isc_close_blob(status, &blob);
            detail::check(status);
            // quad is local to this round of the loop, so the id is copied into the buffer that
            // lives on until the statement runs.
            buf = QByteArray(reinterpret_cast<const char *>(&quad), sizeof quad);
            v.sqltype = SQL_BLOB | 1;
            v.sqllen = sizeof(ISC_QUAD);
            v.sqldata = buf.data();
            continue;
        }

        switch (typeId) {
        case QMetaType::QString:
        case QMetaType::QChar:
        case QMetaType::QByteArray:
            if ((base == SQL_TEXT || base == SQL_VARYING) && (desc.subtype & 0xff) == CharsetOctets) {
                // Binary text such as a row's RDB$DB_KEY goes as its bytes, never through UTF-8.
                setVarying(value.toByteArray());
            } else {
                setText(value.toString());
            }
            break;
        case QMetaType::Bool:
            // The same bool takes three forms by target: a native BOOLEAN, the words "True" or
            // "False" in a text column, or 1 or 0 for a numeric one.
            if (base == SQL_BOOLEAN) {
                buf = QByteArray(1, value.toBool() ? 1 : 0);
                v.sqltype = SQL_BOOLEAN | 1;
                v.sqllen = 1;
                v.sqldata = buf.data();
            } else if (base == SQL_TEXT || base == SQL_VARYING) {
                setText(value.toBool() ? QStringLiteral("True") : QStringLiteral("False"));
            } else {
                const qint64 x = value.toBool() ? 1 : 0;
                buf = QByteArray(reinterpret_cast<const char *>(&x), 8);
                v.sqltype = SQL_INT64 | 1;
                v.sqllen = 8;
                v.sqlscale = 0;
                v.sqldata = buf.data();
            }
            break;
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Long:
        case QMetaType::LongLong:
        case QMetaType::Short:
        case QMetaType::ULongLong:
        case QMetaType::ULong:
            if (base == SQL_TEXT || base == SQL_VARYING) {
                setText(value.toString());
            } else {
                const qint64 x = value.toLongLong();
                buf = QByteArray(reinterpret_cast<const char *>(&x), 8);
                v.sqltype = SQL_INT64 | 1;
                v.sqllen = 8;
                // The scale must be cleared, because it was restored from the column. For a
                // NUMERIC(9,2) with scale -2, the integer 5 would otherwise be read as 0.05.
                v.sqlscale = 0;
                v.sqlsubtype = 0;
                v.sqldata = buf.data();
            }
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            if (base == SQL_TEXT || base == SQL_VARYING) {
                setText(QString::number(value.toDouble(), 'g', 17));
            } else {
                const double x = value.toDouble();
                buf = QByteArray(reinterpret_cast<const char *>(&x), 8);
                v.sqltype = SQL_DOUBLE | 1;
                v.sqllen = 8;
                v.sqlscale = 0;
                v.sqlsubtype = 0;
                v.sqldata = buf.data();
            }
            break;
        case QMetaType::QDate: {
            const QDate date = value.toDate();
            if (!date.isValid()) {
                DbError e(QStringLiteral("Geçersiz tarih: %1").arg(name));
                e.setColumn(name);
                throw e;
            }
            // Example: 1 Jan 2000 is Julian day 2451545, sent as 51544.
            const ISC_DATE x = static_cast<ISC_DATE>(date.toJulianDay() - IscDateOffset);
            buf = QByteArray(reinterpret_cast<const char *>(&x), sizeof x);
            v.sqltype = SQL_TYPE_DATE | 1;
            v.sqllen = sizeof x;
            v.sqldata = buf.data();
            break;
        }
        case QMetaType::QTime: {
            const QTime time = value.toTime();
            if (!time.isValid()) {
                DbError e(QStringLiteral("Geçersiz saat: %1").arg(name));
                e.setColumn(name);
                throw e;
            }
            // ISC_TIME counts ten-thousandths of a second: 08:30 is 30600000 ms and goes as
            // 306000000.
            const ISC_TIME x = static_cast<ISC_TIME>(time.msecsSinceStartOfDay()) * 10;
            buf = QByteArray(reinterpret_cast<const char *>(&x), sizeof x);
            v.sqltype = SQL_TYPE_TIME | 1;
            v.sqllen = sizeof x;
            v.sqldata = buf.data();
            break;
        }
        case QMetaType::QDateTime: {
            const QDateTime dt = value.toDateTime();
            if (!dt.isValid()) {
                DbError e(QStringLiteral("Geçersiz tarih: %1").arg(name));
                e.setColumn(name);
                throw e;
            }
            ISC_TIMESTAMP x;
            x.timestamp_date = static_cast<ISC_DATE>(dt.date().toJulianDay() - IscDateOffset);
            x.timestamp_time = static_cast<ISC_TIME>(dt.time().msecsSinceStartOfDay()) * 10;
            buf = QByteArray(reinterpret_cast<const char *>(&x), sizeof x);
            v.sqltype = SQL_TIMESTAMP | 1;
            v.sqllen = sizeof x;
            v.sqldata = buf.data();
            break;
        }
        default:
            setText(value.toString());
            break;
        }
    }
}

// Can be repeated after one prepare(). It discards the previous cursor, row and count first, so
// nothing of an earlier run shows through if this one throws.
void Query::exec()
{
    closeCursor();
    m_rowsAffected = 0;
    m_row.clear();
    d->pendingReturnRow = false;
    // COMMIT and ROLLBACK written as SQL are passed to the Connection, which holds the transaction
    // handle the other queries use too.
    if (d->stmtType == isc_info_sql_stmt_commit) {
        m_conn.commit();
        return;
    }
    if (d->stmtType == isc_info_sql_stmt_rollback) {
        m_conn.rollback();
        return;
    }
    if (d->stmtType == isc_info_sql_stmt_start_trans)
        throw DbError(QStringLiteral("SET TRANSACTION bu programda kullanılamaz; işlemi program yönetir."));

    fillInput();
    ISC_STATUS_ARRAY status;
    auto *trh = static_cast<isc_tr_handle *>(m_conn.trHandle());
    // This kind yields at most one row and opens no cursor. execute2 writes the row straight into
    // the output buffers, and pendingReturnRow tells next() to decode it without fetching. With no
    // output columns the call gets a null pointer.
    if (d->stmtType == isc_info_sql_stmt_exec_procedure) {
        isc_dsql_execute2(status, trh, &d->stmt, 1, d->in.get(), d->out->sqld ? d->out.get() : nullptr);
        detail::check(status);
        d->pendingReturnRow = d->out->sqld > 0;
    } else {
        isc_dsql_execute(status, trh, &d->stmt, 1, d->in.get());
        detail::check(status);
        m_cursorOpen = d->stmtType == isc_info_sql_stmt_select
                       || d->stmtType == isc_info_sql_stmt_select_for_upd;
    }

    if (!m_cursorOpen) {
        char item = isc_info_sql_records;
        char info[64];
        isc_dsql_sql_info(status, &d->stmt, 1, &item, sizeof info, info);
        // The counts are extra information: if the server does not give them, rowsAffected() stays
        // 0 and nothing is thrown.
        if (!detail::failed(status) && info[0] == isc_info_sql_records) {
            // Past the item and its length lies a list of entries, each with a tag byte, two
            // length bytes and a count. Inserts, updates and deletes are added up and other tags
            // skipped, so a MERGE with 2 inserts and 3 updates gives 5.
            const char *p = info + 3;
            while (p < info + sizeof info && *p != isc_info_end) {
                const char tag = *p++;
                const short l = static_cast<short>(isc_vax_integer(p, 2));
                p += 2;
                const qint64 count = isc_vax_integer(p, l);
                p += l;
                if (tag == isc_info_req_insert_count || tag == isc_info_req_update_count
                    || tag == isc_info_req_delete_count)
                    m_rowsAffected += count;
            }
        }
    }
}

// Returns the row left by exec() first, otherwise fetches from the cursor. Once it has returned
// false it keeps doing so until the next exec().
bool Query::next()
{
    if (d->pendingReturnRow) {
        d->pendingReturnRow = false;
        readRow();
        return true;
    }
    if (!m_cursorOpen)
        return false;
    ISC_STATUS_ARRAY status;
    const ISC_STATUS rc = isc_dsql_fetch(status, &d->stmt, 1, d->out.get());
    // 100 is the end of the rows and not an error, so it is tested before check(). The cursor is
    // closed at once.
    if (rc == 100) {
        closeCursor();
        m_row.clear();
        return false;
    }
    detail::check(status, QStringLiteral("Kayıtlar okunamadı"));
    readRow();
    return true;
}

// Rows already taken with next() are not included. A statement without rows gives an empty list.
QList<QVariantList> Query::fetchAll()
{
    QList<QVariantList> rows;
    while (next())
        rows << m_row;
    return rows;
}

// DSQL_close ends the cursor but keeps the statement prepared, so exec() can run it again. Does
// nothing when no cursor is open.
void Query::closeCursor()
{
    if (!m_cursorOpen)
        return;
    m_cursorOpen = false;
    ISC_STATUS_ARRAY status;
    // After a commit the server has closed the cursor already; that error means nothing.
    isc_dsql_free_statement(status, &d->stmt, DSQL_close);
}

// Decodes the output buffers into m_row. Each value is copied out, because the next fetch
// overwrites the buffers. Numbers and dates go through memcpy, as a byte buffer may not be read
// through a pointer of another type.
void Query::readRow()
{
    const int n = d->out->sqld;
    m_row.resize(n);
    ISC_STATUS_ARRAY status;
    for (int i = 0; i < n; ++i) {
        const XSQLVAR &v = d->out->sqlvar[i];
        if (*v.sqlind < 0) {
            m_row[i] = QVariant();
            continue;
        }
        const char *p = v.sqldata;
        const int base = v.sqltype & ~1;
        switch (base) {
        case SQL_TEXT: {
            if ((v.sqlsubtype & 0xff) == CharsetOctets) {
                m_row[i] = QByteArray(p, v.sqllen);
                break;
            }
            // CHAR arrives padded with spaces to its full byte length: "AB" in a UTF-8 CHAR(3)
            // fills 12 bytes. The padding is cut, and with it any trailing spaces that were
            // stored. Binary text above keeps its full length.
            QString s = QString::fromUtf8(p, v.sqllen);
            while (s.endsWith(QLatin1Char(' ')))
                s.chop(1);
            m_row[i] = s;
            break;
        }
        case SQL_VARYING: {
            short len;
            std::memcpy(&len, p, 2);
            if ((v.sqlsubtype & 0xff) == CharsetOctets)
                m_row[i] = QByteArray(p + 2, len);
            else
                m_row[i] = QString::fromUtf8(p + 2, len);
            break;
        }
        case SQL_SHORT:
        case SQL_LONG:
        case SQL_INT64: {
            qint64 x = 0;
            if (base == SQL_SHORT) {
                short s;
                std::memcpy(&s, p, 2);
                x = s;
            } else if (base == SQL_LONG) {
                ISC_LONG l;
                std::memcpy(&l, p, 4);
                x = l;
            } else {
                std::memcpy(&x, p, 8);
            }
            // NUMERIC and DECIMAL arrive as scaled integers and become double: 12345 with scale -2
            // gives 123.45. Unscaled values stay whole, as qlonglong for BIGINT and int for the
            // smaller types.
            if (v.sqlscale < 0)
                m_row[i] = static_cast<double>(x) / static_cast<double>(scaleDivisor(v.sqlscale));
            else if (base == SQL_INT64)
                m_row[i] = QVariant::fromValue<qlonglong>(x);
            else
                m_row[i] = static_cast<int>(x);
            break;
        }
        case SQL_FLOAT: {
            float f;
            std::memcpy(&f, p, 4);
            m_row[i] = floatToDouble(f);
            break;
        }
        case SQL_DOUBLE:
        case SQL_D_FLOAT: {
            double x;
            std::memcpy(&x, p, 8);
            m_row[i] = x;
            break;
        }
        case SQL_TYPE_DATE: {
            ISC_DATE x;
            std::memcpy(&x, p, sizeof x);
            m_row[i] = QDate::fromJulianDay(static_cast<qint64>(x) + IscDateOffset);
            break;
        }
        case SQL_TYPE_TIME: {
            ISC_TIME x;
            std::memcpy(&x, p, sizeof x);
            // From ten-thousandths of a second to milliseconds; the last digit is dropped, so
            // 12345 becomes 1234 ms.
            m_row[i] = QTime::fromMSecsSinceStartOfDay(static_cast<int>(x / 10));
            break;
        }
        case SQL_TIMESTAMP: {
            ISC_TIMESTAMP x;
            std::memcpy(&x, p, sizeof x);
            m_row[i] = QDateTime(QDate::fromJulianDay(static_cast<qint64>(x.timestamp_date) + IscDateOffset),
                                 QTime::fromMSecsSinceStartOfDay(static_cast<int>(x.timestamp_time / 10)));
            break;
        }
        case SQL_BOOLEAN:
            m_row[i] = *p != 0;
            break;
        // The row holds only the BLOB's id. The content is read here in full, so selecting a BLOB
        // column costs extra server calls for each row.
        case SQL_BLOB: {
            ISC_QUAD quad;
            std::memcpy(&quad, p, sizeof quad);
            isc_blob_handle blob = 0;
            isc_open_blob2(status, static_cast<isc_db_handle *>(m_conn.dbHandle()),
                           static_cast<isc_tr_handle *>(m_conn.trHandle()), &blob, &quad, 0, nullptr);
            detail::check(status, QStringLiteral("Resim / metin alanı okunamadı"));
            QByteArray data;
            char chunk[32768];
            for (;;) {
                unsigned short got = 0;
                const ISC_STATUS rc = isc_get_segment(status, &blob, &got, sizeof chunk, chunk);
                // isc_segment means that the segment was longer than the chunk: the bytes received
                // are good and the rest follows on the next call. The end of the BLOB has a code
                // of its own and leaves the loop.
                if (rc != 0 && rc != isc_segment)
                    break;
                data.append(chunk, got);
            }
            ISC_STATUS_ARRAY closeStatus;
            isc_close_blob(closeStatus, &blob);
            // Subtype 1 is text; other subtypes stay as bytes.
            if (v.sqlsubtype == 1)
                m_row[i] = QString::fromUtf8(data);
            else
                m_row[i] = data;
            break;
        }
        // A column type without a case above reads as null.
        default:
            m_row[i] = QVariant();
            break;
        }
    }
}

bool Query::isSelect() const
{
    return d->stmtType == isc_info_sql_stmt_select || d->stmtType == isc_info_sql_stmt_select_for_upd;
}

// 0 before the first prepare(), when there is no output description yet.
int Query::columnCount() const { return d->out ? d->out->sqld : 0; }

// i is not checked and must lie between 0 and columnCount() - 1. The name carries its own length
// and is not read as a null-terminated string.
QString Query::columnName(int i) const
{
    const XSQLVAR &v = d->out->sqlvar[i];
    return QString::fromUtf8(v.aliasname, v.aliasname_length);
}

// When two columns share a name, the first one wins.
int Query::columnIndex(const QString &name) const
{
    for (int i = 0; i < columnCount(); ++i)
        if (columnName(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// Gives a null variant for an index out of range, and also while no row has been read.
QVariant Query::value(int i) const { return i >= 0 && i < m_row.size() ? m_row[i] : QVariant(); }

// Throws for a name the statement does not have; a known column without a current row gives null,
// as in the overload above.
QVariant Query::value(const QString &name) const
{
    const int i = columnIndex(name);
    if (i < 0)
        throw DbError(QStringLiteral("Sorguda böyle bir alan yok: %1").arg(name));
    return value(i);
}

QVariantList Query::row() const { return m_row; }

}  // namespace db
