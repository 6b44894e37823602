/*
 * Turns a Firebird status vector into a DbError. errorFromStatus walks the vector once for the
 * numbers and again through fb_interpret for the text, then summaryFor picks a Turkish explanation
 * from both. Callers test for failure first, as check() does, since nothing here does.
 */
#include "fbstatus.h"

#include <QStringList>

#include <cerrno>

namespace db::detail {

namespace {

// A full disk shows only in the operating system's part of the status: its error number, or,
// from a server, the system's own text.
bool diskFull(const QList<long> &osErrors, const QString &serverText)
{
    return osErrors.contains(ENOSPC) || serverText.contains(QLatin1String("No space left on device"), Qt::CaseInsensitive)
           || serverText.contains(QLatin1String("not enough space on the disk"), Qt::CaseInsensitive);
}

// Turkish first line for the errors a user meets in daily work.
QString summaryFor(const QList<long> &codes, const QList<long> &osErrors, const QString &serverText)
{
    auto has = [&](long c) { return codes.contains(c); };
    // The first match wins, so order matters: ArithExcept together with Transliteration makes two
    // codes and would otherwise pass the length test below.
    if (has(gds::Transliteration))
        return QStringLiteral("Metinde veritabanının Türkçe kod sayfasında (WIN1254) olmayan bir karakter var.");
    if (has(gds::StringTruncation) || (has(gds::ArithExcept) && codes.size() > 1))
        return QStringLiteral("Girilen değer alanın uzunluğuna sığmıyor.");
    // The tests down to here cover the codes of DbError::isTypedValueError, for which message()
    // leaves out the server text, so each of them needs a Turkish line.
    if (has(gds::ConvertError))
        return QStringLiteral("Girilen değer alanın tipine çevrilemedi (geçersiz tarih veya sayı).");
    if (has(gds::LockConflict) || has(gds::UpdateConflict))
        return QStringLiteral("Kayıt şu anda başka bir iş istasyonunda değiştiriliyor; lütfen tekrar deneyin.");
    if (has(gds::LoginFailed))
        return QStringLiteral("Veritabanı kullanıcı adı veya parolası hatalı.");
    if (has(gds::ReadOnlyDatabase) || has(gds::ReadOnlyTransaction))
        return QStringLiteral("Veritabanı salt okunur açık; kayıt eklenemez, değiştirilemez, silinemez.");
    // Comes before the file errors, or a full disk would be reported as a plain write failure.
    if (diskFull(osErrors, serverText))
        return QStringLiteral("Diskte yer kalmadı; veritabanı dosyasına yazılamadı. Diskte yer açıp tekrar deneyin.");
    if (has(gds::NetReadError) || has(gds::NetWriteError) || has(gds::ConnectionLost) || has(gds::LostDbConnection)
        || has(gds::AttachmentShutdown) || has(gds::Shutdown))
        return QStringLiteral("Veritabanı sunucusuyla bağlantı koptu; son işlem kaydedilmemiş olabilir. "
                              "Sunucuyu ve ağ bağlantısını kontrol edip programı yeniden açın.");
    if (has(gds::NetworkError) || has(gds::NetConnectError))
        return QStringLiteral("Veritabanı sunucusuna ulaşılamadı.");
    if (has(gds::IoWriteError))
        return QStringLiteral("Veritabanı dosyasına yazılamadı.");
    if (has(gds::IoReadError))
        return QStringLiteral("Veritabanı dosyası okunamadı.");
    if (has(gds::IoCreateError))
        return QStringLiteral("Veritabanı dosyası yaratılamadı.");
    if (has(gds::IoError))
        return QStringLiteral("Veritabanı dosyası açılamadı.");
    return {};
}

}  // namespace

DbError errorFromStatus(const ISC_STATUS *status, const QString &summary)
{
    QList<long> codes, osErrors;
    for (const ISC_STATUS *p = status; *p != isc_arg_end;) {
        const ISC_STATUS kind = *p++;
        if (kind == isc_arg_gds)
            codes << static_cast<long>(*p);
        else if (kind == isc_arg_unix)
            osErrors << static_cast<long>(*p);
        // A cstring entry is a kind, a length and a pointer, the others a kind and one value; a
        // wrong step would read a value as a kind and could miss the end marker.
        if (kind == isc_arg_cstring)
            p += 2;
        else
            p += 1;
    }

    QStringList lines;
    char buffer[1024];
    // fb_interpret moves the pointer it is given, so it gets a copy and isc_sqlcode still starts
    // at the beginning.
    const ISC_STATUS *vector = status;
    while (fb_interpret(buffer, sizeof buffer, &vector) > 0)
        lines << QString::fromUtf8(buffer);
    const int sqlCode = static_cast<int>(isc_sqlcode(status));

    QString first = summary;
    const QString known = summaryFor(codes, osErrors, lines.join(QLatin1Char('\n')));
    // A failed login while opening reads "Veritabanına bağlanılamadı (...): Veritabanı kullanıcı
    // adı veya parolası hatalı."
    if (!known.isEmpty())
        first = first.isEmpty() ? known : first + QStringLiteral(": ") + known;
    if (first.isEmpty())
        first = QStringLiteral("Veritabanı hatası.");
    return DbError(first, lines.join(QLatin1Char('\n')), codes, sqlCode);
}

}  // namespace db::detail
