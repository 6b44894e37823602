#include "cli.h"

#include "db/connection.h"
#include "db/dberror.h"
#include "db/query.h"
#include "db/schema.h"
#include "db/upgrade.h"
#include "session/settings.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QTime>

namespace cli {

namespace {

const char *const Usage =
    "Kullanım: velmora-cli [--server SUNUCU] [--user KULLANICI] [--password PAROLA] KOMUT ...\n"
    "  init                          ayarlardaki ana veritabanı dosyası yoksa yaratır\n"
    "  create-db YOL                 tüm tablolarıyla yeni bir veritabanı dosyası yaratır\n"
    "  upgrade YOL                   eski bir veritabanına eksik alanları ve tabloları ekler\n"
    "  sql YOL CÜMLE [--commit]      tek bir SQL cümlesi çalıştırır; değişiklikler yalnız\n"
    "                                --commit ile kalıcı olur\n"
    "Varsayılan kullanıcı ve parola ayar dosyasından okunur.\n";

QString formatValue(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return {};
    switch (v.metaType().id()) {
    case QMetaType::Double:
        return QString::number(v.toDouble(), 'g', 15);
    case QMetaType::QDate:
        return v.toDate().toString(Qt::ISODate);
    case QMetaType::QTime:
        return v.toTime().toString(QStringLiteral("HH:mm:ss.zzz"));
    case QMetaType::QDateTime:
        return v.toDateTime().toString(Qt::ISODateWithMs);
    case QMetaType::QByteArray:
        return QStringLiteral("<BLOB %1 bayt>").arg(v.toByteArray().size());
    default: {
        QString s = v.toString();
        s.replace(QLatin1Char('\t'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
        return s;
    }
    }
}

}  // namespace

int run(const QStringList &argsIn, QTextStream &out, QTextStream &err)
{
    session::Settings settings;
    db::ConnectionParams params;
    params.user = settings.databaseUser();
    params.password = settings.databasePassword();
    bool commit = false;
    QStringList rest;
    for (int i = 0; i < argsIn.size(); ++i) {
        const QString &a = argsIn[i];
        auto takeValue = [&](QString &target) {
            if (i + 1 >= argsIn.size())
                return false;
            target = argsIn[++i];
            return true;
        };
        if (a == QLatin1String("--server")) {
            takeValue(params.server);
        } else if (a == QLatin1String("--user")) {
            takeValue(params.user);
        } else if (a == QLatin1String("--password")) {
            takeValue(params.password);
        } else if (a == QLatin1String("--commit")) {
            commit = true;
        } else if (a == QLatin1String("--help") || a == QLatin1String("-h")) {
            out << Usage;
            return 0;
        } else {
            rest << a;
        }
    }
    if (rest.size() == 1 && rest[0] == QLatin1String("init")) {
        // The first start of a workstation: the main file with the full schema in the data folder.
        rest << settings.databasePath();
        if (QFileInfo::exists(rest[1])) {
            out << "Ana veritabanı hazır: " << rest[1] << "\n";
            return 0;
        }
        rest[0] = QStringLiteral("create-db");
    }
    if (rest.size() < 2) {
        err << Usage;
        return 2;
    }
    const QString command = rest[0];
    params.database = rest[1];

    try {
        db::Connection conn;
        if (command == QLatin1String("create-db") && rest.size() == 2) {
            if (!params.isRemote()) {
                const QFileInfo file(params.database);
                QDir().mkpath(file.absolutePath());
                params.database = file.absoluteFilePath();
            }
            conn.create(params);
            db::schema::create(conn);
            conn.close();
            out << "Veritabanı yaratıldı: " << params.attachString() << "\n";
            return 0;
        }
        if (command == QLatin1String("upgrade") && rest.size() == 2) {
            conn.open(params);
            const db::UpgradeResult r = db::upgradeSchema(conn);
            for (const QString &a : r.added)
                out << "Eklendi: " << a << "\n";
            out << db::upgradeDoneMessage() << "\n";
            conn.close();
            return 0;
        }
        if (command == QLatin1String("sql") && rest.size() == 3) {
            conn.open(params);
            db::Query q(conn, rest[2], db::ParamStyle::Raw);
            q.exec();
            if (q.isSelect()) {
                QStringList header;
                for (int i = 0; i < q.columnCount(); ++i)
                    header << q.columnName(i);
                out << header.join(QLatin1Char('\t')) << "\n";
                while (q.next()) {
                    QStringList cells;
                    for (int i = 0; i < q.columnCount(); ++i)
                        cells << formatValue(q.value(i));
                    out << cells.join(QLatin1Char('\t')) << "\n";
                }
            } else {
                out << q.rowsAffected() << " kayıt etkilendi.\n";
            }
            if (commit) {
                conn.commit();
            } else {
                if (!q.isSelect())
                    err << "Değişiklikler kaydedilmedi; kalıcı olması için --commit verin.\n";
                conn.rollback();
            }
            conn.close();
            return 0;
        }
        err << Usage;
        return 2;
    } catch (const db::DbError &e) {
        err << e.message() << "\n";
        return 1;
    }
}

}  // namespace cli
